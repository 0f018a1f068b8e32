// The text store read in blocks: on a table of stores (as the page writes them, edited by hand,
// with CR LF, guard lines, short and blank lines, several blocks long, empty and missing) the
// review list, its paging links and the rating summary show exactly what a plain reader of the
// store format gives; and a store larger than PHP's memory limit is still served and counted.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, startMariaDB, startPhp } from './lib/index.mjs';
import { adminLogin } from './lib/moderation.mjs';
import { startPostSite } from './lib/post-site.mjs';
import { publishSummary } from './lib/summary.mjs';
import { createReviewTables, mysqlSettings, seedMySqlStore } from './page-support.mjs';

const PASSWORD = 'blocks-admin-3';
const STORE = 'reviewsdb.php';
const PER_PAGE = 3;
const S = '\x02';
const BLOCK = 262144;

// ---- the reference: the store format read line by line -------------------------------------

const PHP_TRIM = /^[ \t\n\r\0\x0B]+|[ \t\n\r\0\x0B]+$/g;
const phpTrim = (s) => s.replace(PHP_TRIM, '');

/** The records of a store's bytes (latin1 text) in file order, each as seven fields. */
function referenceRecords(text) {
  if (text === null) return [];
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines
    .filter((line) => phpTrim(line) !== '' && !line.startsWith('<?php'))
    .map((line) => {
      const fields = phpTrim(line).split(S);
      while (fields.length < 7) fields.push('');
      return fields;
    });
}

/** What a view lists: 'visible' (a visitor), 'all' or 'pending' (the administrator). */
function referenceView(records, view) {
  const shown = records.filter((r) => (view === 'all' ? true : (r[6] === 'Pending') === (view === 'pending')));
  return shown.reverse();
}

/** The page's paging links: [class, entry or '#', text] for Prev, each page and Next. */
function referencePaging(total, entry, query) {
  const pages = Math.ceil(total / PER_PAGE);
  if (pages <= 1) return [];
  const link = (e) => `zurozev.php?entry=${e}${query}`;
  const items = [entry - PER_PAGE >= 0 ? ['', link(entry - PER_PAGE), '&laquo; Prev'] : ['disabled', '#', '&laquo; Prev']];
  for (let i = 0; i < pages; i++)
    items.push(i * PER_PAGE === entry ? ['active', '#', String(i + 1)] : ['', link(i * PER_PAGE), String(i + 1)]);
  items.push(entry + PER_PAGE < total ? ['', link(entry + PER_PAGE), 'Next &raquo;'] : ['disabled', '#', 'Next &raquo;']);
  return items;
}

/** PHP 8's `$text == $number` for a whole number. */
function looselyEquals(text, number) {
  const numeric = /^[ \t\n\r\v\f]*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?[ \t\n\r\v\f]*$/;
  return numeric.test(text) ? Number(text.trim()) === number : text === String(number);
}

/** The summary's counts [5, 4, 3, 2, 1 stars]: every line but a guard line, by its fifth field. */
function referenceRatings(text) {
  if (text === null) return [0, 0, 0, 0, 0];
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const ratings = lines.filter((line) => !line.startsWith('<?php')).map((line) => phpTrim(line).split(S)[4] ?? '');
  return [5, 4, 3, 2, 1].map((n) => ratings.filter((r) => looselyEquals(r, n)).length);
}

// ---- the stores ------------------------------------------------------------------------------

const GUARD = '<?php exit; ?>\n';
const line = (i, status, { rating = (i % 5) + 1, end = ' \n', name = `R${i}`, comment = `C${i}`, ip = `10.0.0.${i % 250}` } = {}) =>
  [1700000000 + i, name, `T${i}`, comment, rating, ip, status].join(S) + end;
const records = (n, statusOf, options) => Array.from({ length: n }, (_, i) => line(i, statusOf(i), options)).join('');

// A store several blocks long whose lines straddle the block edges, with a hand-edited stretch
// in its middle block.
function longStore() {
  let text = GUARD;
  for (let i = 0; i < 3000; i++) {
    if (i === 1500) text += '\n   \nhand written note\n' + ['9', 'X', 'T', 'C', '4', '', 'Pending', 'extra'].join(S) + '\n';
    text += line(i, i % 3 === 0 ? 'Pending' : 'Approved', { name: `Reviewer ${i} ${'x'.repeat(i % 97)}` });
  }
  return text;
}

const MISSING_FIELD = ['2', 'Missing', 'T', '4', '', 'Pending'].join(S) + ' \n';
const EXTRA_FIELD = ['3', 'Extra', 'T', 'C', 'D', '2', '', 'Pending'].join(S) + ' \n';

const STORES = [
  { name: 'as the page writes it, pending and approved mixed', text: GUARD + records(8, (i) => (i % 3 === 1 ? 'Pending' : 'Approved')) },
  { name: 'approved by a rewrite (no blank before the line feed)', text: GUARD + records(7, (i) => (i % 2 ? 'Pending' : 'Approved'), { end: '\n' }) },
  { name: 'CR LF line ends', text: '<?php exit; ?>\r\n' + records(7, (i) => (i % 2 ? 'Approved' : 'Pending'), { end: '\r\n' }) },
  {
    name: 'hand-edited, short and blank lines',
    text:
      GUARD +
      line(1, 'Approved') +
      '\n \t\r\n' +
      'a note without fields\n' +
      ['2', 'Five', 'T', 'C', '3'].join(S) + '\n' +
      [3, 'Eight', 'T', 'C', ' 5', '', 'Pending', 'more'].join(S) + '\n' +
      [4, 'Spaced', 'T', 'C', '5.0', '', ' Pending'].join(S) + '\n' +
      [5, 'Tabbed', 'T', 'C', '05', '', 'Pending\t'].join(S) + '\n' +
      [6, 'Plus', 'T', 'C', '+4', '', 'Pending \0'].join(S) + '\n' +
      [7, 'Word', 'T', 'C', '4abc', '', 'pending'].join(S) + '\n' +
      [8, 'Nul', 'T', 'C', '2', '', 'Pending\0x'].join(S) + '\n' +
      line(9, 'Pending') +
      line(10, 'Approved'),
  },
  {
    name: 'guard lines at the start and in the middle',
    text: GUARD + line(1, 'Approved') + '<?php exit; ?>\n' + ['<?php 2', 'G', 'T', 'C', '5', '', 'Pending'].join(S) + '\n' + line(3, 'Pending') + line(4, 'Approved'),
  },
  // Read from the end, the hand-edited lines below would be pending with a rating; by their
  // fields they are neither. A pair of them has six separators a line.
  { name: 'a line with a field too many', text: GUARD + line(1, 'Pending') + EXTRA_FIELD + line(4, 'Pending') },
  { name: 'a line short of a field and one with a field too many', text: GUARD + line(1, 'Pending') + MISSING_FIELD + EXTRA_FIELD + line(4, 'Pending') },
  { name: 'the first record short of a field, a later one with a field too many', text: GUARD + MISSING_FIELD + line(1, 'Pending') + EXTRA_FIELD + line(4, 'Pending') },
  {
    name: 'mostly pending, addresses of every kind, fields that look like a status or a rating',
    text:
      GUARD +
      Array.from({ length: 9 }, (_, i) =>
        line(i, i % 4 ? 'Pending' : 'Approved', {
          ip: ['', '2001:db8::7', '::ffff:192.0.2.1', '10.0.0.1'][i % 4],
          name: i === 2 ? 'Pending' : `R${i}`,
          comment: i === 3 ? '5' : `C${i}`,
        }),
      ).join(''),
  },
  { name: 'no guard line and no final line feed', text: records(5, (i) => (i === 2 ? 'Pending' : 'Approved')) + line(5, 'Approved', { end: '' }) },
  { name: 'several blocks long', text: longStore() },
  { name: 'only the guard line', text: GUARD },
  { name: 'an empty file', text: '' },
  { name: 'a missing store', text: null },
];
// A store written before the guard line existed reads the same: each store again without it,
// which also puts its first block through the readers of blocks without a guard line.
const CASES = STORES.flatMap((c) => {
  const rest = c.text?.replace(/^<\?php[^\n]*\n/, '');
  return rest && rest !== c.text ? [c, { name: `${c.name}, without the guard line`, text: rest }] : [c];
});

// ---- reading the page and the summary ---------------------------------------------------------

const decode = (s) => s.replace(/&amp;/g, '&');

function listed(html) {
  const names = [...html.matchAll(/<h3 class="h3"><strong>([^<]*)<\/strong>/g)].map((m) => m[1]);
  const ul = html.match(/<ul class="pagination">([\s\S]*?)<\/ul>/);
  const paging = ul
    ? [...ul[1].matchAll(/<li(?: class="([^"]*)")?><a href="([^"]*)">([^<]*)<\/a><\/li>/g)].map((m) => [m[1] ?? '', decode(m[2]), m[3]])
    : [];
  return { names, paging };
}

/** Entries worth asking for: the first, second and last page, and pages around each block edge. */
function entriesOf(total, text) {
  const entries = new Set([0, PER_PAGE, Math.max(0, Math.floor((total - 1) / PER_PAGE) * PER_PAGE), total + PER_PAGE]);
  if (text !== null && text.length > BLOCK) {
    // Newest-first index of the first record after each block edge, as the reader cuts blocks.
    const all = referenceRecords(text).length;
    let start = 0;
    while (start + BLOCK < text.length) {
      const cut = text.lastIndexOf('\n', start + BLOCK - 1);
      const before = referenceRecords(text.slice(0, cut + 1)).length;
      const index = all - before;
      for (const e of [index - 2, index - 1, index, Math.floor(index / PER_PAGE) * PER_PAGE]) if (e >= 0) entries.add(e);
      start = cut + 1;
    }
  }
  return [...entries].sort((a, b) => a - b);
}

function writeStore(folder, text) {
  const path = join(folder, STORE);
  rmSync(path, { force: true });
  if (text !== null) writeFileSync(path, Buffer.from(text, 'latin1'));
}

async function ratingsShown(summary) {
  const res = await fetch(`${summary.php.url}/index.php`);
  const html = await res.text();
  const m = html.match(/var ratings = \[(\d+), (\d+), (\d+), (\d+), (\d+)\];/);
  assert.ok(m, html.slice(0, 400));
  return m.slice(1).map(Number);
}

describe('text store read in blocks', () => {
  let site;
  let summary;
  let admin;

  before(async () => {
    site = await startPostSite({
      settings: { m_nItemsPerPage: PER_PAGE, m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD, m_bAlwaysShowForm: false },
    });
    const published = publishSummary({ m_strDatabaseFile: STORE, m_nDatabaseType: 0 });
    summary = { folder: published.folder, php: await startPhp({ docroot: published.folder }) };
    admin = site.client();
    const { token } = await adminLogin(admin, site.php, site.pageName, PASSWORD);
    assert.notEqual(token, '');
  });
  after(cleanupAll);

  for (const c of CASES) {
    test(`the list, its paging and the counts: ${c.name}`, async () => {
      writeStore(site.folder, c.text);
      const records = referenceRecords(c.text);
      const visitor = site.client();
      for (const [view, client, query] of [
        ['visible', visitor, ''],
        ['all', admin, ''],
        ['pending', admin, '&display=for_approval'],
      ]) {
        const expected = referenceView(records, view);
        for (const entry of entriesOf(expected.length, c.text)) {
          const res = await client.get(`/${site.pageName}?entry=${entry}${query}`);
          const shown = listed(res.text);
          const where = `${view} view, entry ${entry}`;
          assert.deepEqual(shown.names, expected.slice(entry, entry + PER_PAGE).map((r) => r[1]), where);
          assert.deepEqual(shown.paging, referencePaging(expected.length, entry, query), where);
        }
      }
      writeStore(summary.folder, c.text);
      assert.deepEqual(await ratingsShown(summary), referenceRatings(c.text));
    });
  }

  test('on the MySQL table: the list, its paging and the counts', async () => {
    const db = await startMariaDB();
    await createReviewTables(db);
    // Statuses as the table may hold them: NULL counts as not pending, as it always did.
    const rows = Array.from({ length: 11 }, (_, i) => ({
      timestamp: 1700000000 + i * 60,
      name: `Row ${i}`,
      title: 'T',
      comment: 'C',
      rating: (i % 5) + 1,
      ip: '',
      status: i % 3 === 0 ? 'Pending' : 'Approved',
    }));
    await seedMySqlStore(db, rows);
    await db.query("UPDATE `ZUROZEV` SET status = NULL WHERE name = 'Row 5'");
    const table = await startPostSite({
      db,
      settings: { ...mysqlSettings(db), m_nItemsPerPage: PER_PAGE, m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD, m_bAlwaysShowForm: false },
    });
    const tableAdmin = table.client();
    await adminLogin(tableAdmin, table.php, table.pageName, PASSWORD);
    const asFields = rows.map((r) => [r.timestamp, r.name, r.title, r.comment, String(r.rating), r.ip, r.name === 'Row 5' ? null : r.status]);
    for (const [view, client, query] of [
      ['visible', table.client(), ''],
      ['all', tableAdmin, ''],
      ['pending', tableAdmin, '&display=for_approval'],
    ]) {
      const expected = referenceView(asFields, view);
      for (const entry of [0, PER_PAGE, 2 * PER_PAGE, 3 * PER_PAGE]) {
        const shown = listed((await client.get(`/${table.pageName}?entry=${entry}${query}`)).text);
        assert.deepEqual(shown.names, expected.slice(entry, entry + PER_PAGE).map((r) => r[1]), `${view} view, entry ${entry}`);
        assert.deepEqual(shown.paging, referencePaging(expected.length, entry, query), `${view} view, entry ${entry}`);
      }
    }
    const published = publishSummary(mysqlSettings(db, { m_strMySqlTable: 'ZUROZEV' }));
    const php = await startPhp({ docroot: published.folder, socket: db.socket });
    const counts = [5, 4, 3, 2, 1].map((n) => rows.filter((r) => r.rating === n).length);
    assert.deepEqual(await ratingsShown({ php }), counts);
    assert.deepEqual(table.errors(), []);
  });

  test('a store larger than the memory limit is still listed and counted', async () => {
    const count = 200000;
    const chunks = [GUARD];
    for (let i = 0; i < count; i++) chunks.push(line(i, i % 10 === 0 ? 'Pending' : 'Approved', { name: `Big ${i}`, comment: `A comment long enough to fill the store ${i}` }));
    const text = chunks.join('');
    assert.ok(text.length > 16 * 1024 * 1024, `store of ${text.length} bytes`);
    const limited = await startPostSite({
      settings: { m_nItemsPerPage: PER_PAGE, m_bAlwaysShowForm: false },
      ini: { memory_limit: '16M' },
    });
    writeStore(limited.folder, text);
    const visible = referenceView(referenceRecords(text), 'visible');
    const pages = Math.ceil(visible.length / PER_PAGE);
    for (const entry of [0, (pages - 1) * PER_PAGE]) {
      const res = await limited.client().get(`/${limited.pageName}?entry=${entry}`);
      const shown = listed(res.text);
      assert.deepEqual(shown.names, visible.slice(entry, entry + PER_PAGE).map((r) => r[1]), `entry ${entry}`);
      assert.equal(shown.paging.length, pages + 2);
      assert.match(res.text, /<\/html>\s*$/, 'the page is served to its end');
    }
    const big = publishSummary({ m_strDatabaseFile: STORE, m_nDatabaseType: 0 });
    const php = await startPhp({ docroot: big.folder, ini: { memory_limit: '16M' } });
    writeStore(big.folder, text);
    assert.deepEqual(await ratingsShown({ php }), referenceRatings(text));
    assert.deepEqual(limited.errors(), []);
  });
});
