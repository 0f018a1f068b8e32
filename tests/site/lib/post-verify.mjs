// A local stand-in for the reCAPTCHA and hCaptcha verification services: it answers
// POST /recaptcha/api/siteverify and POST /siteverify like the real ones, checking the secret
// and the token it receives, and records every request for the test to inspect.
import { createServer } from 'node:http';
import { onCleanup } from './cleanup.mjs';

export const RECAPTCHA_PATH = '/recaptcha/api/siteverify';
export const HCAPTCHA_PATH = '/siteverify';

/**
 * Starts the stand-in on a free loopback port. `secret` is the only secret it accepts; `tokens`
 * maps a response token to the JSON answer for it (a token that is not in the map, or a wrong
 * secret, gets { success: false, 'error-codes': [...] }). The map may be changed while it runs.
 * Returns { url, recaptchaUrl, hcaptchaUrl, requests, tokens, stop() }; each request is
 * { method, path, contentType, fields, query }.
 */
export async function startVerifyStandIn({ secret, tokens = {} }) {
  const requests = [];
  const state = { tokens: { ...tokens } };
  const server = createServer((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const url = new URL(req.url, 'http://stand-in');
      const contentType = req.headers['content-type'] ?? '';
      const body = Buffer.concat(chunks).toString('utf8');
      const fields = contentType.startsWith('application/x-www-form-urlencoded')
        ? Object.fromEntries(new URLSearchParams(body))
        : {};
      const entry = { method: req.method, path: url.pathname, contentType, fields, query: Object.fromEntries(url.searchParams) };
      requests.push(entry);
      const send = (status, answer) => {
        res.writeHead(status, { 'content-type': 'application/json' });
        res.end(JSON.stringify(answer));
      };
      if (req.method !== 'POST' || (url.pathname !== RECAPTCHA_PATH && url.pathname !== HCAPTCHA_PATH)) {
        send(404, { success: false, 'error-codes': ['not-found'] });
      } else if (fields.secret !== secret) {
        send(200, { success: false, 'error-codes': [fields.secret ? 'invalid-input-secret' : 'missing-input-secret'] });
      } else if (!fields.response || !(fields.response in state.tokens)) {
        send(200, { success: false, 'error-codes': [fields.response ? 'invalid-input-response' : 'missing-input-response'] });
      } else {
        const answer = state.tokens[fields.response];
        if (typeof answer === 'string') {
          // A raw body: lets a test answer with something that is not JSON.
          res.writeHead(200, { 'content-type': 'text/plain' });
          res.end(answer);
        } else send(200, answer);
      }
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  const url = `http://127.0.0.1:${port}`;
  const stop = onCleanup({
    async: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
    sync: () => {
      server.close();
      server.closeAllConnections();
    },
  });
  server.unref();
  return {
    url,
    recaptchaUrl: url + RECAPTCHA_PATH,
    hcaptchaUrl: url + HCAPTCHA_PATH,
    requests,
    get tokens() {
      return state.tokens;
    },
    stop,
  };
}
