// The rating summary on a published page: vmxhost publishes a project with a review object and
// a summary object, reviews with known ratings are written into the store, and Chromium shows
// the page: the checked star, each bar's width and title and each row's count follow the
// ratings, on the text store and on the MySQL table.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, cleanupAll, freePort, launchBrowser, makeTempDir, repoRoot, runHost, screenshot, startMariaDB, startPhp } from './lib/index.mjs';
import { publishSummary } from './lib/summary.mjs';
import { createReviewTables, review, seedMySqlStore, seedTextStore } from './page-support.mjs';
import { STORE_HEADER, mysqlSettings } from './lib/moderation.mjs';

/** What the browser shows of the summary. */
async function readSummary(page, url, id) {
  await page.goto(url);
  return page.evaluate((id) => {
    const root = document.getElementById(id);
    return {
      checked: [...document.getElementsByName(`${id}-star`)].filter((r) => r.checked).map((r) => r.value),
      // The browser keeps six significant digits of a set percentage.
      widths: [...root.querySelectorAll('.bar-value')].map((b) => b.style.width),
      drawn: [...root.querySelectorAll('.bar-value')].map((b) => [b.getBoundingClientRect().width, b.parentElement.getBoundingClientRect().width]),
      titles: [...root.querySelectorAll('.bar-value')].map((b) => b.getAttribute('title')),
      counts: [...root.querySelectorAll('.count')].map((c) => c.textContent),
      // Only the active-star layer after the checked radio shows.
      shownLayers: [...root.querySelectorAll('.star-rating i')]
        .map((i, n) => [n + 1, getComputedStyle(i).opacity])
        .filter(([, opacity]) => opacity === '1')
        .map(([n]) => String(n)),
      texts: [...root.querySelectorAll('.text')].map((c) => c.textContent),
      body: document.body.innerText,
    };
  }, id);
}

const reviews = (ratings) => ratings.map((rating, i) => review(i + 1, { rating, status: i % 2 ? 'Pending' : 'Approved' }));

const CASES = [
  {
    name: 'ratings 5, 5 and 4 (one pending)',
    ratings: [5, 5, 4],
    checked: ['5'],
    widths: [(100 * 2) / 3, 100 / 3, 0, 0, 0],
    titles: ['66.67%', '33.33%', '0.00%', '0.00%', '0.00%'],
    counts: ['2', '1', '0', '0', '0'],
  },
  {
    name: 'ratings 5 and 4 round up to 5',
    ratings: [5, 4],
    checked: ['5'],
    widths: [50, 50, 0, 0, 0],
    titles: ['50.00%', '50.00%', '0.00%', '0.00%', '0.00%'],
    counts: ['1', '1', '0', '0', '0'],
  },
  {
    name: 'a single rating of 1',
    ratings: [1],
    checked: ['1'],
    widths: [0, 0, 0, 0, 100],
    titles: ['0.00%', '0.00%', '0.00%', '0.00%', '100.00%'],
    counts: ['0', '0', '0', '0', '1'],
  },
  {
    name: 'an empty store',
    ratings: [],
    checked: [],
    widths: [0, 0, 0, 0, 0],
    titles: ['0.00%', '0.00%', '0.00%', '0.00%', '0.00%'],
    counts: ['0', '0', '0', '0', '0'],
  },
];

describe('the rating summary in the browser', () => {
  let db;
  let browser;
  let tableNumber = 0;

  before(async () => {
    db = await startMariaDB();
    browser = await launchBrowser();
  });
  after(cleanupAll);

  const stores = [
    {
      name: 'text store',
      async publish(records) {
        const site = publishSummary({ m_strDatabaseFile: 'reviewsdb.php' });
        seedTextStore(site.folder, records);
        return site;
      },
    },
    {
      name: 'MySQL table',
      async publish(records) {
        const table = `SUMMARY_${++tableNumber}`;
        await createReviewTables(db, table);
        await seedMySqlStore(db, records, table);
        return publishSummary(mysqlSettings(db, { m_strMySqlTable: table }));
      },
    },
  ];

  for (const store of stores) {
    for (const c of CASES) {
      test(`${store.name}: ${c.name}`, async () => {
        const site = await store.publish(reviews(c.ratings));
        const php = await startPhp({ docroot: site.folder, socket: db.socket });
        const page = await browser.newPage();
        try {
          const shown = await readSummary(page, `${php.url}/index.php`, site.summaryId);
          assert.deepEqual(shown.checked, c.checked);
          assert.deepEqual(shown.shownLayers, c.checked);
          shown.widths.forEach((width, i) => {
            assert.match(width, /^[0-9.]+%$/);
            assert.ok(Math.abs(parseFloat(width) - c.widths[i]) < 1e-3, `bar ${i}: ${width} for ${c.widths[i]}%`);
            const [drawn, full] = shown.drawn[i];
            assert.ok(full > 0 && Math.abs(drawn - (full * c.widths[i]) / 100) < 1, `bar ${i} drawn ${drawn} of ${full}`);
          });
          assert.deepEqual(shown.titles, c.titles);
          assert.deepEqual(shown.counts, c.counts);
          assert.deepEqual(shown.texts, ['5 stars', '4 stars', '3 stars', '2 stars', '1 star']);
          assert.doesNotMatch(shown.body, /NaN|Warning|Notice|MYSQL ERROR/);
          if (c === CASES[0]) await screenshot(page, `verdicta-${store.name.replace(/ /g, '-')}`);
        } finally {
          await page.close();
          await php.stop();
        }
      });
    }
  }

  test('text store not created yet: counts nothing and logs no warning', async () => {
    const site = publishSummary({ m_strDatabaseFile: 'reviewsdb.php' });
    const php = await startPhp({ docroot: site.folder, ini: { display_errors: '1' } });
    try {
      const client = new HttpClient(php.url);
      for (let i = 0; i < 3; i++) {
        const res = await client.get('/index.php');
        assert.equal(res.status, 200);
        assert.ok(res.text.includes('var ratings = [0, 0, 0, 0, 0];'), res.text.slice(0, 400));
        assert.doesNotMatch(res.text, /Warning|fopen/);
      }
      assert.equal(php.errors(), '', 'nothing in the server log');
      assert.equal(existsSync(join(site.folder, 'reviewsdb.php')), false, 'the summary only reads');
      if (php.kind === 'nginx') {
        // A store that exists but that PHP's user may not read is a fault the owner must see.
        writeFileSync(join(site.folder, 'reviewsdb.php'), STORE_HEADER);
        chmodSync(join(site.folder, 'reviewsdb.php'), 0o000);
        assert.doesNotMatch((await client.get('/index.php')).text, /Warning|fopen/);
        assert.match(php.errors(), /fopen\(reviewsdb\.php\).*Permission denied/);
      }
    } finally {
      await php.stop();
    }
  });

  // The server shows PHP's errors here; the summary's own still go only to the log, and the page's
  // display setting holds again after the summary.
  test('a failed MySQL connection shows only the MYSQL ERROR line, and its warning goes to the log', async () => {
    const site = publishSummary(mysqlSettings(db, { m_strMySqlPassword: 'not-the-password' }));
    const php = await startPhp({ docroot: site.folder, socket: db.socket, ini: { display_errors: '1' } });
    try {
      const res = await new HttpClient(php.url).get('/index.php');
      assert.match(res.text, /MYSQL ERROR: Access denied for user/);
      assert.doesNotMatch(res.text, /Warning|mysqli_connect\(\)|index\.php/, res.text.slice(0, 600));
      assert.match(php.errors(), /mysqli_connect\(\).*Access denied/);
    } finally {
      await php.stop();
    }
    // A counted store leaves display_errors as the page had it.
    const text = publishSummary({ m_strDatabaseFile: 'reviewsdb.php' });
    writeFileSync(join(text.folder, 'after.php'), "<?php include 'index.php'; echo '[display_errors=' . ini_get('display_errors') . ']';\n");
    const served = await startPhp({ docroot: text.folder, ini: { display_errors: '1' } });
    try {
      assert.match((await new HttpClient(served.url).get('/after.php')).text, /\[display_errors=1\]$/);
    } finally {
      await served.stop();
    }
  });

  // The server field as the README gives it: "host:port" reaches a server over TCP on that port,
  // for the review page and for the summary alike ("localhost" alone is PHP's Unix socket).
  test('the MySQL server field takes host:port', async () => {
    const port = await freePort();
    const tcp = await startMariaDB({ serverArgs: ['--skip-networking=0', `--port=${port}`, '--bind-address=127.0.0.1'] });
    await tcp.query(`CREATE USER '${tcp.user}'@'127.0.0.1' IDENTIFIED BY '${tcp.password}'; GRANT ALL ON ${tcp.database}.* TO '${tcp.user}'@'127.0.0.1';`);
    await createReviewTables(tcp);
    await seedMySqlStore(tcp, [review(1, { rating: 4 })]);
    const settings = mysqlSettings(tcp, { m_strMySqlServer: `127.0.0.1:${port}` });
    const site = publishSummary(settings, { review: { ...settings, m_strAgreeText: '' } });
    const php = await startPhp({ docroot: site.folder });
    try {
      const client = new HttpClient(php.url);
      assert.ok((await client.get('/index.php')).text.includes('var ratings = [0, 1, 0, 0, 0];'));
      assert.match((await client.get('/zurozev.php')).text, /<strong>Reviewer 1<\/strong>/);
      assert.equal(php.errors(), '');
    } finally {
      await php.stop();
      await tcp.stop();
    }
  });

  test('text store: the guard line and short lines count nothing', async () => {
    const site = publishSummary({ m_strDatabaseFile: 'reviewsdb.php' });
    writeFileSync(join(site.folder, 'reviewsdb.php'), `${STORE_HEADER}not a record\n\n`);
    const php = await startPhp({ docroot: site.folder });
    const page = await browser.newPage();
    try {
      const shown = await readSummary(page, `${php.url}/index.php`, site.summaryId);
      assert.deepEqual(shown.counts, ['0', '0', '0', '0', '0']);
      assert.deepEqual(shown.titles, ['0.00%', '0.00%', '0.00%', '0.00%', '0.00%']);
      assert.doesNotMatch(shown.body, /NaN|Warning|Notice/);
    } finally {
      await page.close();
      await php.stop();
    }
  });
});
