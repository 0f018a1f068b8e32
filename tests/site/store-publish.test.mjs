// Publishing the review back end: the files written, their encoding, a page that PHP accepts
// for every combination of the settings that shape it, and publishing into a folder that
// cannot take the page.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, cleanupAll, makeTempDir, phpLint, repoRoot, runHost, startPhp } from './lib/index.mjs';
import { listFiles, publishPage, reviewArchive } from './lib/publish.mjs';
import { summaryArchive } from './lib/summary.mjs';
import { runWithPage } from './lib/moderation.mjs';

after(cleanupAll);

const DEFAULT_PASSWORD_WARNING =
  'The administrator password is still the default one: anyone who knows it can approve and delete reviews. Change it and publish again.';

const SCRIPTS = ['js/collapse.js', 'js/dropdown.js', 'js/jquery-3.6.0.min.js', 'js/transition.js'];

describe('publishing', () => {
  test('the defaults write exactly the page and the four scripts, in UTF-8 with CR LF', () => {
    const { folder, result, messages } = publishPage();
    assert.equal(result, 1);
    assert.deepEqual(messages.map((m) => m.text), [DEFAULT_PASSWORD_WARNING]);
    assert.deepEqual(listFiles(folder), ['zurozev.php', ...SCRIPTS].sort());

    const page = readFileSync(join(folder, 'zurozev.php'));
    assert.notDeepEqual([...page.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'no byte-order mark');
    assert.equal(page.subarray(0, 7).toString('latin1'), '<?php\r\n');
    assert.equal(page.indexOf(0), -1, 'no zero byte');
    const text = page.toString('latin1');
    assert.equal(text.replace(/\r\n/g, '').includes('\n'), false, 'every line ends with CR LF');
    assert.ok(text.endsWith('\r\n'));
    assert.deepEqual(new TextDecoder('utf-8', { fatal: true }).decode(page).length > 0, true);

    const modules = join(repoRoot, 'node_modules');
    assert.ok(readFileSync(join(folder, 'js/jquery-3.6.0.min.js')).equals(readFileSync(join(modules, 'jquery/dist/jquery.min.js'))));
    for (const name of ['collapse.js', 'dropdown.js', 'transition.js']) {
      assert.ok(readFileSync(join(folder, 'js', name)).equals(readFileSync(join(modules, 'bootstrap/js', name))), name);
    }
  });

  test('PHP accepts the page for every store, ban, mail and notification setting', () => {
    const failures = [];
    for (const m_nDatabaseType of [0, 1]) {
      for (const m_bIpBanning of [0, 1]) {
        for (const m_nMailEngine of [0, 1, 2, 3, 4]) {
          for (const m_bEmailNotify of [0, 1]) {
            const settings = { m_nDatabaseType, m_bIpBanning, m_nMailEngine, m_bEmailNotify, m_bIncludeMessage: m_bEmailNotify };
            const { page } = publishPage({ settings });
            const lint = phpLint(page);
            if (!lint.ok) failures.push(`${JSON.stringify(settings)}: ${lint.output}`);
          }
        }
      }
    }
    assert.deepEqual(failures, []);
  });

  // Every text setting holds both quote characters, backslashes and what PHP interpolates.
  const NASTY = `it's "quoted" \\ back\\slash \\' $x {$y} ?> \\n`;
  const TEXT_SETTINGS = [
    'm_strNameLabel', 'm_strHeading', 'm_strTitleLabel', 'm_strCommentLabel', 'm_strRatingLabel', 'm_strSubmitText',
    'm_strHomeText', 'm_strNameHint', 'm_strTitleHint', 'm_strCommentHint', 'm_strSuccessMessage',
    'm_strApprovalMessage', 'm_strNoPostsMessage', 'm_strBannedMessage', 'm_strBrand', 'm_strAgreeText',
    'm_strAdminPassword', 'm_strDatabaseFile', 'm_strDateFormat', 'm_strCaptchaLabel', 'm_strMailBody', 'm_strMailTo',
    'm_strMailFrom', 'm_strMailSubject', 'm_strPostReviewText', 'm_strNextText', 'm_strPrevText',
    'm_strAdminLoginText', 'm_strMySqlDatabase', 'm_strMySqlPassword', 'm_strMySqlServer', 'm_strMySqlUser',
    'm_strMySqlTable', 'm_strCaptchaSecretKey', 'm_strCaptchaSiteKey', 'm_strSmtpHost', 'm_strSmtpPassword',
    'm_strSmtpUser',
  ];

  test('settings holding quotes, backslashes, odd ports and no items per page keep the page valid', () => {
    // The store name keeps the quotes but no backslash: a folder part is refused at publish.
    const nasty = { ...Object.fromEntries(TEXT_SETTINGS.map((name) => [name, NASTY])), m_strDatabaseFile: `it's "quoted" $x {$y} ?>.php` };
    const cases = [];
    for (const m_nDatabaseType of [0, 1]) {
      for (const m_nCaptchaType of [0, 1, 2, 3, 4]) {
        cases.push({ ...nasty, m_nDatabaseType, m_nCaptchaType, m_nMailEngine: 4, m_bEmailNotify: 1, m_bIncludeMessage: 1, m_bSmtpAuth: 1 });
      }
    }
    for (const m_strSmtpPort of ['', 'abc', ' 587 ', "25'; exit; '"]) {
      cases.push({ m_nMailEngine: 4, m_bEmailNotify: 1, m_bSmtpAuth: 1, m_nSmtpEncryption: 2, m_strSmtpPort });
    }
    for (const m_nItemsPerPage of [0, -1]) cases.push({ m_nItemsPerPage }, { m_nItemsPerPage, m_nDatabaseType: 1 });
    const failures = [];
    for (const [i, settings] of cases.entries()) {
      const { page } = publishPage({ settings });
      const lint = phpLint(page);
      const brief = Object.fromEntries(Object.entries(settings).filter(([name]) => !TEXT_SETTINGS.includes(name)));
      if (!lint.ok) failures.push(`case ${i} ${JSON.stringify(brief)}: ${lint.output}`);
    }
    assert.deepEqual(failures, []);
  });

  // What opens or closes PHP, typed into every text setting of both objects: the published
  // page and review page stay valid PHP, and the markup settings reach the browser as typed.
  test('no setting opens PHP in the published page or the review page', async () => {
    const TAGS = `A <?php echo 'x'; ?> B <?= 1 ?> C <? D ?>`;
    const FILE = 'r<?php b<?= c?>.php';
    const STYLE_FONTS = ['m_styleButton', 'm_styleFormControls', 'm_styleFormTitle', 'm_styleNavigation', 'm_styleReview', 'm_styleReviewHeader']
      .map((style) => `${style}.m_strFontName`);
    const reviewTexts = [...TEXT_SETTINGS, ...STYLE_FONTS, 'm_strBackgroundImage', 'm_strCaptchaFont', 'm_strIcon', 'm_strIconLibrary', 'm_strVerifyMessage', 'm_strSmtpPort'];
    const summaryTexts = ['m_strDatabaseFile', 'm_strMySqlDatabase', 'm_strMySqlPassword', 'm_strMySqlServer', 'm_strMySqlUser', 'm_strFontName',
      'm_strResultsScript', 'm_strStarText', 'm_strStarsText', 'm_strIcon', 'm_strIconLibrary', 'm_strMySqlTable'];
    const failures = [];
    for (const m_nDatabaseType of [0, 1]) {
      for (const m_nCaptchaType of [2, 3, 4]) {
        const dir = makeTempDir('vmx-php-tags-').dir;
        const project = join(dir, 'tags.json');
        runHost(['new', project, 'Zurozev', 'Verdicta']);
        const doc = JSON.parse(readFileSync(project, 'utf8'));
        const [review, summary] = ['Zurozev', 'Verdicta'].map((name) => doc.objects.find((o) => o.plugin === name));
        review.archive = reviewArchive(dir, {
          ...Object.fromEntries(reviewTexts.map((name) => [name, TAGS])),
          m_strScriptName: FILE, m_strDatabaseFile: FILE, m_strCharset: 'UTF-8',
          m_nDatabaseType, m_nCaptchaType, m_nMailEngine: 4, m_bEmailNotify: 1, m_bIncludeMessage: 1, m_bSmtpAuth: 1,
          m_bIpBanning: 1, m_bShowAdminLogin: 1, m_bAllowUrls: 1,
        });
        summary.archive = summaryArchive({ m_nID: summary.id, ...Object.fromEntries(summaryTexts.map((name) => [name, TAGS])), m_nDatabaseType });
        writeFileSync(project, JSON.stringify(doc));
        const site = join(dir, 'site/');
        runHost(['publish', project, site], { cwd: dir });
        for (const file of ['index.php', FILE]) {
          const lint = phpLint(join(site, file));
          if (!lint.ok) failures.push(`${file}, store ${m_nDatabaseType}, CAPTCHA ${m_nCaptchaType}: ${lint.output}`);
        }
      }
    }
    assert.deepEqual(failures, []);

    // Served, the markup settings are the text typed, byte for byte.
    const dir = makeTempDir('vmx-php-tags-served-').dir;
    const project = join(dir, 'tags.json');
    runHost(['new', project, 'Zurozev', 'Verdicta']);
    const doc = JSON.parse(readFileSync(project, 'utf8'));
    const [review, summary] = ['Zurozev', 'Verdicta'].map((name) => doc.objects.find((o) => o.plugin === name));
    review.archive = reviewArchive(dir, { m_strBrand: TAGS, m_strAgreeText: '' });
    summary.archive = summaryArchive({ m_nID: summary.id, m_strStarText: TAGS, m_strStarsText: `${TAGS}!` });
    writeFileSync(project, JSON.stringify(doc));
    const site = join(dir, 'site/');
    runHost(['publish', project, site], { cwd: dir });
    const php = await startPhp({ docroot: site });
    try {
      const client = new HttpClient(php.url);
      const page = (await client.get('/zurozev.php')).text;
      assert.ok(page.includes(`<title>${TAGS}</title>`), page.slice(0, 300));
      assert.ok(page.includes(`<a class="navbar-brand" href="#">${TAGS}</a>`));
      const index = (await client.get('/index.php')).text;
      assert.ok(index.includes(`<span class="text">1 ${TAGS}</span>`), index);
      assert.ok(index.includes(`<span class="text">5 ${TAGS}!</span>`));
      assert.equal(php.errors(), '');
    } finally {
      await php.stop();
    }

    // In ISO-2022-JP the bytes of U+6F06 U+5B97 are "<?=!": the page sends them as they are, in
    // the title and inside the style block's quoted background address.
    const jis = publishPage({
      settings: { m_strCharset: 'ISO-2022-JP', m_strBrand: '\u6f06\u5b97', m_strAgreeText: '', m_strBackgroundImage: 'https://example.invalid/\u6f06\u5b97.png' },
    });
    assert.ok(phpLint(jis.page).ok, phpLint(jis.page).output);
    const served = await startPhp({ docroot: jis.folder });
    try {
      const bytes = (await new HttpClient(served.url).get('/zurozev.php')).bytes;
      assert.ok(bytes.includes(Buffer.from('<title>\x1b$B<?=!\x1b(B</title>', 'latin1')), bytes.toString('latin1').slice(0, 400));
      const background = Buffer.from("url('https://example.invalid/\x1b$B<?=!\x1b(B.png')", 'latin1');
      assert.ok(bytes.includes(background), bytes.toString('latin1').match(/url\('[^)]*\)/)?.[0]);
    } finally {
      await served.stop();
    }
  });

  test('PHP reads pasted settings back as they were typed', async () => {
    const cases = [
      { charset: 'UTF-8', value: NASTY },
      { charset: 'ISO-8859-1', value: `caf\u00e9 ${NASTY}` },
      // The second byte of U+8868 in Shift_JIS is a backslash.
      { charset: 'SHIFT_JIS', value: `\u8868'\u8868\\\u8868` },
      { charset: 'BIG5', value: `\u529f'\u8a31` },
    ];
    for (const { charset, value } of cases) {
      const { folder, page } = publishPage({ settings: { m_strCharset: charset, m_strDateFormat: value, m_strDatabaseFile: 'reviews.php' } });
      assert.ok(phpLint(page).ok, `${charset}: ${phpLint(page).output}`);
      const run = await runWithPage(folder, 'zurozev.php', 'echo bin2hex(DATEFORMAT);');
      const decoder = new TextDecoder(charset === 'SHIFT_JIS' ? 'shift_jis' : charset === 'BIG5' ? 'big5' : charset.toLowerCase());
      assert.equal(decoder.decode(Buffer.from(run.stdout.trim(), 'hex')), value, `${charset}: ${run.stderr}`);
    }
  });

  test('an unwritable page stops with one message given a charset, and does not without one', () => {
    const withCharset = publishPage({ settings: { m_nMailEngine: 1 }, folder: makeBlocked(), allowFailure: true });
    assert.equal(withCharset.result, 0);
    assert.deepEqual(withCharset.messages.map((m) => m.text), [`Failed to create file: ${withCharset.folder}zurozev.php: Is a directory`]);
    assert.equal(withCharset.messages[0].type & 0xf0, 0x10, 'error icon');
    assert.deepEqual(listFiles(withCharset.folder), []);

    const without = publishPage({ settings: { m_strCharset: '', m_strAdminPassword: 's3cret' }, folder: makeBlocked() });
    assert.equal(without.result, 1);
    assert.deepEqual(without.messages, []);
    assert.deepEqual(listFiles(without.folder), SCRIPTS);
  });

  test('a script, store or CAPTCHA font name with a folder part is refused before anything is written', () => {
    const cases = [
      ...['../outside.php', 'sub/page.php', '..'].map((m_strScriptName) => ({ m_strScriptName })),
      ...['../outside.php', '/tmp/outside.php', 'data/reviews.php'].map((m_strDatabaseFile) => ({ m_strDatabaseFile })),
    ];
    for (const settings of cases) {
      const what = JSON.stringify(settings);
      const out = publishPage({ settings, allowFailure: true });
      assert.equal(out.result, 0, what);
      assert.equal(out.messages.length, 1, what);
      assert.equal(out.messages[0].type & 0xf0, 0x10, `${what}: error icon`);
      assert.equal(existsSync(join(out.folder, '../outside.php')), false);
      assert.deepEqual(listFiles(out.folder), [], what);
    }
  });
});

describe('vmxhost publish', () => {
  test('a project with one review object becomes a served site', async () => {
    const dir = makeTempDir('vmx-host-project-').dir;
    const project = join(dir, 'shop.json');
    const site = join(dir, 'site');
    runHost(['new', project, 'Zurozev']);
    const out = runHost(['publish', project, site]);
    assert.match(out.stdout, /publishing Zurozev1/);
    assert.deepEqual(listFiles(site), ['index.php', 'zurozev.php', ...SCRIPTS].sort());

    const index = readFileSync(join(site, 'index.php'), 'utf8');
    assert.ok(index.includes('<iframe id="Zurozev1" name="zurozev" src="./zurozev.php" frameborder="0"></iframe>'), index);
    assert.ok(index.includes('#Zurozev1\r\n{\r\n   width: 100%;\r\n'), index);
    assert.equal(index.includes('$ID$'), false);

    const php = await startPhp({ docroot: site });
    try {
      const client = new HttpClient(php.url);
      assert.equal((await client.get('/index.php')).status, 200);
      const page = await client.get('/zurozev.php');
      assert.equal(page.status, 200, php.log());
      assert.equal(readFileSync(join(site, 'reviewsdb.php'), 'latin1'), '<?php exit; ?>\n');
    } finally {
      await php.stop();
    }
  });

  test('a failed publish says why and exits with an error', () => {
    const dir = makeTempDir('vmx-host-project-').dir;
    const project = join(dir, 'shop.json');
    runHost(['new', project, 'Zurozev']);
    mkdirSync(join(dir, 'site/zurozev.php'), { recursive: true });
    const out = runHost(['publish', project, join(dir, 'site')], { allowFailure: true });
    assert.notEqual(out.status, 0);
    assert.match(out.stderr, /Failed to create file: .*zurozev\.php: Is a directory/);
    assert.equal(existsSync(join(dir, 'site/index.php')), false);

    const missing = runHost(['publish', join(dir, 'none.json'), join(dir, 'other')], { allowFailure: true });
    assert.notEqual(missing.status, 0);
    assert.match(missing.stderr, /none\.json/);
  });
});

// A publish folder in which the page's name is taken by a folder, so the page cannot be created
// (whatever the user's rights).
function makeBlocked() {
  const blocked = `${makeTempDir('vmx-blocked-').dir}/`;
  mkdirSync(join(blocked, 'zurozev.php'));
  return blocked;
}
