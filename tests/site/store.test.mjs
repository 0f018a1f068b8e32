// The review store on the web server: the files the page creates and never serves as text,
// unique record addresses, request values that never reach SQL as they stand, the MySQL error
// text, and moderation by parallel requests that keeps every record whole.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, cleanupAll, sqlString, startMariaDB, startPhp } from './lib/index.mjs';
import { publishPage } from './lib/publish.mjs';
import {
  SEP,
  STORE_HEADER,
  adminAction,
  adminLogin,
  createReviewTables,
  mysqlSettings,
  recordLine,
  runWithPage,
  tableRows,
} from './lib/moderation.mjs';

const PAGE = 'zurozev.php';

let db;
before(async () => {
  db = await startMariaDB();
});
after(cleanupAll);

describe('text store', () => {
  let php;
  let folder;
  const storeFile = () => join(folder, 'reviewsdb.php');

  before(async () => {
    ({ folder } = publishPage());
    php = await startPhp({ docroot: folder, workers: 4 });
  });
  after(async () => php?.stop());

  test('the page creates its files with a first line that keeps them from being served', async () => {
    const visitor = new HttpClient(php.url);
    assert.equal((await visitor.get(`/${PAGE}`)).status, 200);
    assert.equal(readFileSync(storeFile(), 'latin1'), STORE_HEADER);

    const append = await runWithPage(
      folder,
      PAGE,
      `store_append(array('1700000100', 'Secret Name', 'Title', 'Comment', '4', '192.0.2.7', 'Approved'));`,
    );
    assert.equal(append.status, 0, append.stderr);
    const { token } = await adminLogin(visitor, php, PAGE, 'lumbrick');
    await adminAction(visitor, PAGE, { admin: 'ban', ip: '192.0.2.7', token });
    assert.equal(readFileSync(join(folder, 'BANNED_reviewsdb.php'), 'latin1'), `${STORE_HEADER}192.0.2.7\n`);

    // A rewrite's copy that a crash left behind has the store's name, a tail and ".php": it is
    // run, not shown, on either server.
    const leftover = 'reviewsdb.php.0123456789abcdef.tmp.php';
    writeFileSync(join(folder, leftover), readFileSync(storeFile()));
    for (const file of ['reviewsdb.php', 'BANNED_reviewsdb.php', leftover]) {
      const res = await new HttpClient(php.url).get(`/${file}`);
      assert.equal(res.status, 200, file);
      assert.doesNotMatch(res.text, /Secret Name|192\.0\.2\.7|Comment/, file);
    }
    rmSync(join(folder, leftover));
    // The page's own reading skips the first line.
    const read = await runWithPage(folder, PAGE, 'echo json_encode(array(store_lines(), is_banned("192.0.2.7")));');
    assert.deepEqual(JSON.parse(read.stdout), [[recordLine(['1700000100', 'Secret Name', 'Title', 'Comment', '4', '192.0.2.7', 'Approved'])], true]);
  });

  test('a store written before the first line existed reads as before', async () => {
    const lines = [
      recordLine(['1600000000', 'Old', 'T', 'C', '5', '', 'Approved']),
      recordLine(['1600000001', 'Older', 'T', 'C', '4', '', 'Approved'], '\n'),
    ];
    writeFileSync(storeFile(), lines.join(''), 'latin1');
    const read = await runWithPage(folder, PAGE, 'echo json_encode(store_lines());');
    assert.deepEqual(JSON.parse(read.stdout), lines);
    assert.equal(readFileSync(storeFile(), 'latin1'), lines.join(''), 'reading changes nothing');
  });

  test('each appended record gets its own timestamp and stays on one line', async () => {
    writeFileSync(storeFile(), STORE_HEADER + recordLine(['1700000200', 'A', 'T', 'C', '5', '', 'Approved']), 'latin1');
    const run = await runWithPage(
      folder,
      PAGE,
      `$t = array();
       $t[] = store_append(array('1700000200', "Line\\nbreak", "Car\\rriage", 'C', '3', '', 'Pending'));
       $t[] = store_append(array('1700000200', 'B', 'T', 'C', '3', '', 'Pending'));
       $t[] = store_append(array('1700000100', 'Earlier', 'T', 'C', '3', '', 'Pending'));
       $t[] = store_append(array('1700000100', 'Again', 'T', 'C', '3', '', 'Pending'));
       echo json_encode($t);`,
    );
    // A clock behind the newest record still gives an address after it.
    assert.deepEqual(JSON.parse(run.stdout), ['1700000201', '1700000202', '1700000203', '1700000204'], run.stderr);
    const lines = readFileSync(storeFile(), 'latin1').split('\n').slice(1, -1);
    assert.equal(lines.length, 5);
    for (const line of lines) assert.equal(line.split(SEP).length, 7, line);
    assert.equal(lines[1].split(SEP)[1], 'Line break');
    assert.equal(lines[1].split(SEP)[2], 'Car riage');
  });

  test('a post compares timestamps with the last records, also past a long last line', async () => {
    const many = Array.from({ length: 2000 }, (_, i) => recordLine([String(1700001000 + i), `R${i}`, 'T', 'C', '4', '', 'Approved'])).join('');
    const cases = [
      // [store after the header, timestamp posted, timestamp stored]
      [many, '1700002999', '1700003000'],
      [many, '1700002998', '1700003000'],
      [many, '1700005000', '1700005000'],
      [many + recordLine(['1700004000', 'Long', 'T', 'x'.repeat(300000), '4', '', 'Approved']), '1700004000', '1700004001'],
      [many + ['1700004000', 'Unfinished', 'T', 'y'.repeat(200000), '4', '', 'Approved'].join(SEP), '1700004000', '1700004001'],
    ];
    for (const [records, posted, stored] of cases) {
      writeFileSync(storeFile(), STORE_HEADER + records, 'latin1');
      const run = await runWithPage(folder, PAGE, `echo store_append(array('${posted}', 'New', 'T', 'C', '3', '', 'Pending'));`);
      assert.equal(run.stdout, stored, run.stderr);
      const text = readFileSync(storeFile(), 'latin1');
      assert.ok(text.endsWith(`\n${[stored, 'New', 'T', 'C', '3', '', 'Pending'].join(SEP)} \n`), text.slice(-80));
    }
  });

  test('an approval writes in place only where the line keeps its length and cannot tear', async () => {
    const rec = (ts, status, end = ' \n', comment = 'C') => [ts, 'N', 'T', comment, '4', '', status].join(SEP) + end;
    // The approved record's "Pending \n" starts at byte 508 and so spans two sectors.
    const head = STORE_HEADER + rec('1700000001', 'Approved');
    const straddling = head + rec('1700000002', 'Pending', ' \n', 'x'.repeat(508 - head.length - rec('1700000002', 'Pending', ' \n', '').length + 9));
    assert.equal(straddling.length, 517);
    const long = Array.from({ length: 3000 }, (_, i) => rec(String(1700100000 + i), 'Pending', ' \n', `comment ${'y'.repeat(i % 90)}`)).join('');
    const cases = [
      // [store, key, written in place]
      [STORE_HEADER + rec('1700000001', 'Approved') + rec('1700000002', 'Pending') + rec('1700000003', 'Pending'), '1700000002', true],
      [STORE_HEADER + long, '1700102500', true],
      [straddling, '1700000002', false],
      [STORE_HEADER + ' ' + rec('1700000002', 'Pending'), '1700000002', false],
      [STORE_HEADER + rec('1700000002', 'Pending', '\r\n') + rec('1700000003', 'Pending'), '1700000002', false],
      [STORE_HEADER + rec('1700000002', 'Approved') + rec('1700000002', 'Pending'), '1700000002', false],
      [STORE_HEADER + [1700000002, 'N', 'T', 'C', '4', '', 'Pending', 'extra'].join(SEP) + ' \n', '1700000002', false],
    ];
    for (const [text, key, inPlace] of cases) {
      writeFileSync(storeFile(), text, 'latin1');
      const before = statSync(storeFile()).ino;
      const run = await runWithPage(folder, PAGE, `store_approve('${key}');`);
      assert.equal(run.stderr, '');
      // What approving means, whichever way it is written: the first line of that key, trimmed,
      // split and padded to seven fields, with the status "Approved" and a bare line feed.
      const lines = text.split(/(?<=\n)/);
      const at = lines.findIndex((l) => !l.startsWith('<?php') && l.replace(/^[ \t\n\r\0\x0B]+|[ \t\n\r\0\x0B]+$/g, '').split(SEP)[0] === key);
      const fields = lines[at].replace(/^[ \t\n\r\0\x0B]+|[ \t\n\r\0\x0B]+$/g, '').split(SEP);
      while (fields.length < 7) fields.push('');
      fields[6] = 'Approved';
      lines[at] = fields.join(SEP) + '\n';
      assert.equal(readFileSync(storeFile(), 'latin1'), lines.join(''), key);
      assert.equal(statSync(storeFile()).ino === before, inPlace, `${key}: written in place`);
    }
  });

  test('parallel approvals, deletions and appends keep every record whole', async () => {
    const count = 300;
    const records = Array.from({ length: count }, (_, i) => [
      String(1700001000 + i),
      `Name ${i}`,
      `Title ${i}`,
      `Comment ${i} `.repeat(1 + (i % 7)),
      String(1 + (i % 5)),
      `10.1.${i >> 8}.${i & 255}`,
      'Pending',
    ]);
    writeFileSync(storeFile(), STORE_HEADER + records.map((r) => recordLine(r)).join(''), 'latin1');
    const admin = new HttpClient(php.url);
    const { token } = await adminLogin(admin, php, PAGE, 'lumbrick');

    // i % 3: 0 approve, 1 delete, 2 left alone; appends from other processes at the same time.
    const requests = [];
    for (let i = 0; i < count; i++) {
      if (i % 3 === 0) requests.push(() => adminAction(admin, PAGE, { admin: 'approve', msg: records[i][0], token }));
      if (i % 3 === 1) requests.push(() => adminAction(admin, PAGE, { admin: 'delete', msg: records[i][0], token }));
    }
    const appends = 24;
    for (let k = 0; k < appends; k++) {
      requests.push(() =>
        runWithPage(folder, PAGE, `echo store_append(array('1800000000', 'Late ${k}', 'T', 'C', '5', '', 'Pending'));`),
      );
    }
    // Interleave the kinds and keep a number of requests in flight.
    const order = requests.map((r, i) => [(i * 7919) % requests.length, r]).sort((a, b) => a[0] - b[0]).map(([, r]) => r);
    let next = 0;
    const results = [];
    await Promise.all(
      Array.from({ length: 8 }, async () => {
        while (next < order.length) results.push(await order[next++]());
      }),
    );
    for (const r of results) {
      if ('location' in r) assert.equal(r.location, PAGE);
      else assert.equal(r.status, 0, r.stderr);
    }

    const text = readFileSync(storeFile(), 'latin1');
    assert.ok(text.startsWith(STORE_HEADER));
    assert.ok(text.endsWith('\n'));
    const lines = text.slice(STORE_HEADER.length).split('\n').slice(0, -1).map((l) => `${l}\n`);
    const late = lines.filter((l) => l.includes(`${SEP}Late `));
    const kept = lines.filter((l) => !l.includes(`${SEP}Late `));
    const expected = records
      .map((r, i) => (i % 3 === 1 ? null : i % 3 === 0 ? recordLine([...r.slice(0, 6), 'Approved'], '\n') : recordLine(r)))
      .filter(Boolean);
    assert.deepEqual(kept, expected);
    assert.equal(late.length, appends);
    const stamps = late.map((l) => l.split(SEP)[0]);
    assert.equal(new Set(stamps).size, appends, 'every appended record has its own timestamp');
    for (const l of late) assert.equal(l.split(SEP).length, 7);
  });
});

describe('MySQL table', () => {
  let php;
  let folder;

  before(async () => {
    ({ folder } = publishPage({ settings: mysqlSettings(db) }));
    php = await startPhp({ docroot: folder, socket: db.socket, workers: 4 });
  });
  after(async () => php?.stop());

  async function seed(count) {
    await db.query('DROP TABLE IF EXISTS ZUROZEV, ZUROZEV_BANNED, x');
    await createReviewTables(db);
    await db.query('CREATE TABLE x (n INT)');
    const values = Array.from(
      { length: count },
      (_, i) => `(${i + 1}, '2024-01-01 00:00:00', ${sqlString(`Name ${i}`)}, 'T', 'C', '5', ${sqlString(`10.2.0.${i % 250}`)}, 'Pending')`,
    );
    await db.query(`INSERT INTO ZUROZEV (id, timestamp, name, title, comment, rating, ip, status) VALUES ${values.join(', ')}`);
  }

  const snapshot = async () => ({
    rows: await tableRows(db, 'ZUROZEV'),
    banned: await tableRows(db, 'ZUROZEV_BANNED'),
    tables: (await db.query('SHOW TABLES')).map((r) => Object.values(r)[0]).sort(),
  });

  test('request values never reach SQL as they stand', async () => {
    await seed(5);
    const before = await snapshot();
    const admin = new HttpClient(php.url);
    const { token } = await adminLogin(admin, php, PAGE, 'lumbrick');
    const attacks = [
      { admin: 'approve', msg: '1 OR 1=1' },
      { admin: 'delete', msg: '1 OR 1=1' },
      { admin: 'delete', msg: '2; DROP TABLE x' },
      { admin: 'delete', msg: '-1' },
      { admin: 'delete', msg: '0x01' },
      { admin: 'ban', ip: "' OR '1'='1" },
      { admin: 'ban', ip: "1.2.3.4'); DROP TABLE x; --" },
      { admin: 'bandel', msg: '3 OR 1=1', ip: "' OR '1'='1" },
    ];
    for (const query of attacks) {
      const res = await adminAction(admin, PAGE, { ...query, token });
      assert.equal(res.location, PAGE, `${JSON.stringify(query)}: ${res.text}`);
    }
    for (const entry of ['0;DROP TABLE x', "1' OR '1'='1", '-5']) {
      await new HttpClient(php.url).get(`/${PAGE}?entry=${encodeURIComponent(entry)}`);
      await admin.get(`/${PAGE}?entry=${encodeURIComponent(entry)}&display=for_approval`);
    }
    assert.deepEqual(await snapshot(), before);
  });

  test('a wrong database password shows the MySQL error text', async () => {
    await seed(2);
    const { folder: broken } = publishPage({
      settings: mysqlSettings(db, { m_strMySqlPassword: 'wrong-password', m_strScriptName: 'broken.php' }),
      folder: join(folder, 'broken/'),
    });
    assert.ok(broken);
    const admin = new HttpClient(php.url);
    const { token } = await adminLogin(admin, php, 'broken/broken.php', 'lumbrick');
    const res = await adminAction(admin, 'broken/broken.php', { admin: 'approve', msg: '1', token });
    assert.equal(res.status, 200);
    assert.match(res.text, /^MYSQL ERROR: .*Access denied/s);
    const list = await new HttpClient(php.url).get('/broken/broken.php');
    assert.match(list.text, /MYSQL ERROR: .*Access denied/s);
    assert.deepEqual((await tableRows(db, 'ZUROZEV')).map((r) => r.status), ['Pending', 'Pending']);
  });

  test('parallel approvals and deletions keep every row', async () => {
    const count = 300;
    await seed(count);
    const admin = new HttpClient(php.url);
    const { token } = await adminLogin(admin, php, PAGE, 'lumbrick');
    const ids = Array.from({ length: count }, (_, i) => i + 1);
    let next = 0;
    await Promise.all(
      Array.from({ length: 8 }, async () => {
        while (next < ids.length) {
          const id = ids[next++];
          if (id % 3 === 0) continue;
          const res = await adminAction(admin, PAGE, { admin: id % 3 === 1 ? 'approve' : 'delete', msg: String(id), token });
          assert.equal(res.location, PAGE, res.text);
        }
      }),
    );
    const rows = await tableRows(db, 'ZUROZEV');
    assert.deepEqual(
      rows.map((r) => [Number(r.id), r.name, r.status]),
      ids.filter((id) => id % 3 !== 2).map((id) => [id, `Name ${id - 1}`, id % 3 === 1 ? 'Approved' : 'Pending']),
    );
  });
});
