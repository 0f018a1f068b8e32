// The demo as a newcomer meets it in `bash scripts/demo.sh`: the project script the demo runs
// before it serves (scripts/demo-project.sh), then the served page: the review object and the
// rating summary both on it, the summary counting a review posted through the review page, the
// printed password letting the administrator in, and both previews written.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  HttpClient, binDir, cleanupAll, launchBrowser, makeTempDir, postReviewInFrame, repoRoot, screenshot, startPhp,
  summaryCounts,
} from './lib/index.mjs';
import { adminLogin } from './lib/moderation.mjs';

let browser;
let php;
let run;
let out;

before(async () => {
  browser = await launchBrowser();
  out = makeTempDir('vmx-demo-').dir;
  run = spawnSync('bash', [join(repoRoot, 'scripts/demo-project.sh'), out], {
    env: { ...process.env, VMX_BIN_DIR: binDir() },
    encoding: 'utf8',
    timeout: 240000,
  });
  assert.equal(run.status, 0, `${run.stdout}\n${run.stderr}`);
  php = await startPhp({ docroot: join(out, 'site') });
});
after(cleanupAll);

function printedPassword() {
  const match = run.stdout.match(/^demo: the administrator's password: (\S+)$/m);
  assert.ok(match, run.stdout);
  return match[1];
}

test('the script shows the steps it plays on both sheets, publishes without a warning and names the previews', () => {
  const password = printedPassword();
  assert.equal(readFileSync(join(out, 'demo/admin-password'), 'utf8'), `${password}\n`);
  assert.ok(run.stdout.includes(`   | set "Admin password" ${password}\n`), run.stdout);
  assert.equal(run.stdout.match(/ {3}\| set "Database filename" reviewsdb\.php\n/g)?.length, 2, 'both objects count one store');
  assert.equal(run.stdout.match(/^sheet: OK$/gm)?.length, 2);
  assert.doesNotMatch(run.stderr, /message box/, 'no warning: the password is set and the summary counts the store');
  for (const name of ['Zurozev1', 'Verdicta2']) {
    const file = join(out, `previews/${name}.png`);
    assert.ok(run.stdout.includes(file), run.stdout);
    assert.deepEqual([...readFileSync(file).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], name);
  }
});

test('both objects are on the served page and the summary counts a review posted through it', async () => {
  const page = await browser.newPage();
  const url = `${php.url}/index.php`;
  assert.deepEqual(await summaryCounts(page, url, 'Verdicta2'), ['0', '0', '0', '0', '0']);
  const frame = page.frame({ name: 'zurozev' });
  assert.ok(frame, 'the review page is on the page');
  await frame.waitForLoadState();
  await postReviewInFrame(frame, { name: 'Newcomer', title: 'First look', comment: 'It counts.', stars: 4 });
  assert.match(await frame.content(), /First look/);
  assert.deepEqual(await summaryCounts(page, url, 'Verdicta2'), ['0', '1', '0', '0', '0'], php.log());
  await screenshot(page, 'demo');
  await page.close();
});

test('the printed password logs the administrator in', async () => {
  const { token } = await adminLogin(new HttpClient(php.url), php, 'zurozev.php', printedPassword());
  assert.match(token, /^[0-9a-f]{32}$/);
});
