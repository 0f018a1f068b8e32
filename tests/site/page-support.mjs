// Shared pieces of the page and browser tests: review records written straight into either
// store, the MySQL tables the page expects, and small page queries.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { sqlString } from './lib/index.mjs';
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

/** Both store forms: a name, the settings for it and a function that seeds it. */
export function storeForms(getDb) {
  return [
    {
      name: 'text file',
      settings: () => ({}),
      seed: async (folder, records) => seedTextStore(folder, records),
    },
    {
      name: 'MySQL table',
      settings: () => mysqlSettings(getDb()),
      seed: async (_folder, records) => {
        await createReviewTables(getDb());
        await seedMySqlStore(getDb(), records);
      },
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
