// Posting a review to the generated page on both stores: what one valid post stores and where it
// redirects, posts that store nothing, a table of hostile and odd input, the ban list, and
// non-ASCII text on pages in other encodings.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, startMariaDB } from './lib/index.mjs';
import { readTableStore, readTextStore, redirectMessage, reviewForm, startPostSite } from './lib/post-site.mjs';
import { createReviewTables, mysqlSettings } from './lib/moderation.mjs';

const SUCCESS = 'Your post was succesful, thank you!';
const APPROVAL =
  'Your post was succesful, thank you! However, all posts must be approved by the Administrator before going public. Thank you for your patience!';
const BANNED = 'Sorry, this IP address is banned!';
const MAX_LENGTH = 20;

let db;

// Both store forms behind one interface: settings for the page, reset, and the records as
// [timestamp, name, title, comment, rating, ip, status] texts (bytes as latin1 for the file).
const stores = [
  {
    name: 'text file',
    settings: () => ({}),
    reset: async (site) => {
      writeFileSync(join(site.folder, 'reviewsdb.php'), '<?php exit; ?>\n');
      rmSync(join(site.folder, 'BANNED_reviewsdb.php'), { force: true });
    },
    records: async (site) => readTextStore(site.folder).map((r) => r.fields),
    ban: async (site, ip) => writeFileSync(join(site.folder, 'BANNED_reviewsdb.php'), `<?php exit; ?>\n${ip}\n`),
  },
  {
    name: 'MySQL table',
    settings: () => mysqlSettings(db),
    reset: async () => {
      await db.query('DROP TABLE IF EXISTS ZUROZEV, ZUROZEV_BANNED');
      await createReviewTables(db);
    },
    records: async () => (await readTableStore(db)).map((r) => r.fields.map(String)),
    ban: async (_site, ip) => db.query(`INSERT INTO ZUROZEV_BANNED (ip) VALUES ('${ip}')`),
  },
];

async function post(site, form, options) {
  return site.client().post(site.pageName, form, options);
}

function assertRedirect(res, kind, text, site) {
  assert.equal(res.status, 302, `no redirect (status ${res.status}): ${res.text.slice(0, 300)}`);
  assert.deepEqual(redirectMessage(res), { kind, text });
  assert.ok(res.location.startsWith(`${site.pageName}?${kind}=`), res.location);
}

describe('posting a review', () => {
  before(async () => {
    db = await startMariaDB();
  });
  after(cleanupAll);

  for (const store of stores) {
    describe(`to the ${store.name}`, () => {
      let site;
      let pending;

      before(async () => {
        site = await startPostSite({ db, settings: { ...store.settings(), m_nMaxMessageLength: MAX_LENGTH } });
        pending = await startPostSite({ db, settings: { ...store.settings(), m_nApprovalMethod: 0 } });
      });

      test('a valid post stores exactly one record and redirects with the success message', async () => {
        await store.reset(site);
        const before = Math.floor(Date.now() / 1000);
        const res = await post(site, reviewForm());
        const afterPost = Math.floor(Date.now() / 1000);
        assertRedirect(res, 'info', SUCCESS, site);
        const records = await store.records(site);
        assert.equal(records.length, 1);
        const [timestamp, ...fields] = records[0];
        assert.deepEqual(fields, ['Ada', 'Fine tool', 'Works well.', '4', '127.0.0.1', 'Approved']);
        assert.ok(Number(timestamp) >= before - 1 && Number(timestamp) <= afterPost + 1, `timestamp ${timestamp}`);
        if (store.name === 'text file') {
          const [record] = readTextStore(site.folder);
          assert.equal(record.line, [timestamp, ...fields].join('\x02') + ' \n');
        }
        assert.deepEqual(site.errors(), []);
      });

      test('with approval by the administrator the post waits as Pending', async () => {
        await store.reset(pending);
        const res = await post(pending, reviewForm());
        assertRedirect(res, 'info', APPROVAL, pending);
        const records = await store.records(pending);
        assert.equal(records.length, 1);
        assert.equal(records[0][6], 'Pending');
        // A visitor does not see it.
        const page = await pending.client().get(pending.pageName);
        assert.ok(!page.text.includes('Fine tool'));
        assert.deepEqual(pending.errors(), []);
      });

      test('a post without name or comment stores nothing and still gets the message', async () => {
        await store.reset(site);
        for (const fields of [{ name: '' }, { comment: '' }, { name: '   ' }, { comment: ' \r\n ' }, { name: '\n' }, { name: '<b></b>' }]) {
          const res = await post(site, reviewForm(fields));
          assertRedirect(res, 'info', SUCCESS, site);
        }
        assert.deepEqual(await store.records(site), []);
        assert.deepEqual(site.errors(), []);
      });

      // Each case posts the form with `form` (an object or [name, value] pairs) and expects the
      // stored [name, title, comment, rating], or null when nothing may be stored.
      const cases = [
        { what: 'the separator byte in every field', form: { name: 'Ad\x02a', title: 'T\x02', comment: 'x\x02y' }, stored: ['Ad a', 'T', 'x y', '4'] },
        { what: 'line feeds and carriage returns in name and title', form: { name: 'Ada\nLovelace', title: 'One\r\nTwo\rThree' }, stored: ['Ada Lovelace', 'One  Two Three', 'Works well.', '4'] },
        { what: 'other control characters in name and title', form: { name: 'A\x01d\x1Fa\x7F', title: '\tTab' }, stored: ['A d a', 'Tab', 'Works well.', '4'] },
        { what: 'line ends in the comment', form: { comment: 'one\r\ntwo\nthree' }, stored: ['Ada', 'Fine tool', 'one<br>two<br>three', '4'] },
        { what: 'markup and quotes', form: { name: '<script>alert(1)</script>Bob', title: '"Best" & \'only\'', comment: '<b>bold</b> <i>"x"</i>' },
          stored: ['alert(1)Bob', '&quot;Best&quot; &amp; &#039;only&#039;', 'bold &quot;x&quot;', '4'] },
        { what: 'backslashes the visitor typed', form: { name: "O\\'Neil", title: 'a\\\\b', comment: 'C:\\temp\\n' }, stored: ['O\\&#039;Neil', 'a\\\\b', 'C:\\temp\\n', '4'] },
        { what: 'no rating chosen', form: { rating: undefined }, stored: ['Ada', 'Fine tool', 'Works well.', '1'] },
        { what: 'rating 0', form: { rating: '0' }, stored: ['Ada', 'Fine tool', 'Works well.', '1'] },
        { what: 'rating 6', form: { rating: '6' }, stored: ['Ada', 'Fine tool', 'Works well.', '5'] },
        { what: 'rating "3x"', form: { rating: '3x' }, stored: ['Ada', 'Fine tool', 'Works well.', '3'] },
        { what: 'rating -2', form: { rating: '-2' }, stored: ['Ada', 'Fine tool', 'Works well.', '1'] },
        { what: 'rating posted as an array', form: [...Object.entries(reviewForm({ rating: undefined })).filter(([, v]) => v !== undefined), ['rating[]', '4']],
          stored: ['Ada', 'Fine tool', 'Works well.', '1'] },
        { what: 'title posted as an array', form: [...Object.entries(reviewForm({ title: undefined })).filter(([, v]) => v !== undefined), ['title[x]', 'T']],
          stored: ['Ada', '', 'Works well.', '4'] },
        { what: 'name posted as an array', form: [...Object.entries(reviewForm({ name: undefined })).filter(([, v]) => v !== undefined), ['name[]', 'Ada']], stored: null },
        { what: 'comment posted as an array', form: [...Object.entries(reviewForm({ comment: undefined })).filter(([, v]) => v !== undefined), ['comment[][]', 'x']], stored: null },
        { what: 'a comment cut before a two-byte character', form: { comment: `${'a'.repeat(MAX_LENGTH - 1)}é and more` }, stored: ['Ada', 'Fine tool', `${'a'.repeat(MAX_LENGTH - 1)}é`, '4'] },
        { what: 'a comment cut before a four-byte character', form: { comment: `${'a'.repeat(MAX_LENGTH - 1)}😀x` }, stored: ['Ada', 'Fine tool', `${'a'.repeat(MAX_LENGTH - 1)}😀`, '4'] },
        { what: 'a comment of seven and a half million characters', form: { comment: 'a'.repeat(7_500_000) }, stored: ['Ada', 'Fine tool', 'a'.repeat(MAX_LENGTH), '4'] },
        { what: 'a comment cut at an ampersand', form: { comment: `${'b'.repeat(MAX_LENGTH - 1)}&c` }, stored: ['Ada', 'Fine tool', `${'b'.repeat(MAX_LENGTH - 1)}&amp;`, '4'] },
        { what: 'a comment cut after a line feed', form: { comment: `${'c'.repeat(MAX_LENGTH - 2)}\nde` }, stored: ['Ada', 'Fine tool', `${'c'.repeat(MAX_LENGTH - 2)}<br>d`, '4'] },
        { what: 'a comment whose markup is removed before the cut', form: { comment: `<em>${'d'.repeat(MAX_LENGTH)}</em>` }, stored: ['Ada', 'Fine tool', 'd'.repeat(MAX_LENGTH), '4'] },
        { what: 'a name of six million characters and a title of one million', form: { name: 'n'.repeat(6_000_000), title: 't'.repeat(1_000_000) },
          stored: ['n'.repeat(50), 't'.repeat(50), 'Works well.', '4'] },
        { what: 'name and title cut to 50 characters, not bytes', form: { name: 'é'.repeat(60), title: `${'a'.repeat(49)}😀tail` },
          stored: ['é'.repeat(50), `${'a'.repeat(49)}😀`, 'Works well.', '4'] },
        { what: 'name and title cut before they are escaped, after blanks and markup go', form: { name: '&'.repeat(60), title: `  <b>${'x'.repeat(50)}</b>y` },
          stored: ['&amp;'.repeat(50), 'x'.repeat(50), 'Works well.', '4'] },
        { what: 'invalid UTF-8', form: null, body: 'form=demo&name=Ad%FFa&title=ok&comment=x%C3&rating=2', stored: ['Ad\uFFFDa', 'ok', 'x\uFFFD', '2'] },
      ];

      for (const c of cases) {
        test(`bad input: ${c.what}`, async () => {
          await store.reset(site);
          let form = c.form;
          if (form && !Array.isArray(form)) {
            form = Object.entries(reviewForm(form)).filter(([, v]) => v !== undefined);
          }
          const res = c.body
            ? await site.client().request(site.pageName, {
                method: 'POST',
                body: c.body,
                headers: { 'content-type': 'application/x-www-form-urlencoded' },
              })
            : await post(site, form);
          assertRedirect(res, 'info', SUCCESS, site);
          const records = await store.records(site);
          if (c.stored === null) {
            assert.deepEqual(records, []);
          } else {
            assert.equal(records.length, 1);
            const fields = records[0];
            assert.equal(fields.length, 7);
            // The file holds bytes: compare them with the UTF-8 bytes of the expected texts.
            const expected = store.name === 'text file' ? c.stored.map((s) => Buffer.from(s, 'utf8').toString('latin1')) : c.stored;
            assert.deepEqual(fields.slice(1, 5), expected);
            assert.equal(fields[6], 'Approved');
            if (store.name === 'text file') {
              const [record] = readTextStore(site.folder);
              assert.equal(record.ending, 'blank and line feed');
              assert.equal(record.line.indexOf('\n'), record.line.length - 1);
            }
          }
          assert.deepEqual(site.errors(), []);
        });
      }

      test('after ten posts of 6 MB names the list, the form and the administrator view still work', async () => {
        await store.reset(site);
        for (let i = 0; i < 10; i++) {
          assertRedirect(await post(site, reviewForm({ name: `${i}${'n'.repeat(6_000_000)}` })), 'info', SUCCESS, site);
        }
        const names = (await store.records(site)).map((r) => r[1]);
        assert.deepEqual(names, Array.from({ length: 10 }, (_, i) => `${i}${'n'.repeat(49)}`));
        const visitor = site.client();
        const list = await visitor.get(site.pageName);
        assert.equal(list.status, 200);
        assert.ok(list.text.includes(`9${'n'.repeat(49)}`), 'the newest review is listed');
        assert.ok(list.text.includes('</html>'), 'the page is whole');
        const form = await visitor.get(`${site.pageName}?showform`);
        assert.match(form.text, /id="post-review"/);
        const admin = site.client();
        const login = await admin.post(site.pageName, { password: 'lumbrick', submit: 'Login' });
        assert.equal(login.status, 200);
        assert.ok(login.text.includes(`0${'n'.repeat(49)}`), 'the administrator sees the reviews to clean up');
        assert.deepEqual(site.errors(), []);
      });

      test('a form posted without the form marker is not handled', async () => {
        await store.reset(site);
        for (const marker of [undefined, 'other', ['demo']]) {
          const form = Object.entries(reviewForm({ form: undefined })).filter(([, v]) => v !== undefined);
          if (typeof marker === 'string') form.push(['form', marker]);
          if (Array.isArray(marker)) form.push(['form[]', marker[0]]);
          const res = await post(site, form);
          assert.equal(res.status, 200);
        }
        assert.deepEqual(await store.records(site), []);
        assert.deepEqual(site.errors(), []);
      });

      test('a banned address gets the banned message and stores nothing', async () => {
        await store.reset(site);
        await store.ban(site, '127.0.0.1');
        const res = await post(site, reviewForm());
        assertRedirect(res, 'error', BANNED, site);
        assert.deepEqual(await store.records(site), []);
        // Another address in the list bans only itself.
        await store.reset(site);
        await store.ban(site, '10.1.2.3');
        assertRedirect(await post(site, reviewForm()), 'info', SUCCESS, site);
        assert.equal((await store.records(site)).length, 1);
        assert.deepEqual(site.errors(), []);
      });
    });
  }

  test('with IP banning off the address is not stored and no ban list is read', async () => {
    const site = await startPostSite({ settings: { m_bIpBanning: false } });
    writeFileSync(join(site.folder, 'BANNED_reviewsdb.php'), '127.0.0.1\n');
    assertRedirect(await post(site, reviewForm()), 'info', SUCCESS, site);
    const records = readTextStore(site.folder);
    assert.equal(records.length, 1);
    assert.equal(records[0].fields[5], '');
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });

  test('a reviews file that cannot be written gets a clear error, not the success message', async () => {
    const site = await startPostSite({ settings: { m_bEmailNotify: true } });
    // A folder where the file should be: no process, root included, can append to it.
    rmSync(join(site.folder, 'reviewsdb.php'), { force: true });
    mkdirSync(join(site.folder, 'reviewsdb.php'));
    const res = await post(site, reviewForm());
    assertRedirect(res, 'error', 'Sorry, your review could not be saved. Please try again later.', site);
    assert.equal(site.php.mails().length, 0, 'no notification for a review that was not stored');
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });

  test('without a rating field every post is rated 5', async () => {
    const site = await startPostSite({ settings: { m_strRatingLabel: '' } });
    assertRedirect(await post(site, reviewForm({ rating: '2' })), 'info', SUCCESS, site);
    assert.equal(readTextStore(site.folder)[0].fields[4], '5');
    await site.stop();
  });

  test('non-ASCII text on an ISO-8859-1 page is stored in that encoding and cut by bytes', async () => {
    const site = await startPostSite({ settings: { m_strCharset: 'ISO-8859-1', m_nMaxMessageLength: 12 } });
    // What a browser posts from that page: the form's own encoding, percent-encoded.
    const res = await site.client().request(site.pageName, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: 'form=demo&name=M%FCller&title=%C0%20la%20carte&comment=Caf%E9%20%26%20cr%E8me%20br%FBl%E9e&rating=5',
    });
    assertRedirect(res, 'info', SUCCESS, site);
    const [record] = readTextStore(site.folder);
    // The file is read as latin1, so these texts stand for their ISO-8859-1 bytes.
    assert.deepEqual(record.fields.slice(1, 5), ['Müller', 'À la carte', 'Café &amp; crème', '5']);
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });

  test('non-ASCII text on an ISO-8859-1 page reaches the MySQL table as the same characters', async () => {
    const site = await startPostSite({ db, settings: { ...mysqlSettings(db), m_strCharset: 'ISO-8859-1' } });
    await stores[1].reset(site);
    const res = await site.client().request(site.pageName, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: 'form=demo&name=M%FCller&title=%C0%20la%20carte&comment=Caf%E9%20cr%E8me&rating=5',
    });
    assertRedirect(res, 'info', SUCCESS, site);
    const records = await stores[1].records(site);
    assert.deepEqual(records.map((r) => r.slice(1, 5)), [['Müller', 'À la carte', 'Café crème', '5']]);
    // And the page shows them back in its own encoding.
    const page = await site.client().get(site.pageName);
    assert.ok(page.bytes.includes(Buffer.from('M\xFCller', 'latin1')), 'the list shows the name in ISO-8859-1');
    // The response itself names that encoding, or browsers would read the bytes as UTF-8.
    assert.equal(page.headers.get('content-type'), 'text/html; charset=iso-8859-1');
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });

  test('Japanese text posted to an ISO-2022-JP page is stored so that it decodes to what was typed', async () => {
    const site = await startPostSite({ settings: { m_strCharset: 'ISO-2022-JP', m_nMaxMessageLength: 5 } });
    // The JIS bytes of Greek, Cyrillic and "※" hold "&", "'" and '"'; the escape sequences
    // hold a control character: none of them may be escaped or blanked inside a character.
    const typed = { name: '山田 αβ', title: 'Жизнь ※ "x" & <y>', comment: '素晴らしい店です' };
    const jis = (text) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'ISO-2022-JP'], { input: text });
    const encode = (bytes) => [...bytes].map((b) => `%${b.toString(16).padStart(2, '0')}`).join('');
    const body = Object.entries({ form: 'demo', ...typed, rating: '4' })
      .map(([k, v]) => `${k}=${encode(typeof v === 'string' && /[^\x00-\x7f]/.test(v) ? jis(v) : Buffer.from(v))}`)
      .join('&');
    const res = await site.client().request(site.pageName, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body,
    });
    assertRedirect(res, 'info', SUCCESS, site);
    const [record] = readTextStore(site.folder);
    const decode = (latin1) => new TextDecoder('iso-2022-jp', { fatal: true }).decode(Buffer.from(latin1, 'latin1'));
    assert.deepEqual(record.fields.slice(1, 4).map(decode), ['山田 αβ', 'Жизнь ※ &quot;x&quot; &amp;', '素晴らしい']);
    // Each field ends back in ASCII, so no shift state leaks into the next field or line.
    for (const field of record.fields.slice(1, 4)) {
      const last = field.lastIndexOf('\x1b');
      assert.ok(last >= 0 && field.startsWith('\x1b(B', last), JSON.stringify(field));
    }
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });

  // A browser sends "&#N;" for a character that the page's charset lacks: the cut of name and
  // title to 50 characters counts it as one (hex ones too) and never cuts inside one; a bare
  // "&#" without its ";" is no reference. The escaping then turns each "&" into "&amp;".
  test('the cut of name and title counts a character reference as one character', async () => {
    const latin1 = (text) => Buffer.from(text, 'latin1');
    const sjis = Buffer.from([0x95, 0x5c]); // "表", whose second byte is a backslash
    const jis = (text) => execFileSync('iconv', ['-f', 'UTF-8', '-t', 'ISO-2022-JP'], { input: text });
    const cases = [
      { charset: 'ISO-8859-1', name: latin1(`${'a'.repeat(47)}\xe9&#321;&#x141;zz`), title: latin1(`${'b'.repeat(49)}&#12354;x`),
        stored: [latin1(`${'a'.repeat(47)}\xe9&amp;#321;&amp;#x141;`), latin1(`${'b'.repeat(49)}&amp;#12354;`)] },
      { charset: 'windows-1252', name: latin1(`${'&#128512;'.repeat(49)}\x80tail`), title: latin1(`${'c'.repeat(49)}&#12`),
        stored: [latin1(`${'&amp;#128512;'.repeat(49)}\x80`), latin1(`${'c'.repeat(49)}&amp;`)] },
      { charset: 'SHIFT_JIS', name: Buffer.concat([...Array(10).fill(sjis), latin1('&#128512;'.repeat(40)), latin1('x')]),
        title: Buffer.concat([latin1('&#X1F600;'.repeat(49)), sjis, sjis]),
        stored: [Buffer.concat([...Array(10).fill(sjis), latin1('&amp;#128512;'.repeat(40))]), Buffer.concat([latin1('&amp;#X1F600;'.repeat(49)), sjis])] },
      { charset: 'ISO-2022-JP', name: Buffer.concat([jis('山田'), latin1(`${'&#128512;'.repeat(48)}x`)]), title: latin1(`${'d'.repeat(45)}&#99999999;&#1;`),
        stored: [Buffer.concat([jis('山田'), latin1('&amp;#128512;'.repeat(48))]), latin1(`${'d'.repeat(45)}&amp;#999`)] },
    ];
    const encode = (bytes) => [...bytes].map((b) => `%${b.toString(16).padStart(2, '0')}`).join('');
    for (const c of cases) {
      const site = await startPostSite({ settings: { m_strCharset: c.charset } });
      const res = await site.client().request(site.pageName, {
        method: 'POST',
        headers: { 'content-type': 'application/x-www-form-urlencoded' },
        body: `form=demo&name=${encode(c.name)}&title=${encode(c.title)}&comment=ok&rating=3`,
      });
      assertRedirect(res, 'info', SUCCESS, site);
      const [record] = readTextStore(site.folder);
      assert.deepEqual(record.fields.slice(1, 3), c.stored.map((b) => b.toString('latin1')), c.charset);
      assert.deepEqual(site.errors(), []);
      await site.stop();
    }
  });

  test('the session cookie is HttpOnly and SameSite=Lax; a cookie no session could have logs nothing', async () => {
    const site = await startPostSite({ ini: { display_errors: '1' } });
    const page = await site.client().get(site.pageName);
    assert.match(page.headers.get('set-cookie'), /^PHPSESSID=[A-Za-z0-9,-]+; path=\/; HttpOnly; SameSite=Lax$/);
    for (const cookie of ['PHPSESSID=bad!value', `PHPSESSID=${'a'.repeat(300)}`, 'PHPSESSID[]=x', 'PHPSESSID=%00']) {
      const res = await site.client().request(site.pageName, { headers: { cookie } });
      assert.equal(res.status, 200, cookie);
      assert.match(res.headers.get('set-cookie') ?? '', /^PHPSESSID=[A-Za-z0-9,-]+;/, `${cookie}: a new session`);
      assert.equal(res.text.includes('Warning'), false, cookie);
    }
    assert.deepEqual(site.errors(), []);
    assert.equal(site.php.errors(), '', 'nothing in the server log');
    await site.stop();
  });

  test('an error is logged for the site owner and never shown to the visitor, even where the server shows errors', async () => {
    // Sessions that cannot be stored: session_start warns on every request.
    const site = await startPostSite({ ini: { display_errors: '1', 'session.save_path': '/nonexistent/sessions' } });
    const page = await site.client().get(site.pageName);
    assert.equal(page.status, 200);
    assert.equal(/warning|nonexistent/i.test(page.text), false, page.text.slice(0, 300));
    assert.match(site.php.errors(), /session_start\(\).*nonexistent/);
    await site.stop();
  });

  test('a comment on a Shift_JIS page is cut by whole characters', async () => {
    const site = await startPostSite({ settings: { m_strCharset: 'SHIFT_JIS', m_nMaxMessageLength: 4 } });
    // "表本語です" in Shift_JIS; the second byte of "表" is 0x5C, the byte of a backslash.
    const sjis = Buffer.from([0x95, 0x5c, 0x96, 0x7b, 0x8c, 0xea, 0x82, 0xc5, 0x82, 0xb7]);
    const encode = (bytes) => [...bytes].map((b) => `%${b.toString(16).padStart(2, '0')}`).join('');
    const res = await site.client().request(site.pageName, {
      method: 'POST',
      headers: { 'content-type': 'application/x-www-form-urlencoded' },
      body: `form=demo&name=${encode(sjis.subarray(0, 4))}&comment=${encode(Buffer.concat([Buffer.from('a'), sjis]))}&rating=3`,
    });
    assertRedirect(res, 'info', SUCCESS, site);
    const [record] = readTextStore(site.folder);
    assert.equal(record.fields[3], Buffer.concat([Buffer.from('a'), sjis.subarray(0, 6)]).toString('latin1'));
    assert.deepEqual(site.errors(), []);
    await site.stop();
  });
});
