// Helpers of the store and administration tests: records of the text store, the review tables,
// the administrator's login and actions over HTTP, the session's values, and PHP code run
// against the page's own functions.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { repoRoot } from './paths.mjs';

/** First line of a store file that the page creates: PHP ends there when the file is requested. */
export const STORE_HEADER = '<?php exit; ?>\n';
export const SEP = '\x02';

/** One line of the text store: the seven fields, then " \n" (a post) or "\n" (an approval). */
export function recordLine(fields, ending = ' \n') {
  if (fields.length !== 7) throw new Error(`a record has 7 fields, not ${fields.length}`);
  return fields.join(SEP) + ending;
}

/** The statements of the README's tables for the site owner, for the table `table`. */
export function readmeTables(table = 'ZUROZEV') {
  const readme = readFileSync(join(repoRoot, 'README.md'), 'utf8');
  const m = readme.match(/<!-- mysql-tables -->\s*```sql\n([\s\S]*?)```/);
  if (!m) throw new Error('README has no MySQL table statements');
  return m[1].replaceAll('ZUROZEV', table);
}

/** The tables the page expects (it never creates them). */
export async function createReviewTables(db, table = 'ZUROZEV') {
  await db.query(
    `CREATE TABLE \`${table}\` (id INT AUTO_INCREMENT PRIMARY KEY, timestamp DATETIME, name TEXT, ` +
      `title TEXT, comment TEXT, rating VARCHAR(8), ip VARCHAR(64), status VARCHAR(16)) CHARACTER SET utf8mb4;\n` +
      `CREATE TABLE \`${table}_BANNED\` (ip VARCHAR(64)) CHARACTER SET utf8mb4;`,
  );
}

/** Every row of a table in id order (or in insertion order for tables without id). */
export async function tableRows(db, table) {
  const order = table.endsWith('_BANNED') ? '' : ' ORDER BY id';
  return db.query(`SELECT * FROM \`${table}\`${order}`);
}

/** Settings that point a page at the private MariaDB. */
export function mysqlSettings(db, extra = {}) {
  return {
    m_nDatabaseType: 1,
    m_strMySqlServer: 'localhost',
    m_strMySqlUser: db.user,
    m_strMySqlPassword: db.password,
    m_strMySqlDatabase: db.database,
    ...extra,
  };
}

/** The values of a PHP session file (strings, ints and booleans of the default serializer). */
export function sessionValues(php, sessionId) {
  const file = join(php.sessionDir, `sess_${sessionId}`);
  if (!existsSync(file)) return {};
  const text = readFileSync(file, 'latin1');
  const values = {};
  const re = /([^|;{}]+)\|(?:s:(\d+):"|i:(-?\d+);|b:([01]);|N;)/g;
  let m;
  while ((m = re.exec(text))) {
    if (m[2] !== undefined) {
      const start = re.lastIndex;
      values[m[1]] = text.slice(start, start + Number(m[2]));
      re.lastIndex = start + Number(m[2]) + 2;
    } else if (m[3] !== undefined) values[m[1]] = Number(m[3]);
    else if (m[4] !== undefined) values[m[1]] = m[4] === '1';
    else values[m[1]] = null;
  }
  return values;
}

/** The session id a client holds for the page. */
export function sessionId(client) {
  return client.jar.get('PHPSESSID');
}

/**
 * Logs a client in with the login form's field; returns { response, token } where token is the
 * action token the page drew for the session ('' when the login failed).
 */
export async function adminLogin(client, php, page, password) {
  await client.get(`/${page}`);
  const response = await client.post(`/${page}`, { password, submit: 'Login' });
  const token = sessionValues(php, sessionId(client)).zurozev_token ?? '';
  return { response, token };
}

/** Requests an administrator action; `query` holds admin, msg, ip, token as wanted. */
export function adminAction(client, page, query) {
  const params = new URLSearchParams(Object.entries(query).filter(([, v]) => v !== undefined));
  return client.get(`/${page}?${params}`);
}

/**
 * Runs PHP code in the folder of a published page after the page's server block ran for a plain
 * request (its functions and constants defined, nothing posted), as `php -r` would. Resolves
 * to { status, stdout, stderr }.
 */
export function runWithPage(folder, page, code, { sessionDir } = {}) {
  const tmp = sessionDir ?? makeTempDir('vmx-cli-session-').dir;
  const driver = join(folder, `.driver-${process.pid}-${Math.random().toString(36).slice(2)}.php`);
  writeFileSync(
    driver,
    `<?php\nob_start();\ninclude __DIR__ . '/${page}';\nob_end_clean();\n${code}\n`,
  );
  return new Promise((resolve, reject) => {
    // A plain request is a GET: PHP's command line takes $_SERVER from the environment.
    const child = spawn('php', ['-d', `session.save_path=${tmp}`, '-d', 'display_errors=stderr', driver], {
      cwd: folder,
      env: { ...process.env, REQUEST_METHOD: 'GET' },
    });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', (d) => (stderr += d));
    child.on('error', reject);
    child.on('close', (status) => {
      rmSync(driver, { force: true });
      resolve({ status, stdout, stderr });
    });
  });
}
