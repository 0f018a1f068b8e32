// The published site in Chromium, as a visitor and the administrator use it: vmxhost publishes
// index.php with the inline frame, the review page runs inside it on real PHP (and MariaDB),
// reviews are posted with the form and approved with the administrator's link.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { cleanupAll, launchBrowser, screenshot, startMariaDB, startPhp } from './lib/index.mjs';
import {
  listedNames,
  loginThroughNavBar,
  publishSite,
  review,
  seedTextStore,
  storeForms,
} from './page-support.mjs';

const PASSWORD = 'frame-admin-3';
const SUCCESS = 'Your post was succesful, thank you!';
const APPROVAL =
  'Your post was succesful, thank you! However, all posts must be approved by the Administrator before going public. Thank you for your patience!';

describe('the published site in the browser', () => {
  let db;
  let browser;

  before(async () => {
    db = await startMariaDB();
    browser = await launchBrowser();
  });
  after(cleanupAll);

  // Each test publishes its own site; the MySQL form gets a table of its own per test.
  const stores = storeForms(() => db);

  async function openSite(settings, table, store) {
    await store.prepare(table);
    const site = publishSite({ settings: { ...store.settings(table), ...settings } });
    const php = await startPhp({ docroot: site.folder, socket: db.socket });
    return { ...site, php, url: `${php.url}/index.php` };
  }

  /** The review page inside the published page, once it has loaded. */
  async function reviewFrame(page, site) {
    await page.goto(site.url);
    const iframe = page.locator(`iframe#${site.frameId}`);
    assert.equal(await iframe.getAttribute('src'), './zurozev.php');
    assert.equal(await iframe.getAttribute('name'), 'zurozev');
    const frame = page.frame({ name: 'zurozev' });
    await frame.waitForLoadState();
    assert.ok(frame.url().endsWith('/zurozev.php'), frame.url());
    return frame;
  }

  /** Fills and sends the form as a visitor does: the consent box first enables the button. */
  async function postReview(frame, { name, title, comment, stars }) {
    await frame.fill('#name', name);
    await frame.fill('#title', title);
    await frame.fill('#comment', comment);
    await frame.click(`#star${stars}`);
    assert.equal(await frame.isDisabled('#submit'), true, 'the button waits for consent');
    await frame.click('#agree');
    assert.equal(await frame.isDisabled('#submit'), false);
    await Promise.all([frame.waitForNavigation(), frame.click('#submit')]);
  }

  const alertText = (frame, kind) => frame.locator(`.alert-${kind} h3`).first().textContent();

  for (const store of stores) {
    describe(`with the ${store.name}`, () => {
      test('a visitor posts a review in the frame and sees it listed with its stars and date', async () => {
        const table = 'POSTED';
        const site = await openSite({ m_strDateFormat: 'Y-m-d H:i:s' }, table, store);
        const page = await browser.newPage();
        const frame = await reviewFrame(page, site);
        assert.equal(await alertText(frame, 'info'), 'No reviews found :(');

        const started = Math.floor(Date.now() / 1000);
        await postReview(frame, { name: 'Ada Visitor', title: 'Lovely', comment: 'Came back twice.', stars: 4 });
        const ended = Math.ceil(Date.now() / 1000);
        assert.equal(await alertText(frame, 'info'), SUCCESS);

        assert.deepEqual(await listedNames(frame), ['Ada Visitor']);
        const panel = await frame.$eval('.panel-group .panel', (p) => ({
          heading: p.querySelector('.panel-heading h3').textContent,
          stars: p.querySelectorAll('.stars.result i').length,
          places: p.querySelectorAll('.stars.result span').length,
          title: p.querySelector('.title').textContent,
          body: p.querySelector('.panel-body').textContent.trim(),
        }));
        assert.equal(panel.stars, 4);
        assert.equal(panel.places, 5);
        assert.equal(panel.title, 'Lovely');
        assert.match(panel.body, /Came back twice\.$/);
        const date = panel.heading.match(/^Ada Visitor (\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/);
        assert.ok(date, panel.heading);
        const shown = Date.UTC(date[1], date[2] - 1, date[3], date[4], date[5], date[6]) / 1000;
        assert.ok(shown >= started - 1 && shown <= ended + 1, `${panel.heading} is the time of posting`);

        const records = await store.read(site.folder, table);
        assert.equal(records.length, 1);
        assert.deepEqual(records[0].slice(1, 5), ['Ada Visitor', 'Lovely', 'Came back twice.', '4']);
        assert.equal(records[0][6], 'Approved');
        await page.close();
      });

      test('a post that needs approval stays hidden until the administrator approves it', async () => {
        const table = 'APPROVAL';
        const site = await openSite(
          { m_nApprovalMethod: 0, m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD },
          table,
          store,
        );
        const visitor = await browser.newPage();
        let frame = await reviewFrame(visitor, site);
        await postReview(frame, { name: 'Bo Pending', title: 'Wait', comment: 'Please approve.', stars: 2 });
        assert.equal(await alertText(frame, 'info'), APPROVAL);
        assert.deepEqual(await listedNames(frame), []);
        assert.equal((await store.read(site.folder, table))[0][6], 'Pending');

        const context = await browser.newContext();
        const admin = await context.newPage();
        const adminFrame = await reviewFrame(admin, site);
        await loginThroughNavBar(adminFrame, PASSWORD);
        await Promise.all([adminFrame.waitForNavigation(), adminFrame.click('.navbar a:text-is("Show posts for Approval")')]);
        assert.deepEqual(await listedNames(adminFrame), ['Bo Pending']);
        await Promise.all([adminFrame.waitForNavigation(), adminFrame.click('.admin a:text-is("[Approve]")')]);
        assert.deepEqual(await listedNames(adminFrame), ['Bo Pending'], 'the administrator sees all posts again');
        assert.equal(await adminFrame.locator('.admin a:text-is("[Approve]")').count(), 0);
        await context.close();

        frame = await reviewFrame(visitor, site);
        assert.deepEqual(await listedNames(frame), ['Bo Pending']);
        assert.equal(await frame.locator('.panel .stars.result i').count(), 2);
        assert.equal((await store.read(site.folder, table))[0][6], 'Approved');
        await visitor.close();
      });
    });
  }

  test('with Full Height the frame is as tall as its document plus twice the border plus 20', async () => {
    const site = publishSite({ settings: { m_bFullHeight: true, m_nBorderWidth: 3 }, rect: { left: 0, top: 0, right: 700, bottom: 300 } });
    seedTextStore(site.folder, Array.from({ length: 14 }, (_, i) => review(i)));
    const php = await startPhp({ docroot: site.folder });
    const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
    // The document's height as the frame's onload handler reads it: the framed window's load
    // handlers run before the frame element's load event.
    await page.addInitScript(() => {
      if (window !== window.top) {
        window.addEventListener('load', () => {
          window.heightAtLoad = document.documentElement.scrollHeight;
        });
      }
    });
    const frame = await reviewFrame(page, { ...site, url: `${php.url}/index.php` });

    const measure = async () => {
      await page.waitForFunction((id) => document.getElementById(id).style.height !== '', site.frameId);
      const outer = await page.$eval(`#${site.frameId}`, (el) => ({
        style: el.style.height,
        box: el.getBoundingClientRect().height,
        border: getComputedStyle(el).borderTopWidth,
      }));
      const inner = await frame.evaluate(() => ({
        atLoad: window.heightAtLoad,
        content: Math.round(document.documentElement.getBoundingClientRect().height),
      }));
      return { ...outer, ...inner };
    };
    const first = await measure();
    assert.equal(first.border, '3px');
    assert.ok(first.atLoad > 300, 'the document is taller than the frame was laid out');
    assert.equal(first.atLoad, first.content, 'the height read at load is the document\'s own height');
    assert.equal(first.style, `${first.atLoad + 26}px`);
    assert.equal(first.box, first.atLoad + 26);

    // The second page holds four reviews: the frame shrinks to it when that page loads.
    await page.$eval(`#${site.frameId}`, (el) => {
      el.style.height = '';
    });
    await Promise.all([frame.waitForNavigation(), frame.click('.pagination a:text-is("2")')]);
    assert.equal((await listedNames(frame)).length, 4);
    const second = await measure();
    assert.ok(second.atLoad < first.atLoad);
    assert.equal(second.atLoad, second.content);
    assert.equal(second.box, second.atLoad + 26);
    await php.stop();
  });

  test('a screenshot of the published page with the list and the form is kept', async () => {
    const site = publishSite({ settings: { m_bFullHeight: true }, rect: { left: 0, top: 0, right: 900, bottom: 400 } });
    seedTextStore(site.folder, [review(1, { rating: 5 }), review(2, { rating: 3 }), review(3, { rating: 4 })]);
    const php = await startPhp({ docroot: site.folder });
    const page = await browser.newPage({ viewport: { width: 960, height: 800 } });
    const frame = await reviewFrame(page, { ...site, url: `${php.url}/index.php` });
    await page.waitForFunction((id) => document.getElementById(id).style.height !== '', site.frameId);
    assert.equal((await listedNames(frame)).length, 3);
    assert.equal(await frame.locator('#post-review').count(), 1);
    const file = await screenshot(page, 'zurozev-published-page');
    const png = readFileSync(file);
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.ok(png.length > 5000, `${file} holds a picture`);
    await php.stop();
  });
});
