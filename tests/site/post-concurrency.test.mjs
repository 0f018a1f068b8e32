// Many visitors posting at the same moment to the text store: PHP's server runs several workers,
// and every post must land as one whole line with a timestamp of its own.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { cleanupAll } from './lib/index.mjs';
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
