// A local SMTP server for the notification mail of the SMTP engine: AUTH with one user and
// password, STARTTLS or implicit TLS with a certificate that the test makes with openssl, and
// every accepted mail kept in memory. PHP trusts the certificate through `openssl.cafile`.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { SMTPServer } from 'smtp-server';
import { makeTempDir, onCleanup } from './cleanup.mjs';

/**
 * Makes a self-signed certificate for 127.0.0.1 and localhost in a temporary folder.
 * Returns { key, cert, certFile } (key and cert as PEM texts).
 */
export function makeTestCertificate() {
  const { dir } = makeTempDir('vmx-cert-');
  const keyFile = join(dir, 'key.pem');
  const certFile = join(dir, 'cert.pem');
  execFileSync('openssl', [
    'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2',
    '-keyout', keyFile, '-out', certFile,
    '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1,DNS:localhost',
  ], { stdio: 'ignore' });
  return { key: readFileSync(keyFile), cert: readFileSync(certFile), certFile };
}

/**
 * Starts an SMTP server on a free loopback port.
 *   tls       'none' (no STARTTLS offered), 'starttls' (offered, plain connection first) or
 *             'implicit' (TLS from the first byte)
 *   user, password   the one account AUTH accepts; null: no AUTH needed
 *   certificate      from makeTestCertificate() (made on demand)
 * Returns { host, port, messages, authAttempts, stop() }. A message is
 * { from, to: [..], data (text, CR LF kept), secure, user }; an attempt is { user, password, ok }.
 */
export async function startSmtpServer({ tls = 'none', user = null, password = null, certificate } = {}) {
  const messages = [];
  const authAttempts = [];
  const cert = tls === 'none' ? null : certificate ?? makeTestCertificate();
  const server = new SMTPServer({
    secure: tls === 'implicit',
    ...(cert ? { key: cert.key, cert: cert.cert } : {}),
    disabledCommands: tls === 'none' ? ['STARTTLS'] : [],
    hideSTARTTLS: tls === 'none',
    authOptional: user === null,
    allowInsecureAuth: tls === 'none',
    authMethods: ['PLAIN', 'LOGIN'],
    logger: false,
    onAuth(auth, session, callback) {
      const ok = auth.username === user && auth.password === password;
      authAttempts.push({ user: auth.username, password: auth.password, ok });
      if (ok) callback(null, { user: auth.username });
      else callback(new Error('Invalid username or password (server text)'));
    },
    onData(stream, session, callback) {
      const chunks = [];
      stream.on('data', (c) => chunks.push(c));
      stream.on('end', () => {
        messages.push({
          from: session.envelope.mailFrom?.address ?? null,
          to: session.envelope.rcptTo.map((r) => r.address),
          data: Buffer.concat(chunks).toString('utf8'),
          secure: session.secure,
          user: session.user ?? null,
        });
        callback();
      });
    },
  });
  // A client that drops the connection (or refuses the certificate) is not a failure of the server.
  server.on('error', () => {});
  await new Promise((resolve, reject) => {
    server.server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  server.server.unref();
  const stop = onCleanup({
    async: () => new Promise((resolve) => server.close(() => resolve())),
    sync: () => server.server.close(),
  });
  return { host: '127.0.0.1', port: server.server.address().port, certFile: cert?.certFile, messages, authAttempts, stop };
}
