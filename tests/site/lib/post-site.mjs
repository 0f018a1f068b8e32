// The review page served for the posting tests: published with chosen settings, run on PHP's
// server with every PHP error, warning and notice of the page's own files recorded (the page
// hides them from visitors with error_reporting(0)), and its store read back as bytes.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { HttpClient } from './http.mjs';
import { startPhp } from './php.mjs';
import { defaultServer, openToPhpUser } from './server-kind.mjs';
import { publishPage } from './publish.mjs';

const SEPARATOR = '\x02';

// A handler of PHP's own runs before the page's code; it is called for every error whatever
// error_reporting says, and the shutdown function catches fatal errors. The page turns error
// reporting off, so a call that silences its warning with "@" is told apart by its source line.
function writeErrorRecorder(dir, logFile) {
  const file = join(dir, 'record-errors.php');
  writeFileSync(
    file,
    `<?php
$vmx_error_log = ${JSON.stringify(logFile)};
set_error_handler(function ($type, $message, $file, $line) use ($vmx_error_log) {
   $source = @file($file);
   if (is_array($source) && isset($source[$line - 1]) && strpos($source[$line - 1], '@') !== false) {
      return false;
   }
   file_put_contents($vmx_error_log, "error $type: $message at " . basename($file) . ":$line\\n", FILE_APPEND | LOCK_EX);
   return false;
});
set_exception_handler(function ($e) use ($vmx_error_log) {
   file_put_contents($vmx_error_log, 'uncaught ' . get_class($e) . ': ' . $e->getMessage() . ' at ' . basename($e->getFile()) . ':' . $e->getLine() . "\\n", FILE_APPEND | LOCK_EX);
});
register_shutdown_function(function () use ($vmx_error_log) {
   $e = error_get_last();
   if ($e !== null && ($e['type'] & (E_ERROR | E_PARSE | E_CORE_ERROR | E_COMPILE_ERROR | E_USER_ERROR))) {
      file_put_contents($vmx_error_log, "fatal: {$e['message']} at " . basename($e['file']) . ":{$e['line']}\\n", FILE_APPEND | LOCK_EX);
   }
});
`,
  );
  return file;
}

// Runs after a script that ends normally (a redirect's exit skips it) and notes the CAPTCHA code
// it drew, so a test can type what a visitor reads off the picture.
function writeCaptchaProbe(dir, logFile) {
  const file = join(dir, 'note-captcha.php');
  writeFileSync(
    file,
    `<?php
$vmx_drawn = isset($code) ? $code : (isset($randomnr) ? (string)$randomnr : null);
if ($vmx_drawn !== null) {
   file_put_contents(${JSON.stringify(logFile)}, json_encode(array(
      'script' => basename($_SERVER['SCRIPT_FILENAME']),
      'code' => $vmx_drawn,
      'session' => isset($_SESSION['random_txt']) ? $_SESSION['random_txt'] : null,
      'sessionId' => session_id(),
   )) . "\n", FILE_APPEND | LOCK_EX);
}
`,
  );
  return file;
}

/**
 * Publishes the page and serves it. Options: settings (merged over the test defaults: text
 * store, no agree box), db (a MariaDB from startMariaDB for mysqli's socket), workers, ini, env,
 * server (startPhp's), publish (more options of publishPage).
 * Returns { folder, pageName, php, url, client(), errors(), drawnCodes(), stop() }.
 */
export async function startPostSite({ settings = {}, db, workers, ini = {}, env = {}, server, publish = {} } = {}) {
  const published = publishPage({ settings: { m_strAgreeText: '', ...settings }, ...publish });
  const { dir } = makeTempDir('vmx-post-');
  const errorLog = join(dir, 'page-errors.log');
  const recorder = writeErrorRecorder(dir, errorLog);
  const captchaLog = join(dir, 'captcha-codes.log');
  const probe = writeCaptchaProbe(dir, captchaLog);
  // The recorders run as the page's PHP user and write their logs here.
  if ((server ?? defaultServer()) === 'nginx') openToPhpUser(dir);
  const php = await startPhp({
    docroot: published.folder,
    socket: db?.socket,
    workers,
    ini: { auto_prepend_file: recorder, auto_append_file: probe, ...ini },
    env,
    server,
  });
  const pageName = published.page.slice(published.folder.length);
  return {
    folder: published.folder,
    pageName,
    php,
    url: `${php.url}/${pageName}`,
    client: () => new HttpClient(`${php.url}/`),
    /** The PHP errors the page's own files raised so far (PHPMailer's files excepted). */
    errors: () =>
      (existsSync(errorLog) ? readFileSync(errorLog, 'utf8') : '')
        .split('\n')
        .filter((line) => line && !/ at (PHPMailer|SMTP|Exception)\.php:/.test(line)),
    /** The CAPTCHA codes drawn so far, oldest first: { script, code, session, sessionId }. */
    drawnCodes: () =>
      (existsSync(captchaLog) ? readFileSync(captchaLog, 'utf8') : '')
        .split('\n')
        .filter(Boolean)
        .map((line) => JSON.parse(line)),
    stop: () => php.stop(),
  };
}

/**
 * The records of the reviews file as { line (bytes of the whole line, latin1 text), fields
 * (seven latin1 texts), ending } in file order; the "<?php" guard line is left out.
 * Latin1 keeps every byte as one character, so tests see the stored bytes exactly.
 */
export function readTextStore(folder, file = 'reviewsdb.php') {
  const path = join(folder, file);
  if (!existsSync(path)) return [];
  const text = readFileSync(path).toString('latin1');
  const lines = text.split(/(?<=\n)/).filter((l) => l !== '' && !l.startsWith('<?php'));
  return lines.map((line) => ({
    line,
    fields: line.replace(/[ \t\n\r\0\x0B]+$/, '').replace(/^[ \t\n\r\0\x0B]+/, '').split(SEPARATOR),
    ending: line.endsWith(' \n') ? 'blank and line feed' : JSON.stringify(line.slice(-2)),
  }));
}

/** The review table's rows, oldest first, with the timestamp as Unix seconds. */
export async function readTableStore(db, table = 'ZUROZEV') {
  const rows = await db.query(`SELECT id, UNIX_TIMESTAMP(timestamp) AS ts, name, title, comment, rating, ip, status FROM \`${table}\` ORDER BY id`);
  return rows.map((r) => ({ ...r, fields: [r.ts, r.name, r.title, r.comment, r.rating, r.ip, r.status] }));
}

/** The review form's fields with valid values; `overrides` replace or add fields. */
export function reviewForm(overrides = {}) {
  return { form: 'demo', name: 'Ada', title: 'Fine tool', comment: 'Works well.', rating: '4', submit: 'Submit', ...overrides };
}

/** The message a redirect carries: { kind: 'info' | 'error', text } or null. */
export function redirectMessage(response) {
  if (!response.location) return null;
  const query = new URL(response.location, 'http://page/').searchParams;
  for (const kind of ['info', 'error']) if (query.has(kind)) return { kind, text: query.get(kind) };
  return null;
}
