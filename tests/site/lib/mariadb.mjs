// A private MariaDB server for one test file: its own data folder, a Unix socket, no TCP.
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { makeTempDir, onCleanup } from './cleanup.mjs';
import { startService, waitUntil } from './process.mjs';

const isRoot = process.getuid?.() === 0;

// Runs a MariaDB tool to its end in its own process group (mariadb-install-db starts a server
// of its own), so that a timeout or the exit handler ends the whole group before the folder goes.
function run(command, args, { input, timeout = 60000 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { detached: true, stdio: ['pipe', 'pipe', 'pipe'] });
    const killGroup = () => {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch {
        // Already gone.
      }
    };
    const kill = onCleanup({ sync: killGroup });
    const out = [];
    const err = [];
    child.stdout.on('data', (c) => out.push(c));
    child.stderr.on('data', (c) => err.push(c));
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      killGroup();
    }, timeout);
    child.once('error', (e) => {
      clearTimeout(timer);
      kill.cancel();
      reject(e);
    });
    child.once('close', (code, signal) => {
      clearTimeout(timer);
      kill.cancel();
      const stdout = Buffer.concat(out);
      const stderr = Buffer.concat(err).toString();
      if (code === 0) resolve({ stdout, stderr });
      else {
        const why = timedOut ? `timed out after ${timeout} ms` : `exited with ${code ?? signal}`;
        reject(new Error(`${command} ${args.join(' ')}: ${why}\n${stderr}`));
      }
    });
    // A program that exits without reading its input (mariadb-admin) must not fail the caller.
    child.stdin.on('error', () => {});
    if (input === undefined) child.stdin.end();
    else child.stdin.end(input);
  });
}

// Batch output of the mariadb client escapes these characters inside a value.
const unescapes = { n: '\n', t: '\t', '\\': '\\', 0: '\0', r: '\r', b: '\b' };
function unescapeField(text) {
  return text.replace(/\\(.)/gs, (m, c) => unescapes[c] ?? m);
}

/** Parses the client's batch output (header line, tab-separated rows) into objects. */
function parseBatch(text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  if (!lines.length) return [];
  const names = lines[0].split('\t').map(unescapeField);
  return lines.slice(1).map((line) => {
    const fields = line.split('\t');
    const row = {};
    names.forEach((n, i) => {
      row[n] = fields[i] === 'NULL' ? null : unescapeField(fields[i] ?? '');
    });
    return row;
  });
}

/** Quotes a text as an SQL string literal for the test's own statements. */
export function sqlString(value) {
  return `'${String(value).replace(/\\/g, '\\\\').replace(/'/g, "\\'").replace(/\0/g, '\\0')}'`;
}

/**
 * Starts MariaDB in a temporary data folder and creates `database` with `user`/`password`
 * (all privileges on that database, from localhost). Returns
 * { pid, socket, database, user, password, dir, query(sql, {database, asRoot}), log(), stop() }.
 * query() runs one statement (or several, of which only the last returns rows) through the
 * mariadb client, as root unless asRoot is false (then as `user`), in `database` unless another
 * is given (null: none), and returns the rows as objects keyed by column name: values as text
 * in utf8mb4, NULL as null. Pass the page `socket` as mysqli.default_socket to PHP.
 */
export async function startMariaDB({
  database = 'vmxsite',
  user = 'vmxsite',
  password = 'site-pass-1',
  serverArgs = [],
  timeout = 60000,
} = {}) {
  const tmp = makeTempDir('vmx-mariadb-');
  const dir = tmp.dir;
  const dataDir = join(dir, 'data');
  const socket = join(dir, 'mysql.sock');
  // Its own folder for temporary tables: servers of parallel tests must not share /tmp files.
  const serverTmp = join(dir, 'tmp');
  mkdirSync(serverTmp);
  const userArgs = isRoot ? ['--user=root'] : [];

  try {
    await run('mariadb-install-db', [
      '--no-defaults',
      `--datadir=${dataDir}`,
      '--auth-root-authentication-method=normal',
      '--skip-test-db',
      `--tmpdir=${serverTmp}`,
      ...userArgs,
    ], { timeout });
  } catch (err) {
    await tmp.remove();
    throw err;
  }

  const server = startService('mariadbd', [
    '--no-defaults',
    `--datadir=${dataDir}`,
    `--socket=${socket}`,
    `--tmpdir=${serverTmp}`,
    `--pid-file=${join(dir, 'mariadbd.pid')}`,
    `--log-error=${join(dir, 'error.log')}`,
    '--skip-networking',
    '--skip-name-resolve',
    // The same server character set as Debian's packaged configuration.
    '--character-set-server=utf8mb4',
    '--collation-server=utf8mb4_general_ci',
    // A throw-away server: speed over durability.
    '--innodb-buffer-pool-size=32M',
    '--innodb-flush-log-at-trx-commit=0',
    '--skip-innodb-doublewrite',
    ...userArgs,
    ...serverArgs,
  ], { logFile: join(dir, 'mariadbd.out'), name: 'mariadbd' });

  const client = (db) => [
    '--no-defaults',
    `--socket=${socket}`,
    '--user=root',
    '--batch',
    '--default-character-set=utf8mb4',
    ...(db ? [`--database=${db}`] : []),
  ];

  const readLog = () => {
    const errorLog = join(dir, 'error.log');
    return server.log() + (existsSync(errorLog) ? readFileSync(errorLog, 'utf8') : '');
  };
  try {
    await waitUntil(
      async () => {
        await run('mariadb-admin', ['--no-defaults', `--socket=${socket}`, '--user=root', 'ping'], { timeout: 5000 });
        return true;
      },
      { timeout, what: 'MariaDB start', failed: server.exitReason, interval: 150 },
    );
  } catch (err) {
    await server.stop();
    err.message += `\n${readLog()}`;
    await tmp.remove();
    throw err;
  }

  const query = async (sql, { database: db = database, asRoot = true } = {}) => {
    const args = asRoot ? client(db) : client(db).map((a) => (a === '--user=root' ? `--user=${user}` : a));
    if (!asRoot) args.push(`--password=${password}`);
    const { stdout } = await run('mariadb', args, { input: sql });
    return parseBatch(stdout.toString('utf8'));
  };

  await query(
    `CREATE DATABASE \`${database}\` CHARACTER SET utf8mb4;\n` +
      `CREATE USER ${sqlString(user)}@'localhost' IDENTIFIED BY ${sqlString(password)};\n` +
      `GRANT ALL PRIVILEGES ON \`${database}\`.* TO ${sqlString(user)}@'localhost';\n`,
    { database: null },
  );

  return {
    pid: server.pid,
    socket,
    database,
    user,
    password,
    dir,
    query,
    log: server.log,
    async stop() {
      await server.stop();
      await tmp.remove();
    },
  };
}
