// Shared pieces of the page and browser tests: review records written straight into either
// store, the MySQL tables the page expects, and small page queries.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir, runHost, sqlString } from './lib/index.mjs';
import { readTableStore, readTextStore } from './lib/post-site.mjs';
import { reviewArchive } from './lib/publish.mjs';
import { STORE_HEADER, createReviewTables, mysqlSettings, recordLine } from './lib/moderation.mjs';

export { createReviewTables, mysqlSettings };

/** A record of the store: timestamp in Unix seconds, the five texts and the status. */
export function review(i, { status = 'Approved', base = 1700000000, rating = (i % 5) + 1 } = {}) {
  return {
    timestamp: base + i * 60,
    name: `Reviewer ${i}`,
    title: `Title ${i}`,
    comment: `Comment number ${i}`,
    rating,
    ip: `10.0.0.${i}`,
    status,
  };
}

/** Writes the reviews file as the page keeps it: its guard line, then one line per record. */
export function seedTextStore(folder, records, file = 'reviewsdb.php') {
  const lines = records.map((r) => recordLine([r.timestamp, r.name, r.title, r.comment, r.rating, r.ip ?? '', r.status]));
  writeFileSync(join(folder, file), STORE_HEADER + lines.join(''));
}

/** SQL date and time of a Unix timestamp, in UTC (the page's PHP runs in UTC). */
export function sqlDateTime(timestamp) {
  return new Date(timestamp * 1000).toISOString().slice(0, 19).replace('T', ' ');
}

/** Inserts the records in the order given (ids rise with it). */
export async function seedMySqlStore(db, records, table = 'ZUROZEV') {
  if (!records.length) return;
  const values = records
    .map((r) =>
      `(${[sqlDateTime(r.timestamp), r.name, r.title, r.comment, String(r.rating), r.ip ?? '', r.status]
        .map(sqlString)
        .join(', ')})`,
    )
    .join(',\n');
  await db.query(`INSERT INTO \`${table}\` (timestamp, name, title, comment, rating, ip, status) VALUES\n${values};`);
}

/**
 * Both store forms behind one interface; `table` names the MySQL table (so one MariaDB can serve
 * several pages) and is ignored by the text form.
 *   settings(table)   the page's settings for the store
 *   prepare(table)    what the site owner does first (the tables; nothing for the text file)
 *   seed(folder, records, table)   prepare, then write the records straight into the store
 *   read(folder, table)            the stored records' seven fields as texts, oldest first
 */
export function storeForms(getDb) {
  return [
    {
      name: 'text file',
      settings: () => ({}),
      prepare: async () => {},
      seed: async (folder, records) => seedTextStore(folder, records),
      read: async (folder) => readTextStore(folder).map((r) => r.fields),
    },
    {
      name: 'MySQL table',
      settings: (table = 'ZUROZEV') => ({ ...mysqlSettings(getDb()), m_strMySqlTable: table }),
      prepare: (table = 'ZUROZEV') => createReviewTables(getDb(), table),
      seed: async (_folder, records, table = 'ZUROZEV') => {
        await createReviewTables(getDb(), table);
        await seedMySqlStore(getDb(), records, table);
      },
      read: async (_folder, table = 'ZUROZEV') => (await readTableStore(getDb(), table)).map((r) => r.fields.map(String)),
    },
  ];
}

/** Names of the reviews listed on a page, top to bottom. */
export function listedNames(frame) {
  return frame.$$eval('.panel-group .panel-heading strong', (els) => els.map((e) => e.textContent));
}

/** "MM/DD/YYYY HH:MM:SS" of a Unix timestamp in UTC: the default date format. */
export function defaultDate(timestamp) {
  const d = new Date(timestamp * 1000);
  const two = (n) => String(n).padStart(2, '0');
  return `${two(d.getUTCMonth() + 1)}/${two(d.getUTCDate())}/${d.getUTCFullYear()} ` +
    `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

/** Logs in through the navigation bar's login link and the login form. */
export async function loginThroughNavBar(frame, password, linkText = 'Admin login') {
  await Promise.all([frame.waitForNavigation(), frame.click(`.navbar a:text-is("${linkText}")`)]);
  await frame.fill('#password', password);
  await Promise.all([frame.waitForNavigation(), frame.click('input[type="submit"][value="Login"]')]);
}

/**
 * Publishes a site as the designer does: `vmxhost new` makes a project with one Zurozev object,
 * whose archive then holds `settings` (made by the sitegen tool) and whose rectangle is `rect`,
 * and `vmxhost publish` writes index.php with the inline frame and the review page beside it.
 * Returns { folder, frameId } (frameId: what the host put for $ID$).
 */
export function publishSite({ settings = {}, rect = { left: 0, top: 0, right: 800, bottom: 600 } } = {}) {
  const { dir } = makeTempDir('vmx-site-');
  const project = join(dir, 'reviews.json');
  runHost(['new', project, 'Zurozev']);
  const doc = JSON.parse(readFileSync(project, 'utf8'));
  const object = doc.objects[0];
  object.rect = rect;
  if (Object.keys(settings).length) object.archive = reviewArchive(dir, settings);
  writeFileSync(project, JSON.stringify(doc, null, 2));
  const folder = join(dir, 'site/');
  runHost(['publish', project, folder]);
  return { folder, frameId: `Zurozev${object.id}`, project, id: object.id, dir };
}
