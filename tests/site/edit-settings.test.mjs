// Settings changed the way a user changes them: `vmxhost edit` plays a script on the object's
// settings sheet (a new administrator password, the MySQL store, approval by the administrator),
// the project is published, and the page on PHP and MariaDB follows the new settings.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, artifactsDir, cleanupAll, makeTempDir, runHost, startMariaDB, startPhp } from './lib/index.mjs';
import { adminLogin, createReviewTables, tableRows } from './lib/moderation.mjs';
import { reviewForm } from './lib/post-site.mjs';

const PAGE = 'zurozev.php';
const NEW_PASSWORD = 'Corr3ct horse';

let db;
let php;
let folder;
let editOutput;

before(async () => {
  db = await startMariaDB();
  await createReviewTables(db);
  const { dir } = makeTempDir('vmx-edit-');
  const project = join(dir, 'site.json');
  runHost(['new', project, 'Zurozev']);
  const script = [
    '# what a user does on the sheet',
    'clear "I Agree"',
    'page Options',
    `set "Admin password" ${NEW_PASSWORD}`,
    'select "Approval method" "Admin"',
    'select "Database type" "MySQL"',
    'set Server localhost',
    `set Database ${db.database}`,
    `set Username ${db.user}`,
    `set 5048 ${db.password}`,
    'ok',
    '',
  ].join('\n');
  writeFileSync(join(dir, 'steps.txt'), script);
  editOutput = runHost(['edit', project, '1', join(dir, 'steps.txt')]).stdout;
  folder = join(dir, 'out/');
  runHost(['publish', project, folder]);
  php = await startPhp({ docroot: folder, socket: db.socket });
});
after(cleanupAll);

test('the sheet ends with OK and the page is published with the MySQL store', () => {
  assert.equal(editOutput, 'sheet: OK\n');
  assert.ok(existsSync(join(folder, PAGE)));
  assert.ok(!existsSync(join(folder, 'reviewsdb.php')), 'no text store is written at publish');
});

test('the new password logs in and the old default does not', async () => {
  const old = await adminLogin(new HttpClient(php.url), php, PAGE, 'lumbrick');
  assert.equal(old.token, '', 'the default password still logs in');
  const admin = await adminLogin(new HttpClient(php.url), php, PAGE, NEW_PASSWORD);
  assert.equal(admin.response.status, 200, php.log());
  assert.match(admin.token, /^[0-9a-f]{32}$/, 'the new password does not log in');
});

test('a posted review waits in the MySQL table for the administrator', async () => {
  const visitor = new HttpClient(php.url);
  await visitor.get(`/${PAGE}`);
  const res = await visitor.post(`/${PAGE}`, reviewForm({ name: 'Edith', title: 'Set by hand' }));
  assert.ok(res.status === 302 || res.status === 200, php.log());
  const rows = await tableRows(db, 'ZUROZEV');
  assert.equal(rows.length, 1, php.log());
  assert.equal(rows[0].name, 'Edith');
  assert.equal(rows[0].status, 'Pending');
});

test('pictures of the three pages are kept as artefacts', () => {
  const { dir } = makeTempDir('vmx-snapshot-');
  const project = join(dir, 'site.json');
  runHost(['new', project, 'Zurozev']);
  const out = artifactsDir();
  mkdirSync(out, { recursive: true });
  const files = ['Text', 'Options', 'Email'].map((page) => join(out, `settings-sheet-${page.toLowerCase()}.png`));
  const script = [
    `snapshot ${files[0]}`,
    'page Options',
    'select "Database type" "MySQL"',
    `snapshot ${files[1]}`,
    'page Email',
    'select "Mail engine" "SMTP"',
    `snapshot ${files[2]}`,
    'cancel',
    '',
  ].join('\n');
  assert.equal(runHost(['edit', project, '1', '-'], { input: script }).stdout, 'sheet: Cancel\n');
  const sizes = files.map((file) => {
    const png = readFileSync(file);
    assert.equal(png.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', file);
    return [png.readUInt32BE(16), png.readUInt32BE(20)];
  });
  // One frame for every page, the size of the largest page.
  assert.deepEqual(sizes[1], sizes[0]);
  assert.deepEqual(sizes[2], sizes[0]);
  assert.ok(sizes[0][0] > 400 && sizes[0][1] > 400, JSON.stringify(sizes[0]));
});
