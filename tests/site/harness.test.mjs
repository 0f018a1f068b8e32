// Proves the site-test harness end to end: a PHP page on the private MariaDB with a session,
// the cookie-keeping client, redirects, captured mail, Chromium and the host program.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  HttpClient,
  PHP_USER,
  cleanupAll,
  hostPath,
  launchBrowser,
  makeTempDir,
  pluginPath,
  runHost,
  screenshot,
  sqlString,
  startMariaDB,
  startPhp,
} from './lib/index.mjs';

function writePages(docroot, db) {
  // One request: count this visitor's visits in the session, store the visit in MariaDB,
  // report both. "localhost" makes mysqli use its default socket, the private server's.
  writeFileSync(
    join(docroot, 'visit.php'),
    `<?php
session_start();
$_SESSION['visits'] = ($_SESSION['visits'] ?? 0) + 1;
$db = mysqli_connect('localhost', ${JSON.stringify(db.user)}, ${JSON.stringify(db.password)}, ${JSON.stringify(db.database)});
mysqli_set_charset($db, 'utf8mb4');
$note = mysqli_real_escape_string($db, (string)($_GET['note'] ?? ''));
mysqli_query($db, "INSERT INTO visits (session, note) VALUES ('" . session_id() . "', '$note')");
$row = mysqli_fetch_row(mysqli_query($db, "SELECT COUNT(*) FROM visits"));
header('Content-Type: text/html; charset=UTF-8');
echo "<!DOCTYPE html><html><head><title>Harness</title></head><body>";
echo "<h1 id='visits'>visits=" . $_SESSION['visits'] . "</h1><p id='rows'>rows=" . $row[0] . "</p>";
echo "</body></html>";
`,
  );
  writeFileSync(join(docroot, 'jump.php'), `<?php header('Location: visit.php?note=jumped'); exit;\n`);
  writeFileSync(
    join(docroot, 'mail.php'),
    `<?php echo mail('owner@example.test', 'Harness subject', "Line one\\nLine two", 'From: site@example.test') ? 'sent' : 'failed';\n`,
  );
}

describe('site harness', () => {
  let db;
  let php;
  let docroot;

  before(async () => {
    docroot = makeTempDir('vmx-docroot-').dir;
    db = await startMariaDB();
    await db.query(
      'CREATE TABLE visits (id INT AUTO_INCREMENT PRIMARY KEY, session VARCHAR(128), note TEXT) CHARACTER SET utf8mb4',
    );
    writePages(docroot, db);
    php = await startPhp({ docroot, socket: db.socket, workers: 2 });
  });

  after(cleanupAll);

  test('a session survives between requests of one client, not across clients', async () => {
    const client = new HttpClient(php.url);
    const first = await client.get('/visit.php?note=first');
    assert.equal(first.status, 200, php.log());
    assert.match(first.text, /visits=1</);
    const sessionId = client.jar.get('PHPSESSID');
    assert.ok(sessionId, 'the page sets a session cookie');

    const second = await client.get('/visit.php?note=' + encodeURIComponent('zweite Ä\tvisit'));
    assert.match(second.text, /visits=2</);
    assert.match(second.text, /rows=2</);

    const stranger = await new HttpClient(php.url).get('/visit.php');
    assert.match(stranger.text, /visits=1</);

    const rows = await db.query(`SELECT note FROM visits WHERE session = ${sqlString(sessionId)} ORDER BY id`);
    assert.deepEqual(rows.map((r) => r.note), ['first', 'zweite Ä\tvisit']);
    // The page's own user reaches its database through the socket too.
    assert.deepEqual(await db.query('SELECT COUNT(*) AS n FROM visits', { asRoot: false }), [{ n: '3' }]);
  });

  test('PHP runs the pages as the server says: nginx hands them to an unprivileged php-fpm', async () => {
    writeFileSync(join(docroot, 'who.php'), `<?php echo php_sapi_name(), ' ', posix_geteuid();\n`);
    writeFileSync(join(docroot, 'plain.txt'), 'plain text\n');
    const client = new HttpClient(php.url);
    const who = await client.get('/who.php');
    assert.equal(who.status, 200, php.log());
    const nobody = spawnSync('id', ['-u', PHP_USER], { encoding: 'utf8' }).stdout.trim();
    assert.equal(who.text, php.kind === 'nginx' ? `fpm-fcgi ${nobody}` : `cli-server ${process.getuid()}`);
    assert.equal((await client.get('/plain.txt')).text, 'plain text\n');
    assert.equal((await client.get('/missing.php')).status, 404);
  });

  test('redirects are reported or followed as asked', async () => {
    const client = new HttpClient(php.url);
    const manual = await client.get('/jump.php');
    assert.equal(manual.status, 302);
    assert.equal(manual.location, 'visit.php?note=jumped');

    const followed = await client.get('/jump.php', { redirect: 'follow' });
    assert.equal(followed.status, 200);
    assert.equal(followed.redirects.length, 1);
    assert.match(followed.url, /\/visit\.php\?note=jumped$/);
  });

  test('mail sent by PHP is captured', async () => {
    php.clearMails();
    const res = await new HttpClient(php.url).get('/mail.php');
    assert.equal(res.text, 'sent');
    const mails = php.mails();
    assert.equal(mails.length, 1);
    assert.equal(mails[0].headers.to, 'owner@example.test');
    assert.equal(mails[0].headers.subject, 'Harness subject');
    assert.equal(mails[0].headers.from, 'site@example.test');
    assert.match(mails[0].body, /^Line one\r?\nLine two/);
  });

  test('Chromium renders the page and keeps its screenshot', async () => {
    const browser = await launchBrowser();
    try {
      const page = await browser.newPage();
      await page.goto(`${php.url}/visit.php?note=browser`);
      assert.equal(await page.title(), 'Harness');
      assert.equal(await page.textContent('#visits'), 'visits=1');
      await page.reload();
      assert.equal(await page.textContent('#visits'), 'visits=2');
      const file = await screenshot(page, 'harness-visit.png');
      assert.ok(existsSync(file), file);
    } finally {
      await browser.close();
    }
  });

  test('the host program describes the plug-in', (t) => {
    if (!existsSync(hostPath()) || !existsSync(pluginPath('Zurozev'))) {
      t.skip(`not built yet: ${hostPath()}`);
      return;
    }
    const out = runHost(['info', pluginPath('Zurozev')]);
    assert.notEqual(out.stdout.trim(), '');
  });

  test('stop() ends exactly the started server and removes its folder', async () => {
    const isAlive = (pid) => {
      try {
        process.kill(pid, 0);
        return true;
      } catch {
        return false;
      }
    };
    const extra = await startPhp({ docroot: makeTempDir('vmx-docroot-').dir });
    assert.ok(extra.pids.every(isAlive));
    await extra.stop();
    assert.deepEqual(extra.pids.filter(isAlive), [], 'every process of the server has ended');
    assert.equal(existsSync(extra.dir), false);
    await assert.rejects(fetch(extra.url, { signal: AbortSignal.timeout(2000) }));
    // The shared server still answers.
    assert.equal((await new HttpClient(php.url).get('/jump.php')).status, 302);

    const { pid, dir } = db;
    await db.stop();
    assert.equal(isAlive(pid), false);
    assert.equal(existsSync(dir), false);
    db = null;
  });
});
