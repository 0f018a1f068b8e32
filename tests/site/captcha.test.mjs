// The CAPTCHA kinds of the review page on real PHP and GD: the Simple picture the page draws, the
// Advanced picture of "gb_captcha.php" with its TrueType font, one check per code, and the
// reCAPTCHA and hCaptcha checks against a local stand-in of the verification services.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, freePort, makeTempDir } from './lib/index.mjs';
import { sessionId, sessionValues } from './lib/moderation.mjs';
import { inspectPngs, simpleCaptchaShows } from './lib/post-png.mjs';
import { listFiles } from './lib/publish.mjs';
import { readTextStore, redirectMessage, reviewForm, startPostSite } from './lib/post-site.mjs';
import { startVerifyStandIn } from './lib/post-verify.mjs';

const SUCCESS = 'Your post was succesful, thank you!';
const WRONG_CODE = "The CAPTCHA wasn't entered correctly. Please try again.";
const WRONG_RECAPTCHA = "The reCAPTCHA wasn't entered correctly. Please try again.";
const WRONG_HCAPTCHA = "The hCAPTCHA wasn't entered correctly. Please try again.";
const SECRET = 'secret-6Lc-test';

const md5 = (text) => createHash('md5').update(text).digest('hex');

function assertMessage(res, kind, text) {
  assert.equal(res.status, 302, `no redirect (status ${res.status}): ${res.text.slice(0, 300)}`);
  assert.deepEqual(redirectMessage(res), { kind, text });
}

// The session value of one visitor, read from PHP's session file.
function sessionValue(site, client, key) {
  return sessionValues(site.php, sessionId(client))[key] ?? null;
}

// The Simple picture a form holds as a data address, as bytes; null when the form holds none.
function pictureOf(page) {
  const src = /<img src="data:image\/png;base64,([A-Za-z0-9+/]+=*)"/.exec(page.text);
  return src ? Buffer.from(src[1], 'base64') : null;
}

function savePng(bytes) {
  const { dir } = makeTempDir('vmx-png-');
  const file = join(dir, 'picture.png');
  writeFileSync(file, bytes);
  return file;
}

describe('CAPTCHA', () => {
  after(cleanupAll);

  describe('Simple: the page draws a four-digit code', () => {
    let site;
    before(async () => {
      site = await startPostSite({ settings: { m_nCaptchaType: 1 } });
    });

    // Opens the form as a visitor and returns the code drawn for that visitor.
    async function drawForm(client) {
      const page = await client.get(site.pageName);
      assert.equal(page.status, 200);
      const drawn = site.drawnCodes().at(-1);
      assert.equal(drawn.sessionId, client.jar.get('PHPSESSID'));
      return { page, code: drawn.code };
    }

    test('the picture is a 50 x 23 PNG with two frames, and the session holds the digest of its code', async () => {
      const client = site.client();
      const { page, code } = await drawForm(client);
      assert.match(code, /^[1-9][0-9]{3}$/);
      assert.equal(sessionValue(site, client, 'random_txt'), md5(code));
      const picture = pictureOf(page);
      assert.ok(picture, 'the form holds the picture itself');
      const [info] = inspectPngs([savePng(picture)], [[0, 0], [1, 1], [2, 2], [3, 3], [49, 22]]);
      assert.ok(info, 'a PNG that decodes');
      assert.equal(info.width, 50);
      assert.equal(info.height, 23);
      // Default colours: white background, #555555 frames at the edge and two pixels in.
      assert.deepEqual(info.pixels, ['#555555', '#FFFFFF', '#555555', '#FFFFFF', '#555555']);
      assert.ok(info.dark > 2 * (50 + 23) * 2, 'the digits are drawn inside the frames');
      assert.deepEqual(simpleCaptchaShows([[savePng(picture), code]]), [true], 'the picture shows the code');
      assert.deepEqual(listFiles(site.folder).filter((f) => f.includes('captcha')), [], 'no picture file is left');
      assert.deepEqual(site.errors(), []);
    });

    test('30 visitors opening the form at once each see and pass with their own code', async () => {
      const crowd = await startPostSite({ settings: { m_nCaptchaType: 1 }, workers: 8 });
      const before = readTextStore(crowd.folder).length;
      const visitors = Array.from({ length: 30 }, () => crowd.client());
      const pages = await Promise.all(visitors.map((client) => client.get(crowd.pageName)));
      // The code each visitor's session holds, from the page's own record of what it drew.
      const drawn = new Map(crowd.drawnCodes().map((d) => [d.sessionId, d.code]));
      const codes = visitors.map((client) => drawn.get(client.jar.get('PHPSESSID')));
      const pictures = pages.map((page) => savePng(pictureOf(page)));
      assert.deepEqual(
        simpleCaptchaShows(pictures.map((file, i) => [file, codes[i]])),
        codes.map(() => true),
        'every visitor is shown the code of their own session',
      );
      const posts = await Promise.all(
        visitors.map((client, i) => client.post(crowd.pageName, reviewForm({ name: `Visitor ${i}`, captcha_code: codes[i] }))),
      );
      posts.forEach((res) => assertMessage(res, 'info', SUCCESS));
      const names = readTextStore(crowd.folder).slice(before).map((r) => r.fields[1]).sort();
      assert.deepEqual(names, visitors.map((_, i) => `Visitor ${i}`).sort());
      assert.deepEqual(listFiles(crowd.folder).filter((f) => f.includes('captcha')), []);
      assert.deepEqual(crowd.errors(), []);
      await crowd.stop();
    });

    test('without GD the form says the picture could not be made, logs it, and no code passes', async () => {
      const broken = await startPostSite({ settings: { m_nCaptchaType: 1 }, ini: { disable_functions: 'imagecreatetruecolor' } });
      const client = broken.client();
      const page = await client.get(broken.pageName);
      assert.equal(page.status, 200);
      assert.equal(pictureOf(page), null);
      assert.match(page.text, /<div class="alert alert-danger">The CAPTCHA image could not be made\. Please try again later\.<\/div>/);
      assert.equal(sessionValue(broken, client, 'random_txt'), null);
      assert.match(broken.php.errors(), /zurozev\.php: cannot draw the CAPTCHA image/);
      const drawn = broken.drawnCodes().at(-1).code;
      assertMessage(await client.post(broken.pageName, reviewForm({ captcha_code: drawn })), 'error', WRONG_CODE);
      assert.deepEqual(readTextStore(broken.folder), []);
      await broken.stop();
    });

    test('the right code passes once; typed again it fails', async () => {
      const before = readTextStore(site.folder).length;
      const client = site.client();
      const { code } = await drawForm(client);
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'info', SUCCESS);
      assert.equal(readTextStore(site.folder).length, before + 1);
      assert.equal(sessionValue(site, client, 'random_txt'), null);
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'error', WRONG_CODE);
      assert.equal(readTextStore(site.folder).length, before + 1);
    });

    test('a wrong code fails, and the right code of the same picture then fails too', async () => {
      const before = readTextStore(site.folder).length;
      const client = site.client();
      const { code } = await drawForm(client);
      const wrong = code === '1000' ? '1001' : '1000';
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: wrong })), 'error', WRONG_CODE);
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'error', WRONG_CODE);
      assert.equal(readTextStore(site.folder).length, before);
    });

    test('no code drawn, no code typed, or a code posted as an array fails', async () => {
      const before = readTextStore(site.folder).length;
      const fresh = site.client();
      assertMessage(await fresh.post(site.pageName, reviewForm({ captcha_code: '1234' })), 'error', WRONG_CODE);
      const client = site.client();
      const { code } = await drawForm(client);
      assertMessage(await client.post(site.pageName, reviewForm()), 'error', WRONG_CODE);
      await drawForm(client);
      assertMessage(await client.post(site.pageName, [...Object.entries(reviewForm()), ['captcha_code[]', code]]), 'error', WRONG_CODE);
      assert.equal(readTextStore(site.folder).length, before);
      assert.deepEqual(site.errors(), []);
    });
  });

  describe('Advanced: gb_captcha.php draws five characters in a TrueType font', () => {
    let site;
    let random;
    before(async () => {
      site = await startPostSite({ settings: { m_nCaptchaType: 2, m_bCaptchaShadow: true } });
      random = await startPostSite({
        settings: { m_nCaptchaType: 2, m_bCaptchaRandomBackground: true, m_nCaptchaWidth: 160, m_nCaptchaHeight: 50, m_nCaptchaFontSize: 14 },
      });
    });

    test('the picture is a PNG of the set size with the characters drawn, and each load draws a new code', async () => {
      const client = site.client();
      const codes = [];
      const files = [];
      for (let i = 0; i < 5; i++) {
        const res = await client.get('gb_captcha.php');
        assert.equal(res.status, 200);
        assert.equal(res.headers.get('content-type'), 'image/png');
        assert.match(res.headers.get('cache-control'), /no-store, no-cache, must-revalidate/);
        files.push(savePng(res.bytes));
        const drawn = site.drawnCodes().at(-1);
        assert.equal(drawn.script, 'gb_captcha.php');
        assert.match(drawn.code, /^[ABCDEFGHKMNPQRSTUVWXYZ23456789]{5}$/);
        assert.equal(sessionValue(site, client, 'random_txt'), md5(drawn.code));
        codes.push(drawn.code);
      }
      assert.ok(new Set(codes).size > 1, 'new codes');
      for (const info of inspectPngs(files, [[0, 0], [99, 0]])) {
        assert.ok(info, 'a PNG that decodes');
        assert.equal(info.width, 100);
        assert.equal(info.height, 38);
        assert.deepEqual(info.pixels, ['#F0F0F0', '#F0F0F0']);
        // Without the font no character would be drawn at all.
        assert.ok(info.dark > 40, `characters drawn (${info.dark} dark pixels)`);
      }
      assert.deepEqual(site.errors(), []);
    });

    test('without GD TrueType text the script answers an error, logs it and keeps no code', async () => {
      const broken = await startPostSite({ settings: { m_nCaptchaType: 2 }, ini: { disable_functions: 'imagettftext' } });
      const client = broken.client();
      const res = await client.get('gb_captcha.php');
      assert.equal(res.status, 503);
      assert.equal(sessionValue(broken, client, 'random_txt'), null);
      assert.match(broken.php.errors(), /gb_captcha\.php: cannot draw the CAPTCHA image/);
      assertMessage(await client.post(broken.pageName, reviewForm({ captcha_code: 'ABCDE' })), 'error', WRONG_CODE);
      await broken.stop();
    });

    test('200 loads with the random background are all valid pictures', async () => {
      const client = random.client();
      const files = [];
      for (let i = 0; i < 200; i++) {
        const res = await client.get(`gb_captcha.php?${i}`);
        assert.equal(res.status, 200);
        files.push(savePng(res.bytes));
      }
      const infos = inspectPngs(files);
      infos.forEach((info, i) => {
        assert.ok(info, `picture ${i} decodes`);
        assert.equal(info.width, 160);
        assert.equal(info.height, 50);
      });
      assert.deepEqual(random.errors(), []);
    });

    test('the code passes once, in its own letter case only; a later picture replaces it', async () => {
      const before = readTextStore(site.folder).length;
      const client = site.client();
      const draw = async () => {
        await client.get('gb_captcha.php');
        return site.drawnCodes().at(-1).code;
      };
      let code;
      do code = await draw();
      while (code.toLowerCase() === code);
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code.toLowerCase() })), 'error', WRONG_CODE);
      // That guess used the code up: the right one fails as well.
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'error', WRONG_CODE);

      const first = await draw();
      const second = await draw();
      if (first !== second) {
        assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: first })), 'error', WRONG_CODE);
      }
      code = await draw();
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'info', SUCCESS);
      assertMessage(await client.post(site.pageName, reviewForm({ captcha_code: code })), 'error', WRONG_CODE);
      assert.equal(readTextStore(site.folder).length, before + 1);
      assert.deepEqual(site.errors(), []);
    });
  });

  describe('reCAPTCHA v3 and hCaptcha against a stand-in of the services', () => {
    let service;
    before(async () => {
      service = await startVerifyStandIn({
        secret: SECRET,
        tokens: {
          'token-good': { success: true, action: 'review-vmx', score: 0.9, hostname: '127.0.0.1' },
          'token-failed': { success: false, 'error-codes': ['timeout-or-duplicate'] },
          'token-other-action': { success: true, action: 'login', score: 0.9 },
          'token-low-score': { success: true, action: 'review-vmx', score: 0.1 },
          'token-no-score': { success: true, action: 'review-vmx' },
          'token-success-text': { success: 'true', action: 'review-vmx', score: 0.9 },
          'token-not-json': 'Service Unavailable',
          'h-token-good': { success: true, hostname: '127.0.0.1' },
          'h-token-failed': { success: false, 'error-codes': ['invalid-input-response'] },
        },
      });
    });

    const kinds = [
      {
        name: 'reCAPTCHA',
        kind: 3,
        field: 'g-recaptcha-response',
        setting: 'zurozev.recaptcha_verify_url',
        url: () => service.recaptchaUrl,
        path: '/recaptcha/api/siteverify',
        message: WRONG_RECAPTCHA,
        good: 'token-good',
        bad: ['token-failed', 'token-other-action', 'token-low-score', 'token-no-score', 'token-success-text', 'token-not-json', 'h-token-good', 'unknown'],
      },
      {
        name: 'hCaptcha',
        kind: 4,
        field: 'h-captcha-response',
        setting: 'zurozev.hcaptcha_verify_url',
        url: () => service.hcaptchaUrl,
        path: '/siteverify',
        message: WRONG_HCAPTCHA,
        good: 'h-token-good',
        bad: ['h-token-failed', 'token-not-json', 'unknown'],
      },
    ];

    for (const k of kinds) {
      describe(k.name, () => {
        let site;
        before(async () => {
          site = await startPostSite({
            settings: { m_nCaptchaType: k.kind, m_strCaptchaSecretKey: SECRET, m_strCaptchaSiteKey: 'site-key' },
            ini: { [k.setting]: k.url() },
          });
        });

        test('a token the service confirms passes; the service got the secret and the token by POST', async () => {
          const before = readTextStore(site.folder).length;
          service.requests.length = 0;
          assertMessage(await site.client().post(site.pageName, reviewForm({ [k.field]: k.good })), 'info', SUCCESS);
          assert.equal(readTextStore(site.folder).length, before + 1);
          assert.equal(service.requests.length, 1);
          const [request] = service.requests;
          assert.equal(request.method, 'POST');
          assert.equal(request.path, k.path);
          assert.equal(request.contentType, 'application/x-www-form-urlencoded');
          assert.deepEqual(request.fields, { secret: SECRET, response: k.good });
          assert.deepEqual(request.query, {});
          assert.deepEqual(site.errors(), []);
        });

        test('every answer short of a confirmation fails, and so does a missing token', async () => {
          const before = readTextStore(site.folder).length;
          for (const token of k.bad) {
            assertMessage(await site.client().post(site.pageName, reviewForm({ [k.field]: token })), 'error', k.message);
          }
          service.requests.length = 0;
          assertMessage(await site.client().post(site.pageName, reviewForm()), 'error', k.message);
          assertMessage(await site.client().post(site.pageName, [...Object.entries(reviewForm()), [`${k.field}[]`, k.good]]), 'error', k.message);
          assert.equal(service.requests.length, 0, 'no token, no question to the service');
          assert.equal(readTextStore(site.folder).length, before);
          assert.deepEqual(site.errors(), []);
        });

        test('an unreachable service fails the post', async () => {
          const closed = await freePort();
          const down = await startPostSite({
            settings: { m_nCaptchaType: k.kind, m_strCaptchaSecretKey: SECRET },
            ini: { [k.setting]: `http://127.0.0.1:${closed}${k.path}` },
          });
          assertMessage(await down.client().post(down.pageName, reviewForm({ [k.field]: k.good })), 'error', k.message);
          assert.equal(readTextStore(down.folder).length, 0);
          await down.stop();
        });

        test('a page holding another secret is refused by the service', async () => {
          const other = await startPostSite({
            settings: { m_nCaptchaType: k.kind, m_strCaptchaSecretKey: "other'secret" },
            ini: { [k.setting]: k.url() },
          });
          service.requests.length = 0;
          assertMessage(await other.client().post(other.pageName, reviewForm({ [k.field]: k.good })), 'error', k.message);
          assert.equal(service.requests[0].fields.secret, "other'secret");
          await other.stop();
        });

        test('without curl the page asks the service by a POST of its own', async () => {
          const plain = await startPostSite({
            settings: { m_nCaptchaType: k.kind, m_strCaptchaSecretKey: SECRET },
            ini: { [k.setting]: k.url(), disable_functions: 'curl_exec' },
          });
          service.requests.length = 0;
          assertMessage(await plain.client().post(plain.pageName, reviewForm({ [k.field]: k.good })), 'info', SUCCESS);
          assertMessage(await plain.client().post(plain.pageName, reviewForm({ [k.field]: k.bad[0] })), 'error', k.message);
          assert.equal(service.requests.length, 2);
          assert.equal(service.requests[0].method, 'POST');
          assert.deepEqual(service.requests[0].fields, { secret: SECRET, response: k.good });
          assert.equal(readTextStore(plain.folder).length, 1);
          assert.deepEqual(plain.errors(), []);
          await plain.stop();
        });
      });
    }
  });
});
