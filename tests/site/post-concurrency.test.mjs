// Many visitors posting at the same moment to the text store: PHP's server runs several workers,
// and every post must land as one whole line with a timestamp of its own; and after a burst of
// posts has dated the store's newest records ahead of the clock, an ordinary post still gets an
// address of its own, so the administrator's actions reach the record they name.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll } from './lib/index.mjs';
import { STORE_HEADER, SEP, adminAction, adminLogin, recordLine } from './lib/moderation.mjs';
import { readTextStore, redirectMessage, reviewForm, startPostSite } from './lib/post-site.mjs';

const POSTS = 200;

after(cleanupAll);

test('200 parallel posts land as 200 whole lines with 200 different timestamps', async () => {
  const site = await startPostSite({ workers: 8 });
  // A comment long enough that a torn write would show.
  const comment = (i) => `Comment ${i} ${'x'.repeat(200)} end ${i}`;
  const responses = await Promise.all(
    Array.from({ length: POSTS }, (_, i) =>
      site.client().post(site.pageName, reviewForm({ name: `Poster ${i}`, title: `Title ${i}`, comment: comment(i), rating: String((i % 5) + 1) })),
    ),
  );
  for (const res of responses) {
    assert.equal(res.status, 302);
    assert.equal(redirectMessage(res)?.kind, 'info');
  }
  const records = readTextStore(site.folder);
  assert.equal(records.length, POSTS);
  const byName = new Map();
  for (const record of records) {
    assert.equal(record.ending, 'blank and line feed');
    assert.equal(record.fields.length, 7);
    const i = Number(record.fields[1].replace('Poster ', ''));
    assert.deepEqual(record.fields.slice(1), [`Poster ${i}`, `Title ${i}`, comment(i), String((i % 5) + 1), '127.0.0.1', 'Approved']);
    assert.ok(!byName.has(i), `Poster ${i} stored once`);
    byName.set(i, record);
  }
  assert.equal(byName.size, POSTS);
  const timestamps = new Set(records.map((r) => r.fields[0]));
  assert.equal(timestamps.size, POSTS, 'every record has its own address');
  assert.deepEqual(site.errors(), []);
  await site.stop();
});

// A burst leaves the newest records dated ahead of the clock, each one second after the last.
function burst(count, bytes, firstDate, label) {
  return Array.from({ length: count }, (_, i) => {
    const fields = [String(firstDate + i), `${label} ${i}`, 'Spam', '', '1', '198.51.100.9', 'Pending'];
    fields[3] = 'x'.repeat(bytes - recordLine(fields).length);
    return recordLine(fields);
  }).join('');
}

test('ordinary posts after a burst get addresses of their own, and Approve and Delete act on the one named', async () => {
  const PASSWORD = 'burst-admin-7';
  const site = await startPostSite({ settings: { m_nApprovalMethod: 0, m_strAdminPassword: PASSWORD } });
  const admin = site.client();
  const { token } = await adminLogin(admin, site.php, site.pageName, PASSWORD);
  const now = Math.floor(Date.now() / 1000);
  const older = burst(200, 250, now - 100000, 'Old');
  const cases = [
    ['300 records of 300 bytes dated from 5 s ago', older + burst(300, 300, now - 5, 'Burst')],
    ['1,000 records of 200 bytes dated from 10 s ago', older + burst(1000, 200, now - 10, 'Burst')],
    ['a burst followed by blank lines and a guard line', older + burst(300, 300, now - 5, 'Burst') + '\n \t\n' + STORE_HEADER],
    ['a burst whose last record is 100 KiB long', older + burst(299, 300, now - 5, 'Burst') + burst(1, 100000, now + 294, 'Long')],
    ['records dated before the clock', older],
  ];
  const storeFile = join(site.folder, 'reviewsdb.php');
  for (const [name, tail] of cases) {
    writeFileSync(storeFile, STORE_HEADER + tail, 'latin1');
    const newestBefore = Math.max(...readTextStore(site.folder).map((r) => Number(r.fields[0]) || 0));
    for (const poster of ['Genuine 1', 'Genuine 2', 'Genuine 3']) {
      const res = await site.client().post(site.pageName, reviewForm({ name: poster }));
      assert.equal(redirectMessage(res)?.kind, 'info', `${name}: ${poster}`);
    }
    const records = readTextStore(site.folder).filter((r) => r.line.trim() !== '');
    const addresses = records.map((r) => r.fields[0]);
    assert.equal(new Set(addresses).size, addresses.length, `${name}: every record has its own address`);
    const posted = records.filter((r) => r.fields[1].startsWith('Genuine '));
    assert.deepEqual(posted.map((r) => r.fields[1]), ['Genuine 1', 'Genuine 2', 'Genuine 3'], name);
    let previous = newestBefore;
    for (const r of posted) {
      assert.ok(Number(r.fields[0]) > previous, `${name}: ${r.fields[1]} dated ${r.fields[0]} after ${previous}`);
      previous = Number(r.fields[0]);
    }

    // Approving the first genuine review changes its line and no other; deleting the second
    // removes its line and no other.
    const text = readFileSync(storeFile, 'latin1');
    const [first, second] = posted;
    await adminAction(admin, site.pageName, { admin: 'approve', msg: first.fields[0], token });
    const approved = recordLine([...first.fields.slice(0, 6), 'Approved'], '\n');
    assert.equal(readFileSync(storeFile, 'latin1'), text.replace(first.line, approved), `${name}: approve`);
    await adminAction(admin, site.pageName, { admin: 'delete', msg: second.fields[0], token });
    assert.equal(readFileSync(storeFile, 'latin1'), text.replace(first.line, approved).replace(second.line, ''), `${name}: delete`);
  }
  assert.deepEqual(site.errors(), []);
  await site.stop();
});
