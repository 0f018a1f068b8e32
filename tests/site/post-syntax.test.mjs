// Every combination of the settings that shape the post handler and the CAPTCHA script gives
// PHP that compiles, in the encodings whose bytes can look like PHP syntax.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, phpLint } from './lib/index.mjs';
import { publishPage } from './lib/publish.mjs';

after(cleanupAll);

test('the page and gb_captcha.php compile for every CAPTCHA kind, mail engine and store', () => {
  const failures = [];
  let n = 0;
  for (let captcha = 0; captcha <= 4; captcha++) {
    for (let engine = 0; engine <= 4; engine++) {
      for (let database = 0; database <= 1; database++) {
        const odd = n++ % 2 === 1;
        const settings = {
          m_nCaptchaType: captcha,
          m_nMailEngine: engine,
          m_nDatabaseType: database,
          m_bEmailNotify: true,
          m_bIncludeMessage: odd,
          m_bIpBanning: !odd,
          m_bAllowUrls: odd,
          m_nApprovalMethod: odd ? 0 : 1,
          m_strRatingLabel: odd ? '' : 'Rating:',
          m_bSmtpAuth: true,
          m_nSmtpEncryption: n % 3,
          m_strSmtpPort: odd ? '' : '587',
          m_bCaptchaRandomBackground: odd,
          m_bCaptchaShadow: !odd,
          // Settings that carry the quote and backslash of PHP's literals.
          m_strCaptchaSecretKey: "se'cr\\et",
          m_strSmtpPassword: "p'w\\",
          m_strSuccessMessage: "It's \\ done",
          m_strBannedMessage: "Banned 'here'",
        };
        const { folder, page } = publishPage({ settings });
        for (const file of [page, join(folder, 'gb_captcha.php')]) {
          if (!existsSync(file)) continue;
          const lint = phpLint(file);
          if (!lint.ok) failures.push(`${JSON.stringify({ captcha, engine, database })} ${file}: ${lint.output}`);
        }
      }
    }
  }
  assert.deepEqual(failures, []);
});

test('setting texts in Shift_JIS, GB2312, Big5 and ISO-8859-1 pages compile', () => {
  const failures = [];
  // "表" and "ソ" end in the byte of a backslash in Shift_JIS; the others are plain non-ASCII.
  const text = '表示ソフト — 評価 «ok» "x" \'y\' \\';
  for (const charset of ['SHIFT_JIS', 'GB2312', 'BIG5', 'ISO-8859-1', 'UTF-8']) {
    const { page } = publishPage({
      settings: {
        m_strCharset: charset,
        m_nCaptchaType: 3,
        m_bEmailNotify: true,
        m_nMailEngine: 4,
        m_bSmtpAuth: true,
        m_strCaptchaSecretKey: text,
        m_strSuccessMessage: text,
        m_strApprovalMessage: text,
        m_strBannedMessage: text,
        m_strSmtpHost: text,
        m_strSmtpUser: text,
        m_strSmtpPassword: text,
      },
    });
    const lint = phpLint(page);
    if (!lint.ok) failures.push(`${charset}: ${lint.output}`);
  }
  assert.deepEqual(failures, []);
});
