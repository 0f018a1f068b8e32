// PHP's own linter over the PHP that the plug-ins carry as resources (each file stands alone)
// and over published pages that write every piece of it: the review page with either store and
// a stateful or multi-byte character set, the CAPTCHA script, and a page with the rating summary
// counting either store. Run once by ctest (site.php-lint): it needs PHP but no server.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, isAbsolute, join } from 'node:path';
import { cleanupAll, phpLint, repoRoot } from './lib/index.mjs';
import { publishPage } from './lib/publish.mjs';
import { publishSummary } from './lib/summary.mjs';

after(cleanupAll);

function lintErrors(files) {
  return files.map((file) => ({ file, ...phpLint(file) })).filter((r) => !r.ok).map((r) => `${r.file}: ${r.output}`);
}

function phpFiles(folder) {
  return readdirSync(folder).filter((name) => name.endsWith('.php')).map((name) => join(folder, name));
}

// The files of the manifests' PHPCODE rows, as the build embeds them.
function codeResources() {
  const files = [];
  for (const plugin of ['zurozev', 'results']) {
    const manifest = join(repoRoot, 'resources', plugin, 'resources.txt');
    for (const row of readFileSync(manifest, 'utf8').split('\n')) {
      const [type, , file] = row.trim().split(/\s+/);
      if (type === 'PHPCODE') files.push(isAbsolute(file) ? file : join(dirname(manifest), file));
    }
  }
  return files;
}

test('every PHP resource compiles on its own', () => {
  const files = codeResources();
  assert.notDeepEqual(files, [], 'the manifests name PHP resources');
  assert.deepEqual(lintErrors(files), []);
});

test('published review pages and CAPTCHA scripts compile with every piece written', () => {
  const errors = [];
  for (const [charset, database] of [['ISO-2022-JP', 0], ['ISO-2022-JP', 1], ['Shift_JIS', 0], ['UTF-8', 1]]) {
    for (const odd of [false, true]) {
      const settings = {
        m_strCharset: charset,
        m_nDatabaseType: database,
        m_nCaptchaType: odd ? 2 : 3,
        m_bCaptchaShadow: odd,
        m_bCaptchaRandomBackground: !odd,
        m_nMailEngine: odd ? 1 : 0,
        m_bEmailNotify: true,
        m_bIncludeMessage: true,
        m_bAllowUrls: !odd,
        m_bIpBanning: odd,
      };
      errors.push(...lintErrors(phpFiles(publishPage({ settings }).folder)));
    }
  }
  assert.deepEqual(errors, []);
});

test('pages with the rating summary compile for the text store and MySQL', () => {
  const errors = [];
  for (const settings of [{ m_nDatabaseType: 0, m_strDatabaseFile: 'reviewsdb.php' }, { m_nDatabaseType: 1 }]) {
    errors.push(...lintErrors(phpFiles(publishSummary(settings).folder)));
  }
  assert.deepEqual(errors, []);
});
