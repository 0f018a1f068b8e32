// The review page's document in Chromium: the alerts, the navigation bar by settings and by
// who asks, the login form, the post form's fields, consent box, stars and CAPTCHA blocks.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { HttpClient, cleanupAll, launchBrowser } from './lib/index.mjs';
import { startPostSite } from './lib/post-site.mjs';
import { listedNames, review, seedTextStore } from './page-support.mjs';

const AGREE =
  "I acknowledge and consent that my comments will be made public in accordance with the website's terms and privacy policy.";

describe('review page document', () => {
  let browser;
  const servers = new Map();

  // One published page per distinct set of settings, served for the rest of the file, with the
  // PHP warnings of the page recorded (visitors never see them).
  async function serve(settings = {}, records = []) {
    const key = JSON.stringify([settings, records]);
    if (!servers.has(key)) {
      const site = await startPostSite({ settings: { m_strAgreeText: AGREE, ...settings } });
      seedTextStore(site.folder, records);
      servers.set(key, site);
    }
    return servers.get(key).php;
  }

  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    try {
      for (const site of servers.values()) assert.deepEqual(site.errors(), [], site.folder);
    } finally {
      await cleanupAll();
    }
  });

  test('error and info texts from the query are shown as text and never run', async () => {
    const php = await serve();
    const page = await browser.newPage();
    const error = `<script>window.pwned = 1</script><b>bold</b> & "quoted" 'single'`;
    const info = '<img src=x onerror="window.pwned = 2">Thanks';
    await page.goto(`${php.url}/zurozev.php?error=${encodeURIComponent(error)}&info=${encodeURIComponent(info)}`);
    const alerts = await page.$$eval('.container > .row .alert', (els) =>
      els.map((e) => ({ cls: e.className, text: e.textContent.trim(), elements: e.querySelectorAll('h3 *').length })),
    );
    assert.deepEqual(alerts.slice(0, 2), [
      { cls: 'alert alert-danger text-center', text: error, elements: 0 },
      { cls: 'alert alert-info text-center', text: info, elements: 0 },
    ]);
    assert.equal(await page.evaluate(() => window.pwned), undefined);

    // Bytes that are not UTF-8 are replaced, not allowed to empty the message.
    await page.goto(`${php.url}/zurozev.php?error=Bad%FFbyte%3Cscript%3E`);
    assert.equal(await page.locator('.alert-danger h3').textContent(), 'Bad\uFFFDbyte<script>');

    // No alert for an empty or a non-text parameter.
    await page.goto(`${php.url}/zurozev.php?error=&info[]=x`);
    assert.equal(await page.locator('.alert-danger, .alert-info:not(:has-text("No reviews found"))').count(), 0);
    await page.close();
  });

  test('the navigation bar follows the settings and the visitor', async () => {
    const cases = [
      {
        settings: {},
        links: ['Home'],
        brand: 'Zurozev',
      },
      {
        settings: { m_bAlwaysShowForm: false, m_bShowAdminLogin: true, m_strBrand: 'Shop', m_strPostReviewText: 'Write one' },
        links: ['Home', 'Write one', 'Admin login'],
        brand: 'Shop',
      },
      { settings: { m_strBrand: '', m_strHomeText: '', m_strAdminLoginText: '' }, links: null },
    ];
    const page = await browser.newPage();
    for (const c of cases) {
      const php = await serve(c.settings);
      await page.goto(`${php.url}/zurozev.php`);
      if (c.links === null) {
        assert.equal(await page.locator('.navbar').count(), 0, 'no texts, no navigation bar');
        continue;
      }
      assert.deepEqual(await page.$$eval('.navbar-nav li a', (as) => as.map((a) => a.textContent)), c.links);
      assert.equal(await page.locator('.navbar-brand').textContent(), c.brand);
      assert.equal(await page.locator('#navbar ul.nav.navbar-nav.navbar-right').count(), 1);
      assert.equal(await page.title(), c.brand);
    }
    await page.close();
  });

  test('"Post a review" shows the form without the list, with only the home link', async () => {
    const php = await serve({ m_bAlwaysShowForm: false, m_bShowAdminLogin: true }, [review(1)]);
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    assert.deepEqual(await listedNames(page), ['Reviewer 1']);
    assert.equal(await page.locator('#post-review').count(), 0, 'the form waits for its link');
    await Promise.all([page.waitForNavigation(), page.click('.navbar a:text-is("Post a review")')]);
    assert.ok(page.url().endsWith('?showform=yes'));
    assert.equal(await page.locator('#post-review').count(), 1);
    assert.equal(await page.locator('.panel-group').count(), 0);
    assert.deepEqual(await page.$$eval('.navbar-nav li a', (as) => as.map((a) => a.textContent)), ['Home']);
    await page.close();
  });

  test('the login form is all the login request shows', async () => {
    const php = await serve({ m_bShowAdminLogin: true });
    const res = await new HttpClient(php.url).get('/zurozev.php?admin=login');
    assert.equal(res.status, 200);
    // The script ends after the form: the document's closing lines are not sent.
    assert.ok(!res.text.includes('</body>'));
    assert.ok(!res.text.includes('post-review'));
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    await Promise.all([page.waitForNavigation(), page.click('.navbar a:text-is("Admin login")')]);
    const form = await page.$eval('.container > form', (f) => ({
      method: f.getAttribute('method'),
      action: f.getAttribute('action'),
      label: f.querySelector('label[for="password"]').textContent,
      input: [...f.querySelectorAll('input')].map((i) => [i.type, i.name, i.getAttribute('size') ?? '', i.value]),
    }));
    assert.deepEqual(form, {
      method: 'post',
      action: 'zurozev.php',
      label: 'Password:',
      input: [
        ['password', 'password', '20', ''],
        ['submit', 'submit', '', 'Login'],
      ],
    });
    await page.close();
  });

  test('required attributes follow the HTML5 validation setting', async () => {
    const page = await browser.newPage();
    for (const on of [true, false]) {
      const php = await serve({ m_bHtml5Validation: on });
      await page.goto(`${php.url}/zurozev.php`);
      const fields = await page.$$eval('#name, #title, #comment', (els) =>
        els.map((e) => [e.id, e.getAttribute('required'), e.getAttribute('type'), e.getAttribute('maxlength')]),
      );
      const req = on ? '' : null;
      assert.deepEqual(fields, [
        ['name', req, 'text', '50'],
        ['title', req, 'text', '50'],
        ['comment', req, null, '255'],
      ]);
      assert.equal(await page.$eval('#post-review', (f) => f.checkValidity()), !on);
    }
    await page.close();
  });

  test('the consent box enables the submit button, and the stars are radios', async () => {
    const php = await serve();
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    const submit = page.locator('#submit');
    assert.equal(await submit.isDisabled(), true, 'disabled until consent');
    assert.equal(await page.locator('#agree-label').textContent(), await page.locator('label[for="agree"]').textContent());
    await page.click('#agree');
    assert.equal(await submit.isDisabled(), false);
    await page.click('#agree');
    assert.equal(await submit.isDisabled(), true, 'unticking disables it again');

    const checked = () => page.$$eval('.stars input[name="rating"]', (els) => els.filter((e) => e.checked).map((e) => e.value));
    assert.deepEqual(await checked(), []);
    await page.click('#star3');
    assert.deepEqual(await checked(), ['3']);
    await page.click('#star5');
    assert.deepEqual(await checked(), ['5']);
    assert.deepEqual(
      await page.$$eval('.stars input', (els) => els.map((e) => [e.id, e.type, e.nextElementSibling.tagName])),
      [1, 2, 3, 4, 5].map((n) => [`star${n}`, 'radio', 'I']),
    );
    await page.close();
  });

  test('without a consent text there is no box and the button is enabled', async () => {
    const php = await serve({ m_strAgreeText: '' });
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    assert.equal(await page.locator('#agree').count(), 0);
    assert.equal(await page.locator('#submit').isDisabled(), false);
    await page.close();
  });

  test('setting texts with quotes, dollars and backslashes read as they were typed', async () => {
    const heading = `It's "ours": $5 \\o/ {$x}`;
    const php = await serve({ m_strHeading: heading, m_strSubmitText: 'Send $now', m_strCommentHint: `it's $b \\n` });
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    assert.equal(await page.locator('h1').textContent(), heading);
    assert.equal(await page.locator('#submit').textContent(), 'Send $now');
    assert.equal(await page.locator('#comment').getAttribute('placeholder'), "it's $b \\n");
    await page.close();
  });

  test('an empty rating label leaves the stars out of the form and the list', async () => {
    const php = await serve({ m_strRatingLabel: '' }, [review(1)]);
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    assert.deepEqual(await listedNames(page), ['Reviewer 1']);
    assert.equal(await page.locator('.stars').count(), 0);
    assert.equal(await page.locator('.rating').count(), 0);
    await page.close();
  });

  describe('CAPTCHA blocks', () => {
    test('Simple: the page draws a fresh picture beside the code field', async () => {
      const php = await serve({ m_nCaptchaType: 1 });
      const page = await browser.newPage();
      await page.goto(`${php.url}/zurozev.php`);
      const img = page.locator('#post-review img');
      const src = await img.getAttribute('src');
      // The picture comes inside the form: no file, no second request another visitor can race.
      assert.match(src, /^data:image\/png;base64,[A-Za-z0-9+/]+=*$/);
      await page.waitForFunction(() => document.querySelector('#post-review img').complete);
      assert.deepEqual(await img.evaluate((i) => [i.naturalWidth, i.naturalHeight, i.width, i.height, i.alt, i.align]), [
        50, 23, 50, 23, '', 'top',
      ]);
      assert.equal(await page.locator('#post-review input[name="captcha_code"]').getAttribute('size'), '4');
      await page.reload();
      assert.notEqual(await img.getAttribute('src'), src, 'each form asks for the picture anew');
      await page.close();
    });

    test('Advanced: clicking the picture loads a new one', async () => {
      const php = await serve({ m_nCaptchaType: 2, m_nCaptchaWidth: 120, m_nCaptchaHeight: 40 });
      const page = await browser.newPage();
      const loads = [];
      page.on('request', (r) => {
        if (r.url().includes('gb_captcha.php')) loads.push(r.url());
      });
      await page.goto(`${php.url}/zurozev.php`);
      const img = page.locator('#post-review img');
      assert.equal(await img.getAttribute('src'), './gb_captcha.php');
      assert.equal(await img.getAttribute('style'), 'cursor:pointer;width:120px;height:40px;');
      assert.deepEqual(await img.evaluate((i) => [i.width, i.height]), [120, 40]);
      assert.equal(loads.length, 1);
      await img.click();
      await page.waitForFunction(() => document.querySelector('#post-review img').complete);
      assert.match(await img.getAttribute('src'), /^gb_captcha\.php\?0\.\d+$/);
      assert.equal(loads.length, 2, 'the click fetched a new picture');
      await img.click();
      assert.equal(loads.length, 3);
      await page.close();
    });

    test('reCAPTCHA: the head script writes its token into the hidden field of the form', async () => {
      const php = await serve({ m_nCaptchaType: 3, m_strCaptchaSiteKey: 'site-key-3' });
      const page = await browser.newPage();
      let asked;
      // The service's client stands in here; the browser has no network.
      await page.route('https://www.google.com/recaptcha/api.js**', (route) => {
        asked = route.request().url();
        route.fulfill({
          contentType: 'text/javascript',
          body: `window.grecaptcha = {
            ready: (f) => setTimeout(f, 10),
            execute: (key, options) => { window.executed = [key, options]; return Promise.resolve('token-for-' + key); },
          };`,
        });
      });
      await page.goto(`${php.url}/zurozev.php`);
      assert.equal(asked, 'https://www.google.com/recaptcha/api.js?render=site-key-3');
      await page.waitForFunction(() => document.getElementById('g-recaptcha-response').value !== '');
      assert.equal(await page.inputValue('#g-recaptcha-response'), 'token-for-site-key-3');
      assert.deepEqual(await page.evaluate(() => window.executed), ['site-key-3', { action: 'review-vmx' }]);
      assert.equal(await page.locator('#post-review input[type="hidden"][name="g-recaptcha-response"]').count(), 1);
      assert.equal(await page.locator('[name="g-recaptcha-response"]').count(), 1, 'only inside the form');
      await page.close();
    });

    test('hCaptcha: the client loads async and deferred, the widget carries the site key', async () => {
      const php = await serve({ m_nCaptchaType: 4, m_strCaptchaSiteKey: 'site-key-4' });
      const page = await browser.newPage();
      let asked = false;
      await page.route('https://js.hcaptcha.com/**', (route) => {
        asked = true;
        route.fulfill({ contentType: 'text/javascript', body: '' });
      });
      await page.goto(`${php.url}/zurozev.php`);
      assert.ok(asked);
      assert.deepEqual(
        await page.$eval('script[src="https://js.hcaptcha.com/1/api.js"]', (s) => [s.async, s.defer]),
        [true, true],
      );
      assert.equal(await page.locator('#post-review .h-captcha').getAttribute('data-sitekey'), 'site-key-4');
      await page.close();
    });
  });
});
