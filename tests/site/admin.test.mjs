// Administration of the published review page over real HTTP sessions, for the text store and
// the MySQL table: login, approve, delete, ban, delete-and-ban, logout, and every way a request
// that is not the administrator's is refused.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, cleanupAll, sqlString, startMariaDB, startPhp } from './lib/index.mjs';
import { publishPage } from './lib/publish.mjs';
import { redirectMessage, reviewForm, startPostSite } from './lib/post-site.mjs';
import {
  STORE_HEADER,
  adminAction,
  adminLogin,
  createReviewTables,
  mysqlSettings,
  recordLine,
  sessionId,
  sessionValues,
  tableRows,
} from './lib/moderation.mjs';

const PAGE = 'zurozev.php';
const PASSWORD = 'lumbrick';

const SEED = [
  ['1700000001', 'Ann', 'Great', 'Nice place', '5', '10.0.0.1', 'Pending'],
  ['1700000002', 'Bob', 'Okay', 'Fine', '3', '10.0.0.2', 'Approved'],
  ['1700000003', 'Cid', 'Bad', 'Meh', '1', '10.0.0.3', 'Pending'],
  ['1700000004', 'Dee', 'Hmm', 'So so', '2', '10.0.0.4', 'Approved'],
];

/**
 * The two stores behind one interface: seed(), snapshot() of every byte or row the page can
 * change, and the record key of a seeded record.
 */
function textStore(folder) {
  const file = join(folder, 'reviewsdb.php');
  const banFile = join(folder, 'BANNED_reviewsdb.php');
  const read = (f) => (existsSync(f) ? readFileSync(f, 'latin1') : null);
  return {
    settings: {},
    async seed() {
      writeFileSync(file, STORE_HEADER + SEED.map((r) => recordLine(r)).join(''), 'latin1');
      writeFileSync(banFile, STORE_HEADER, 'latin1');
    },
    async snapshot() {
      return { store: read(file), banned: read(banFile) };
    },
    key: (i) => SEED[i][0],
    // What the store holds after the record i was approved / deleted and these addresses banned.
    expected({ approved = [], deleted = [], banned = [] }) {
      const lines = SEED.map((r, i) => {
        if (deleted.includes(i)) return '';
        if (approved.includes(i)) return recordLine([...r.slice(0, 6), 'Approved'], '\n');
        return recordLine(r);
      });
      return { store: STORE_HEADER + lines.join(''), banned: STORE_HEADER + banned.map((ip) => `${ip}\n`).join('') };
    },
  };
}

function mysqlStore(db) {
  const table = 'ZUROZEV';
  const toRow = (r, i) => ({
    id: String(i + 1),
    timestamp: new Date(Number(r[0]) * 1000).toISOString().slice(0, 19).replace('T', ' '),
    name: r[1],
    title: r[2],
    comment: r[3],
    rating: r[4],
    ip: r[5],
    status: r[6],
  });
  return {
    settings: mysqlSettings(db),
    async seed() {
      await db.query(`DROP TABLE IF EXISTS \`${table}\`, \`${table}_BANNED\``);
      await createReviewTables(db, table);
      const values = SEED.map((r, i) => {
        const row = toRow(r, i);
        return `(${row.id}, ${sqlString(row.timestamp)}, ${[row.name, row.title, row.comment, row.rating, row.ip, row.status].map(sqlString).join(', ')})`;
      });
      await db.query(`INSERT INTO \`${table}\` (id, timestamp, name, title, comment, rating, ip, status) VALUES ${values.join(', ')}`);
    },
    async snapshot() {
      return { store: await tableRows(db, table), banned: await tableRows(db, `${table}_BANNED`) };
    },
    key: (i) => String(i + 1),
    expected({ approved = [], deleted = [], banned = [] }) {
      const rows = SEED.map(toRow)
        .filter((_, i) => !deleted.includes(i))
        .map((row) => (approved.includes(Number(row.id) - 1) ? { ...row, status: 'Approved' } : row));
      return { store: rows, banned: banned.map((ip) => ({ ip })) };
    },
  };
}

/** Asserts an action redirects to the bare page (no query) and ends there. */
function assertRedirect(res) {
  assert.equal(res.status, 302, res.text);
  assert.equal(res.location, PAGE);
}

let db;
before(async () => {
  db = await startMariaDB();
});
after(cleanupAll);

const STORES = [
  { name: 'text store', make: (folder) => textStore(folder) },
  { name: 'MySQL table', make: () => mysqlStore(db) },
];

for (const kind of STORES) {
  describe(`administration, ${kind.name}`, () => {
    let php;
    let store;
    let folder;

    before(async () => {
      ({ folder } = publishPage({ settings: kind.make('').settings }));
      store = kind.make(folder);
      php = await startPhp({ docroot: folder, socket: db.socket });
    });
    after(async () => php?.stop());

    test('the administrator approves, deletes, bans and deletes-and-bans', async () => {
      await store.seed();
      const admin = new HttpClient(php.url);
      const { response, token } = await adminLogin(admin, php, PAGE, PASSWORD);
      assert.equal(response.status, 200, php.log());
      assert.match(token, /^[0-9a-f]{32}$/);

      assertRedirect(await adminAction(admin, PAGE, { admin: 'approve', msg: store.key(0), token }));
      assert.deepEqual(await store.snapshot(), store.expected({ approved: [0] }));

      assertRedirect(await adminAction(admin, PAGE, { admin: 'delete', msg: store.key(1), token }));
      assert.deepEqual(await store.snapshot(), store.expected({ approved: [0], deleted: [1] }));

      // Banning an address twice lists it once; the record stays.
      for (let i = 0; i < 2; i++) {
        assertRedirect(await adminAction(admin, PAGE, { admin: 'ban', msg: store.key(2), ip: '10.0.0.3', token }));
      }
      assert.deepEqual(await store.snapshot(), store.expected({ approved: [0], deleted: [1], banned: ['10.0.0.3'] }));

      for (let i = 0; i < 2; i++) {
        assertRedirect(await adminAction(admin, PAGE, { admin: 'bandel', msg: store.key(3), ip: '10.0.0.4', token }));
      }
      const done = store.expected({ approved: [0], deleted: [1, 3], banned: ['10.0.0.3', '10.0.0.4'] });
      assert.deepEqual(await store.snapshot(), done);

      // Actions that address nothing, and bans of what is not an address, change nothing and
      // still redirect.
      for (const query of [
        { admin: 'approve', msg: '42' },
        { admin: 'delete', msg: '' },
        { admin: 'delete' },
        { admin: 'ban', ip: "' OR '1'='1" },
        { admin: 'ban', ip: '' },
        { admin: 'ban', ip: '10.0.0.300' },
        { admin: 'bandel', msg: '999', ip: '10.0.0.1\n10.0.0.2' },
      ]) {
        assertRedirect(await adminAction(admin, PAGE, { ...query, token }));
        assert.deepEqual(await store.snapshot(), done, JSON.stringify(query));
      }
    });

    test('login renews the session id; logout clears the login and redirects without the query', async () => {
      await store.seed();
      const before = await store.snapshot();
      const admin = new HttpClient(php.url);
      await admin.get(`/${PAGE}`);
      const visitorSession = sessionId(admin);
      const { token } = await adminLogin(admin, php, PAGE, PASSWORD);
      assert.notEqual(sessionId(admin), visitorSession);

      // Whoever kept the id from before the login holds no login (the old session is gone).
      const planted = new HttpClient(php.url);
      planted.jar.cookies.set('/\0PHPSESSID', { name: 'PHPSESSID', value: visitorSession, path: '/', expires: null });
      await adminAction(planted, PAGE, { admin: 'delete', msg: store.key(0), token });
      assert.deepEqual(await store.snapshot(), before);

      const loggedIn = sessionId(admin);
      const out = await adminAction(admin, PAGE, { admin: 'logout', msg: store.key(0), token });
      assertRedirect(out);
      assert.notEqual(sessionId(admin), loggedIn);
      assert.equal(sessionValues(php, sessionId(admin)).zurozev_admin, undefined);
      const res = await adminAction(admin, PAGE, { admin: 'delete', msg: store.key(0), token });
      assert.equal(res.status, 200);
      assert.deepEqual(await store.snapshot(), before);

      // A visitor who never logged in is sent to the page too.
      assertRedirect(await new HttpClient(php.url).get(`/${PAGE}?admin=logout&display=for_approval`));
    });

    test('no login, a wrong password or a missing token leave the store byte for byte', async () => {
      await store.seed();
      const before = await store.snapshot();
      const actions = (token) => [
        { admin: 'approve', msg: store.key(0), token },
        { admin: 'delete', msg: store.key(1), token },
        { admin: 'ban', ip: '10.0.0.9', token },
        { admin: 'bandel', msg: store.key(2), ip: '10.0.0.3', token },
      ];

      const admin = new HttpClient(php.url);
      const { token } = await adminLogin(admin, php, PAGE, PASSWORD);

      const visitor = new HttpClient(php.url);
      const wrong = new HttpClient(php.url);
      const wrongLogin = await adminLogin(wrong, php, PAGE, 'lumbrick ');
      assert.equal(wrongLogin.token, '');
      assert.equal(sessionValues(php, sessionId(wrong)).zurozev_admin, undefined);

      const attempts = [];
      for (const query of actions(token)) {
        attempts.push([visitor, query], [wrong, query]);
        // The administrator's own session without the token, with a wrong one, with an empty one.
        attempts.push([admin, { ...query, token: undefined }], [admin, { ...query, token: token.replace(/^./, (c) => (c === 'a' ? 'b' : 'a')) }]);
        attempts.push([admin, { ...query, token: '' }]);
      }
      for (const [client, query] of attempts) {
        const res = await adminAction(client, PAGE, query);
        assert.equal(res.status, 200, JSON.stringify(query));
        assert.equal(res.location, null);
      }
      // A wrong password posted along with an action is no login either.
      for (const query of actions(token)) {
        const params = new URLSearchParams(Object.entries(query));
        await wrong.post(`/${PAGE}?${params}`, { password: 'nope' });
        await admin.post(`/${PAGE}?${params}`, { password: 'nope' });
        await admin.post(`/${PAGE}?${params}`, [['password[]', PASSWORD]]);
      }
      assert.deepEqual(await store.snapshot(), before);
    });

    test('with IP banning off, ban and delete-and-ban do nothing', async () => {
      const { folder: other } = publishPage({
        settings: { ...store.settings, m_bIpBanning: 0, m_strScriptName: 'noban.php' },
        folder: folder + 'noban/',
      });
      const noBan = kind.make(other);
      await noBan.seed();
      const before = await noBan.snapshot();
      const admin = new HttpClient(php.url);
      const { token } = await adminLogin(admin, php, 'noban/noban.php', PASSWORD);
      for (const query of [
        { admin: 'ban', ip: '10.0.0.3', token },
        { admin: 'bandel', msg: noBan.key(3), ip: '10.0.0.4', token },
      ]) {
        const res = await adminAction(admin, 'noban/noban.php', query);
        assert.equal(res.location, null, JSON.stringify(query));
      }
      assert.deepEqual(await noBan.snapshot(), before);
      const res = await adminAction(admin, 'noban/noban.php', { admin: 'delete', msg: noBan.key(1), token });
      assert.equal(res.location, 'noban.php');
      assert.deepEqual((await noBan.snapshot()).store, noBan.expected({ deleted: [1] }).store);
    });

    test('an empty password setting lets nobody in', async () => {
      const { folder: other } = publishPage({
        settings: { ...store.settings, m_strAdminPassword: '', m_strScriptName: 'open.php' },
        folder: folder + 'open/',
      });
      assert.ok(existsSync(join(other, 'open.php')));
      const openStore = kind.make(other);
      await openStore.seed();
      const before = await openStore.snapshot();
      const client = new HttpClient(php.url);
      await client.get('/open/open.php');
      for (const password of ['', 'd41d8cd98f00b204e9800998ecf8427e']) {
        await client.post('/open/open.php', { password });
        assert.equal(sessionValues(php, sessionId(client)).zurozev_admin, undefined);
        assert.equal(sessionValues(php, sessionId(client)).zurozev_token, undefined);
      }
      await client.get(`/open/open.php?admin=delete&msg=${openStore.key(0)}&token=`);
      assert.deepEqual(await openStore.snapshot(), before);
    });
  });
}

describe('a page in a folder that PHP cannot write', () => {
  test('the CAPTCHA still works; a post and a ban say they failed, and the log says why', async () => {
    // On nginx PHP runs as an unprivileged user, so a folder it may not write (as an upload often
    // leaves it) is real; php -S runs as root here, whom no folder stops.
    const site = await startPostSite({ settings: { m_nCaptchaType: 1, m_bIpBanning: true }, server: 'nginx' });
    try {
      chmodSync(site.folder, 0o555);
      const visitor = site.client();
      const form = await visitor.get(site.pageName);
      assert.equal(form.status, 200);
      assert.match(form.text, /<img src="data:image\/png;base64,/, 'the picture needs no file');
      const code = site.drawnCodes().at(-1).code;
      const posted = await visitor.post(site.pageName, reviewForm({ captcha_code: code }));
      assert.deepEqual(redirectMessage(posted), { kind: 'error', text: 'Sorry, your review could not be saved. Please try again later.' });
      assert.match(site.php.errors(), /zurozev\.php: cannot add a review to reviewsdb\.php in \/\S+: .*Permission denied/);

      const admin = site.client();
      const { token } = await adminLogin(admin, site.php, site.pageName, PASSWORD);
      assert.match(token, /^[0-9a-f]{32}$/);
      for (const action of ['ban', 'bandel']) {
        const res = await adminAction(admin, site.pageName, { admin: action, msg: '1', ip: '10.0.0.9', token });
        assert.deepEqual(redirectMessage(res), { kind: 'error', text: 'The address could not be banned: the ban list cannot be written.' }, action);
      }
      const page = await admin.get(`${site.pageName}?error=${encodeURIComponent('The address could not be banned: the ban list cannot be written.')}`);
      assert.ok(page.text.includes('The address could not be banned: the ban list cannot be written.'), 'the administrator reads it');
      assert.match(site.php.errors(), /zurozev\.php: cannot open the ban list BANNED_reviewsdb\.php in \/\S+ for writing: .*Permission denied/);
      assert.deepEqual(site.errors(), []);
    } finally {
      chmodSync(site.folder, 0o777);
      await site.stop();
    }
  });
});
