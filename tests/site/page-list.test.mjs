// The review list of the generated page in Chromium, on both stores: paging over exactly the
// records the visitor may see, the administrator's approval view and links, and the empty store.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { HttpClient, cleanupAll, launchBrowser, startMariaDB, startPhp } from './lib/index.mjs';
import { adminLogin, readmeTables } from './lib/moderation.mjs';
import { startPostSite } from './lib/post-site.mjs';
import { publishPage } from './lib/publish.mjs';
import { loginThroughNavBar, defaultDate, listedNames, review, seedMySqlStore, seedTextStore, storeForms } from './page-support.mjs';

const PASSWORD = 'list-admin-7';

// 20 records posted in this order: every fourth is still pending.
const records = Array.from({ length: 20 }, (_, i) => review(i, { status: i % 4 === 1 ? 'Pending' : 'Approved' }));
const approved = records.filter((r) => r.status === 'Approved');
const pending = records.filter((r) => r.status === 'Pending');
const newestFirst = (list) => [...list].reverse().map((r) => r.name);

describe('review list', () => {
  let db;
  let browser;

  before(async () => {
    db = await startMariaDB();
    browser = await launchBrowser();
  });
  after(cleanupAll);

  for (const store of storeForms(() => db)) {
    describe(`on the ${store.name}`, () => {
      let site;
      let php;

      before(async () => {
        site = await startPostSite({
          db,
          settings: {
            ...store.settings(),
            m_nItemsPerPage: 10,
            m_bShowAdminLogin: true,
            m_strAdminPassword: PASSWORD,
            m_bAlwaysShowForm: false,
          },
        });
        await store.seed(site.folder, records);
        php = site.php;
      });

      // PHP's warnings and notices are hidden from visitors; every view above must raise none.
      after(() => assert.deepEqual(site.errors(), []));

      test('a visitor pages through exactly the approved reviews, newest first, each once', async () => {
        const page = await browser.newPage();
        await page.goto(`${php.url}/zurozev.php`);
        const seen = [];
        const pageSizes = [];
        for (;;) {
          const names = await listedNames(page);
          assert.ok(names.length > 0, 'no page of the list is empty');
          pageSizes.push(names.length);
          seen.push(...names);
          const next = page.locator('.pagination li:last-child');
          if ((await next.getAttribute('class')) === 'disabled') break;
          await Promise.all([page.waitForNavigation(), next.locator('a').click()]);
        }
        assert.deepEqual(seen, newestFirst(approved));
        assert.deepEqual(pageSizes, [10, 5]);
        // Page links for the two pages between Prev and Next; the second one is active now.
        const items = await page.$$eval('.pagination li', (lis) => lis.map((li) => [li.className, li.textContent]));
        assert.deepEqual(items, [
          ['', '« Prev'],
          ['', '1'],
          ['active', '2'],
          ['disabled', 'Next »'],
        ]);
        assert.equal(await page.locator('.admin').count(), 0, 'a visitor gets no administrator links');
        await page.close();
      });

      test('each listed review shows its rating as checked stars and its date', async () => {
        const page = await browser.newPage();
        await page.goto(`${php.url}/zurozev.php`);
        const panels = await page.$$eval('.panel-group .panel', (els) =>
          els.map((p) => ({
            heading: p.querySelector('.panel-heading h3').textContent,
            stars: p.querySelectorAll('.stars.result i').length,
            title: p.querySelector('.panel-body .title').textContent,
            body: p.querySelector('.panel-body').textContent,
          })),
        );
        const expected = [...approved].reverse().slice(0, 10);
        assert.equal(panels.length, expected.length);
        panels.forEach((p, i) => {
          const r = expected[i];
          assert.equal(p.heading, `${r.name} ${defaultDate(r.timestamp)}`);
          assert.equal(p.stars, r.rating);
          assert.equal(p.title, r.title);
          assert.match(p.body, new RegExp(r.comment));
        });
        await page.close();
      });

      test('an entry that is not a number or is negative shows the first page', async () => {
        const page = await browser.newPage();
        const first = newestFirst(approved).slice(0, 10);
        for (const entry of ['abc', '-10', '']) {
          await page.goto(`${php.url}/zurozev.php?entry=${entry}`);
          assert.deepEqual(await listedNames(page), first, `entry=${entry}`);
          assert.equal(await page.locator('.pagination li.active').textContent(), '1');
        }
        await page.goto(`${php.url}/zurozev.php?entry[]=10`);
        assert.deepEqual(await listedNames(page), first, 'an array entry');
        await page.close();
      });

      test('the administrator sees all reviews, and only the pending ones for approval', async () => {
        const context = await browser.newContext();
        const page = await context.newPage();
        await page.goto(`${php.url}/zurozev.php`);
        await loginThroughNavBar(page, PASSWORD);

        const navTexts = await page.$$eval('.navbar-nav li a', (as) => as.map((a) => a.textContent));
        assert.deepEqual(navTexts, ['Home', 'Logout', 'Show posts for Approval']);
        const all = [];
        for (const entry of [0, 10]) {
          await page.goto(`${php.url}/zurozev.php?entry=${entry}`);
          all.push(...(await listedNames(page)));
        }
        assert.deepEqual(all, newestFirst(records));
        assert.equal(await page.locator('#post-review').count(), 0, 'the administrator gets no post form');

        await page.goto(`${php.url}/zurozev.php`);
        await Promise.all([page.waitForNavigation(), page.click('.navbar a:text-is("Show posts for Approval")')]);
        assert.deepEqual(await listedNames(page), newestFirst(pending));
        assert.equal(await page.locator('.pagination').count(), 0, 'five pending reviews fit on one page');
        assert.deepEqual(
          await page.$$eval('.navbar-nav li a', (as) => as.map((a) => a.textContent)),
          ['Home', 'Logout', 'Show All posts'],
        );

        // One block of links after each review, each link with the session's token.
        const blocks = await page.$$eval('.panel-group .admin', (divs) =>
          divs.map((d) => [...d.querySelectorAll('a')].map((a) => [a.textContent, a.getAttribute('href')])),
        );
        assert.equal(blocks.length, pending.length);
        let token;
        blocks.forEach((links, i) => {
          assert.deepEqual(
            links.map(([text]) => text),
            ['[Approve]', '[Delete]', '[Ban]', '[Delete & Ban]', '[IP whois]'],
          );
          for (const [text, href] of links.slice(0, 4)) {
            const query = new URL(href, php.url).searchParams;
            assert.ok(query.get('token'), `${text} carries the token`);
            token ??= query.get('token');
            assert.equal(query.get('token'), token, 'one token per session');
            assert.ok(query.get('msg'), `${text} names its record`);
          }
          const ip = [...pending].reverse()[i].ip;
          assert.equal(new URL(links[2][1], php.url).searchParams.get('ip'), ip);
          assert.ok(links[4][1].endsWith(`/${ip}`), 'the whois link ends with the address');
        });
        await context.close();
      });

      test('approving with its link shows the review to visitors on their pages', async () => {
        const context = await browser.newContext();
        const page = await context.newPage();
        await page.goto(`${php.url}/zurozev.php`);
        await loginThroughNavBar(page, PASSWORD);
        await page.goto(`${php.url}/zurozev.php?display=for_approval`);
        const newestPending = [...pending].reverse()[0];
        const panel = page.locator('.panel-group .panel', { hasText: newestPending.name });
        assert.equal(await panel.count(), 1);
        // The links follow the review's panel.
        const approve = page.locator('.panel-group .admin').first().locator('a:text-is("[Approve]")');
        await Promise.all([page.waitForNavigation(), approve.click()]);
        await page.goto(`${php.url}/zurozev.php?display=for_approval`);
        assert.deepEqual(await listedNames(page), newestFirst(pending).slice(1));
        await context.close();

        const visitor = await browser.newPage();
        const shown = [];
        for (const entry of [0, 10]) {
          await visitor.goto(`${php.url}/zurozev.php?entry=${entry}`);
          shown.push(...(await listedNames(visitor)));
        }
        const nowApproved = records.filter((r) => r.status === 'Approved' || r === newestPending);
        assert.deepEqual(shown, newestFirst(nowApproved));
        await visitor.close();
      });
    });
  }

  for (const store of storeForms(() => db)) {
    test(`${store.name}: reviews posted in the same second page newest first, each once`, async () => {
      const table = 'SAME_SECOND';
      const same = Array.from({ length: 13 }, (_, i) => ({ ...review(i), timestamp: 1700000000 }));
      const { folder } = publishPage({ settings: { ...store.settings(table), m_nItemsPerPage: 5 } });
      await store.seed(folder, same, table);
      const php = await startPhp({ docroot: folder, socket: db.socket });
      const page = await browser.newPage();
      const seen = [];
      for (const entry of [0, 5, 10]) {
        await page.goto(`${php.url}/zurozev.php?entry=${entry}`);
        seen.push(...(await listedNames(page)));
      }
      assert.deepEqual(seen, newestFirst(same));
      await page.close();
      await php.stop();
    });

    test(`${store.name}: paging in the approval view keeps to the pending reviews`, async () => {
      const table = 'APPROVAL_VIEW';
      const mixed = Array.from({ length: 15 }, (_, i) => review(i, { status: i % 5 === 2 ? 'Approved' : 'Pending' }));
      const { folder } = publishPage({
        settings: { ...store.settings(table), m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD },
      });
      await store.seed(folder, mixed, table);
      const php = await startPhp({ docroot: folder, socket: db.socket });
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(`${php.url}/zurozev.php`);
      await loginThroughNavBar(page, PASSWORD);
      await Promise.all([page.waitForNavigation(), page.click('.navbar a:text-is("Show posts for Approval")')]);
      const seen = await listedNames(page);
      await Promise.all([page.waitForNavigation(), page.click('.pagination a:text-is("Next »")')]);
      assert.equal(new URL(page.url()).searchParams.get('display'), 'for_approval');
      seen.push(...(await listedNames(page)));
      assert.deepEqual(seen, newestFirst(mixed.filter((r) => r.status === 'Pending')));
      await context.close();
      await php.stop();
    });
  }

  // A status is "Pending" only letter for letter; the text store reads a line without the white
  // space at its end, so a status followed by blanks or a carriage return still waits. Each
  // store form, the MySQL one with the test's table and with the README's, must agree on who
  // sees what, on the counts the paging shows, and give every record of the approval view its
  // [Approve] link.
  test('every store form agrees on which statuses are pending', async () => {
    const STATUSES = [
      { status: 'Pending', pending: true },
      { status: 'pending', pending: false },
      { status: 'Pending ', pending: true },
      { status: 'PENDING', pending: false },
      { status: 'Approved', pending: false },
      { status: 'Pending\r', pending: true },
      { status: 'Pending  \t', pending: true },
      { status: ' Pending', pending: false },
      { status: 'Pendingx', pending: false },
      { status: '', pending: false },
    ];
    const rows = STATUSES.map((c, i) => review(i, { status: c.status }));
    const expectVisitor = newestFirst(rows.filter((_, i) => !STATUSES[i].pending));
    const expectPending = newestFirst(rows.filter((_, i) => STATUSES[i].pending));
    const forms = [
      { name: 'text file', settings: {}, seed: (folder) => seedTextStore(folder, rows) },
      { name: 'MySQL, the tests\' table', settings: storeForms(() => db)[1].settings('STATUS_PLAIN'),
        seed: async () => { await storeForms(() => db)[1].prepare('STATUS_PLAIN'); await seedMySqlStore(db, rows, 'STATUS_PLAIN'); } },
      { name: 'MySQL, the README\'s table', settings: storeForms(() => db)[1].settings('STATUS_README'),
        seed: async () => { await db.query(readmeTables('STATUS_README')); await seedMySqlStore(db, rows, 'STATUS_README'); } },
    ];
    const PER_PAGE = 2;
    // Every page of a view: the names in order, the [Approve] links, and the page count.
    const walk = async (client, query) => {
      const names = [];
      let approveLinks = 0;
      let pages = 1;
      for (let entry = 0; entry < 40; entry += PER_PAGE) {
        const res = await client.get(`/zurozev.php?entry=${entry}${query}`);
        assert.equal(res.status, 200);
        const shown = [...res.text.matchAll(/<strong>(.*?)<\/strong>/g)].map((m) => m[1]);
        if (!shown.length) break;
        names.push(...shown);
        approveLinks += res.text.split('>[Approve]</a>').length - 1;
        const pagination = res.text.match(/<ul class="pagination">[\s\S]*?<\/ul>/);
        pages = pagination ? pagination[0].split('<li').length - 3 : 1;
      }
      return { names, approveLinks, pages };
    };
    for (const form of forms) {
      const { folder } = publishPage({ settings: { ...form.settings, m_nItemsPerPage: PER_PAGE, m_strAdminPassword: PASSWORD } });
      await form.seed(folder);
      const php = await startPhp({ docroot: folder, socket: db.socket });
      const visitor = await walk(new HttpClient(`${php.url}/`), '');
      assert.deepEqual(visitor, { names: expectVisitor, approveLinks: 0, pages: Math.ceil(expectVisitor.length / PER_PAGE) }, form.name);
      const admin = new HttpClient(`${php.url}/`);
      await adminLogin(admin, php, 'zurozev.php', PASSWORD);
      const approval = await walk(admin, '&display=for_approval');
      assert.deepEqual(approval, { names: expectPending, approveLinks: expectPending.length, pages: Math.ceil(expectPending.length / PER_PAGE) }, form.name);
      const all = await walk(admin, '');
      assert.deepEqual(all, { names: newestFirst(rows), approveLinks: expectPending.length, pages: Math.ceil(rows.length / PER_PAGE) }, form.name);
      assert.equal(php.errors(), '', form.name);
      await php.stop();
    }
  });

  // The MySQL list reads a page in the back half from the oldest row: every page, at any entry,
  // still holds the rows of that place in the newest-first order, reviews of one second too.
  test('MySQL: every page from either end holds the rows of its place, newest first', async () => {
    const table = 'DEEP_PAGES';
    const many = Array.from({ length: 23 }, (_, i) => ({ ...review(i, { status: i % 6 === 4 ? 'Pending' : 'Approved' }), timestamp: 1700000000 + 60 * Math.floor(i / 3) }));
    const visible = newestFirst(many.filter((r) => r.status !== 'Pending'));
    const store = storeForms(() => db)[1];
    const { folder } = publishPage({ settings: { ...store.settings(table), m_nItemsPerPage: 3, m_strAdminPassword: PASSWORD } });
    await store.seed(folder, many, table);
    const php = await startPhp({ docroot: folder, socket: db.socket });
    const visitor = new HttpClient(`${php.url}/`);
    const admin = new HttpClient(`${php.url}/`);
    await adminLogin(admin, php, 'zurozev.php', PASSWORD);
    const names = async (client, entry) =>
      [...(await client.get(`/zurozev.php?entry=${entry}`)).text.matchAll(/<strong>(.*?)<\/strong>/g)].map((m) => m[1]);
    for (let entry = 0; entry <= 25; entry++) {
      assert.deepEqual(await names(visitor, entry), visible.slice(entry, entry + 3), `visitor, entry ${entry}`);
      assert.deepEqual(await names(admin, entry), newestFirst(many).slice(entry, entry + 3), `administrator, entry ${entry}`);
    }
    assert.equal(php.errors(), '');
    await php.stop();
  });

  test('an empty store shows the no-posts message and no paging', async () => {
    const { folder } = publishPage({ settings: { m_strNoPostsMessage: 'Nothing here <em>yet</em>' } });
    const php = await startPhp({ docroot: folder });
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php`);
    assert.equal(await page.locator('.alert-info h3').innerHTML(), 'Nothing here <em>yet</em>');
    assert.equal(await page.locator('.panel-group').count(), 0);
    assert.equal(await page.locator('.pagination').count(), 0);
    await page.close();
    await php.stop();
  });

  test('items per page below 1 count as one per page', async () => {
    const { folder } = publishPage({ settings: { m_nItemsPerPage: 0 } });
    const few = approved.slice(0, 3);
    storeForms(() => db)[0].seed(folder, few);
    const php = await startPhp({ docroot: folder });
    const page = await browser.newPage();
    await page.goto(`${php.url}/zurozev.php?entry=1`);
    assert.deepEqual(await listedNames(page), [newestFirst(few)[1]]);
    assert.equal(await page.locator('.pagination li').count(), 3 + 2);
    await page.close();
    await php.stop();
  });
});
