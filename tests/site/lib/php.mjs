// The web server of a site test on a free loopback port, PHP's built-in one or nginx with
// php-fpm, with sessions, the MariaDB socket and outgoing mail pointed into its temporary folder.
import { spawnSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { freePort } from './ports.mjs';
import { defaultServer } from './server-kind.mjs';
import { startService, waitUntil } from './process.mjs';

/** Line that the capture script writes after each mail. */
export const MAIL_SEPARATOR = '----- end of captured mail -----';

/**
 * Writes a sendmail stand-in that appends each mail read from standard input to `mailFile`,
 * preceded by a line "X-Sendmail-Args: ..." with its arguments and followed by MAIL_SEPARATOR.
 * A lock keeps mails of parallel PHP workers apart.
 */
export function writeMailCapture(dir, mailFile) {
  const script = join(dir, 'sendmail-capture.sh');
  const q = (s) => `'${s.replace(/'/g, `'\\''`)}'`;
  writeFileSync(
    script,
    [
      '#!/bin/sh',
      '# Stand-in for sendmail: keeps each mail in one file for the site tests.',
      `exec 9>>${q(`${mailFile}.lock`)}`,
      'flock 9',
      `{ printf 'X-Sendmail-Args: %s\\n' "$*"; cat; printf '\\n%s\\n' ${q(MAIL_SEPARATOR)}; } >>${q(mailFile)}`,
      '',
    ].join('\n'),
  );
  chmodSync(script, 0o755);
  return script;
}

/** Splits a capture file into mails: { args, headers (lower-case names), body, raw }. */
export function parseMails(text) {
  return text
    .split(`\n${MAIL_SEPARATOR}\n`)
    .filter((chunk) => chunk.trim() !== '')
    .map((raw) => {
      const firstLine = raw.indexOf('\n');
      const args = raw.slice(0, firstLine).replace(/^X-Sendmail-Args: /, '');
      const message = raw.slice(firstLine + 1);
      const split = message.search(/\r?\n\r?\n/);
      const head = split < 0 ? message : message.slice(0, split);
      const body = split < 0 ? '' : message.slice(split).replace(/^\r?\n\r?\n/, '');
      const headers = {};
      for (const line of head.replace(/\r?\n[ \t]+/g, ' ').split(/\r?\n/)) {
        const colon = line.indexOf(':');
        if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
      }
      return { args, headers, body, raw: message };
    });
}

/**
 * The PHP settings every test server shares, in the server's own temporary folder `dir`:
 * sessions, captured mail and PHP's error log there, the MariaDB socket, then `ini` over them.
 * Returns { settings, sessionDir, mailFile, errorLog }.
 */
export function phpSettings(dir, { socket, ini = {} } = {}) {
  const sessionDir = join(dir, 'sessions');
  mkdirSync(sessionDir);
  const mailFile = join(dir, 'mail.txt');
  const errorLog = join(dir, 'php-error.log');
  const sendmail = writeMailCapture(dir, mailFile);
  const settings = {
    'session.save_path': sessionDir,
    sendmail_path: sendmail,
    error_log: errorLog,
    log_errors: '1',
    'date.timezone': 'UTC',
    ...(socket ? { 'mysqli.default_socket': socket } : {}),
    ...ini,
  };
  return { settings, sessionDir, mailFile, errorLog };
}

/** The settings as PHP's command-line "-d name=value" arguments. */
export function iniArguments(settings) {
  const args = [];
  for (const [name, value] of Object.entries(settings)) args.push('-d', `${name}=${value}`);
  return args;
}

/**
 * Starts a web server on a free loopback port: `start(port)` spawns it (a startService service).
 * A port found free can be taken by another test before the server binds it: then another port
 * is tried. Resolves to { server, port, url } once the server answers.
 */
export async function startOnFreePort(start, { timeout, what }) {
  for (let attempt = 1; ; attempt++) {
    const port = await freePort();
    const url = `http://127.0.0.1:${port}`;
    const server = start(port);
    try {
      await waitUntil(
        async () => {
          // Any answer will do, a 404 included: the server is listening.
          const res = await fetch(`${url}/`, { redirect: 'manual', signal: AbortSignal.timeout(2000) });
          await res.arrayBuffer();
          // Another test's server on a port we failed to bind must not count as ours.
          return server.isRunning();
        },
        { timeout, what: `${what} on port ${port}`, failed: server.exitReason },
      );
      return { server, port, url };
    } catch (err) {
      const log = server.log();
      await server.stop();
      if (attempt < 3 && /Address already in use/i.test(log)) continue;
      throw err;
    }
  }
}

/** The handle a test gets for a started web server with PHP behind it. */
export function serverHandle({ kind, url, port, pids, docroot, dir, php, logs, stop }) {
  const readMailFile = () => (existsSync(php.mailFile) ? readFileSync(php.mailFile, 'utf8') : '');
  const readLog = (file) => (existsSync(file) ? readFileSync(file, 'utf8') : '');
  return {
    kind,
    url,
    port,
    pid: pids[0],
    pids,
    docroot,
    dir,
    sessionDir: php.sessionDir,
    mailFile: php.mailFile,
    errorLog: php.errorLog,
    mails: () => parseMails(readMailFile()),
    clearMails: () => writeFileSync(php.mailFile, ''),
    /** PHP's error log alone: what the page's own code logged. */
    errors: () => readLog(php.errorLog),
    /** Everything the servers wrote, PHP's error log last. */
    log: () => logs().join('') + readLog(php.errorLog),
    stop,
  };
}

/**
 * Starts a web server for `docroot` with PHP behind it on a free loopback port: PHP's built-in
 * server ("builtin") or nginx with php-fpm ("nginx", see nginx.mjs), as `server` or
 * VMX_SITE_SERVER says. Options:
 *   socket   MariaDB socket for mysqli's default socket (localhost connections)
 *   workers  parallel PHP workers
 *   ini      extra php.ini settings { name: value }
 *   env      extra environment variables of PHP
 * Returns { kind, url, port, pid, pids, docroot, dir, sessionDir, mailFile, errorLog, mails(),
 *           clearMails(), errors(), log(), stop() }.
 */
export async function startPhp(options = {}) {
  const server = options.server ?? defaultServer();
  if (server === 'nginx') {
    const { startNginx } = await import('./nginx.mjs');
    return startNginx(options);
  }
  return startBuiltin(options);
}

/** `php -S 127.0.0.1:<free port> -t docroot`, with PHP_CLI_SERVER_WORKERS for `workers`. */
async function startBuiltin({ docroot, socket, workers, ini = {}, env = {}, timeout = 20000 } = {}) {
  if (!docroot || !existsSync(docroot)) throw new Error(`startPhp: docroot ${docroot} does not exist`);
  const tmp = makeTempDir('vmx-php-');
  const dir = tmp.dir;
  const php = phpSettings(dir, { socket, ini });
  const iniArgs = iniArguments(php.settings);
  const serverEnv = {
    ...process.env,
    ...(workers ? { PHP_CLI_SERVER_WORKERS: String(workers) } : {}),
    ...env,
  };
  let server;
  let port;
  let url;
  try {
    ({ server, port, url } = await startOnFreePort(
      (freeOne) => {
        writeFileSync(join(dir, 'php-server.log'), '');
        return startService('php', [...iniArgs, '-S', `127.0.0.1:${freeOne}`, '-t', docroot], {
          cwd: docroot,
          env: serverEnv,
          logFile: join(dir, 'php-server.log'),
          name: 'php -S',
        });
      },
      { timeout, what: 'php -S' },
    ));
  } catch (err) {
    await tmp.remove();
    throw err;
  }
  return serverHandle({
    kind: 'builtin',
    url,
    port,
    pids: [server.pid],
    docroot,
    dir,
    php,
    logs: () => [server.log()],
    async stop() {
      await server.stop();
      await tmp.remove();
    },
  });
}

/** `php -l` of one file: { ok, output } with PHP's own words. */
export function phpLint(file) {
  const run = spawnSync('php', ['-l', file], { encoding: 'utf8' });
  return { ok: run.status === 0, output: run.stdout + run.stderr };
}
