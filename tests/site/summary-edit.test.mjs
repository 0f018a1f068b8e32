// Both plug-ins set up the way a user sets them up: `vmxhost edit` points Verdicta's store at
// the review page's store (and picks its text colour in the colour popup), both are published on
// one page, a visitor posts reviews through the review page in Chromium, and the summary on the
// page counts them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  binDir, cleanupAll, launchBrowser, makeTempDir, postReviewInFrame, repoRoot, runHost, screenshot, startPhp,
  summaryCounts,
} from './lib/index.mjs';

const STORE = 'shared-reviews.php';

let browser;
let php;
let ids;
let editOutputs = [];

function edit(project, id, dir, lines) {
  const file = join(dir, `steps-${id}.txt`);
  writeFileSync(file, [...lines, ''].join('\n'));
  editOutputs.push(runHost(['edit', project, String(id), file]).stdout);
}

before(async () => {
  browser = await launchBrowser();
  const { dir } = makeTempDir('vmx-summary-edit-');
  const project = join(dir, 'site.json');
  runHost(['new', project, 'Zurozev', 'Verdicta']);
  const doc = JSON.parse(readFileSync(project, 'utf8'));
  ids = Object.fromEntries(doc.objects.map((o) => [o.plugin, o.id]));
  edit(project, ids.Zurozev, dir, ['page Options', `set "Database filename" ${STORE}`, 'ok']);
  edit(project, ids.Verdicta, dir, [`set "Database filename" ${STORE}`, 'color Text pick Red', 'ok']);
  const folder = join(dir, 'out/');
  runHost(['publish', project, folder], { cwd: dir });
  php = await startPhp({ docroot: folder });
});
after(cleanupAll);

test('the sheets end with OK', () => {
  assert.deepEqual(editOutputs, ['sheet: OK\n', 'sheet: OK\n']);
});

test('the summary counts the reviews posted through the review page', async () => {
  const page = await browser.newPage();
  assert.deepEqual(await summaryCounts(page, `${php.url}/index.php`, `Verdicta${ids.Verdicta}`), ['0', '0', '0', '0', '0']);
  for (const [n, stars] of [[1, 5], [2, 4], [3, 5]]) {
    await page.goto(`${php.url}/index.php`);
    const frame = page.frame({ name: 'zurozev' });
    await frame.waitForLoadState();
    await postReviewInFrame(frame, { name: `Visitor ${n}`, title: `Visit ${n}`, comment: 'Worth it.', stars });
  }
  // Five stars twice, four stars once; the rows run from five stars down to one.
  assert.deepEqual(await summaryCounts(page, `${php.url}/index.php`, `Verdicta${ids.Verdicta}`), ['2', '1', '0', '0', '0'], php.log());
  const color = await page.evaluate((id) => getComputedStyle(document.querySelector(`#${id} .text`) ?? document.body).color,
    `Verdicta${ids.Verdicta}`);
  assert.equal(color, 'rgb(255, 0, 0)', 'the text colour picked in the popup');
  await screenshot(page, 'summary-edit');
  await page.close();
});

// The README's scripts that point the summary at the review page's store, run as a site owner
// runs them: afterwards both published objects name the same store.
test('the README\'s scripts point the summary at the review page\'s store', () => {
  const readme = readFileSync(join(repoRoot, 'README.md'), 'utf8');
  const script = (marker) => readme.match(new RegExp(`<!-- ${marker} -->\\s*\`\`\`sh\\n([\\s\\S]*?)\`\`\``))[1];
  const run = (marker) => {
    const { dir } = makeTempDir('vmx-readme-');
    const shell = spawnSync('bash', ['-euo', 'pipefail', '-c', script(marker)], {
      cwd: dir,
      encoding: 'utf8',
      env: { ...process.env, PATH: `${binDir()}:${process.env.PATH}` },
    });
    assert.equal(shell.status, 0, shell.stdout + shell.stderr);
    assert.doesNotMatch(shell.stdout, /sheet: Cancel/);
    return { page: readFileSync(join(dir, 'out/zurozev.php'), 'utf8'), index: readFileSync(join(dir, 'out/index.php'), 'utf8') };
  };

  const text = run('summary-store-text');
  assert.ok(text.page.includes("define ('DB_FILE', 'reviewsdb.php');"));
  assert.ok(text.index.includes("if (is_file('reviewsdb.php') && ($file = fopen('reviewsdb.php', 'r')))"));

  const mysql = run('summary-store-mysql');
  for (const [name, value] of [['MYSQL_HOST', 'localhost'], ['MYSQL_USER', 'shop'], ['MYSQL_PASSWORD', 'the database password'],
    ['MYSQL_DATABASE', 'shop'], ['MYSQL_TABLE', 'ZUROZEV']]) {
    assert.ok(mysql.page.includes(`define ('${name}', '${value}');`), name);
  }
  assert.ok(mysql.index.includes("$db = mysqli_connect('localhost', 'shop', 'the database password');"));
  assert.ok(mysql.index.includes("mysqli_select_db($db, 'shop');"));
  assert.ok(mysql.index.includes('FROM `ZUROZEV` GROUP BY rating'));
});
