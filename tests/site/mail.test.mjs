// The notification mail of a stored review through each mail engine: PHP's mail function, and
// the mail library's mail, qmail, sendmail and SMTP transports (SMTP with AUTH over STARTTLS and
// implicit TLS), with and without the message; a failing SMTP server stores the review and shows
// the visitor neither the server's text nor a secret.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, freePort, makeTempDir, parseMails, writeMailCapture } from './lib/index.mjs';
import { startSmtpServer, makeTestCertificate } from './lib/post-smtp.mjs';
import { readTextStore, redirectMessage, reviewForm, startPostSite } from './lib/post-site.mjs';

const SUCCESS = 'Your post was succesful, thank you!';
const MAIL = {
  m_bEmailNotify: true,
  m_strMailTo: 'owner@example.test',
  m_strMailFrom: 'site@example.test',
  m_strMailSubject: 'New review at the "Corner" shop',
  m_strMailBody: 'Someone has left a review!',
};
// Escaped for the store, and given back as typed in the mail; the link stays plain text there.
const COMMENT = 'I "like" it & it\'s <b>fine</b>\nsee http://example.test/page';
const MAILED_COMMENT = 'I "like" it & it\'s fine\nsee http://example.test/page';
const SMTP_USER = 'notifier';
const SMTP_PASSWORD = "pa$$'wd\\9";

async function postReview(site, fields = {}) {
  const res = await site.client().post(site.pageName, reviewForm({ comment: COMMENT, ...fields }));
  return res;
}

function assertStoredAndRedirected(res, site, count = 1) {
  assert.equal(res.status, 302, `no redirect (status ${res.status}): ${res.text.slice(0, 300)}`);
  assert.deepEqual(redirectMessage(res), { kind: 'info', text: SUCCESS });
  assert.equal(readTextStore(site.folder).length, count);
}

/** A captured mail in the form parseMails gives; `data` is a whole message as received. */
const parseMessage = (data) => parseMails(`smtp\n${data}`)[0];

// What every library mail carries, whatever its transport.
function assertLibraryMail(mail, { withMessage }) {
  assert.equal(mail.headers.from, '"site@example.test" <site@example.test>');
  assert.equal(mail.headers.to, 'owner@example.test');
  assert.equal(mail.headers['reply-to'], 'site@example.test');
  assert.equal(mail.headers.subject, MAIL.m_strMailSubject);
  assert.equal(mail.headers['content-type'], 'text/plain; charset=utf-8');
  const body = mail.body.replace(/\r\n/g, '\n').replace(/\n+$/, '');
  assert.equal(body, withMessage ? `${MAIL.m_strMailBody}\n${MAILED_COMMENT}` : MAIL.m_strMailBody);
}

describe('notification mail', () => {
  after(cleanupAll);

  describe("PHP's mail function (engine 0)", () => {
    for (const withMessage of [false, true]) {
      test(`one mail with the headers of the settings, ${withMessage ? 'with' : 'without'} the message`, async () => {
        const site = await startPostSite({ settings: { ...MAIL, m_bIncludeMessage: withMessage } });
        assertStoredAndRedirected(await postReview(site), site);
        const mails = site.php.mails();
        assert.equal(mails.length, 1);
        const [mail] = mails;
        assert.equal(mail.headers.to, 'owner@example.test');
        assert.equal(mail.headers.subject, MAIL.m_strMailSubject);
        assert.equal(mail.headers.from, 'Zurozev Post Notifier <owner@example.test>');
        assert.equal(mail.headers['reply-to'], 'site@example.test');
        assert.equal(mail.headers['mime-version'], '1.0');
        assert.equal(mail.headers['content-type'], 'text/plain; charset=utf-8');
        assert.equal(mail.headers['content-transfer-encoding'], '8bit');
        assert.match(mail.headers['x-mailer'], /^PHP v8\.\d+\.\d+/);
        const body = mail.body.replace(/\r\n/g, '\n').replace(/\n+$/, '');
        assert.equal(body, withMessage ? `${MAIL.m_strMailBody}\n${MAILED_COMMENT}` : MAIL.m_strMailBody);
        // The stored comment keeps its escaping and its anchor.
        assert.match(readTextStore(site.folder)[0].fields[3], /^I &quot;like&quot; it &amp; it&#039;s fine<br>see <a href="http:\/\/example.test\/page" target="_blank">/);
        assert.deepEqual(site.errors(), []);
        await site.stop();
      });
    }

    test('no mail for a post that stores nothing, nor with notification off', async () => {
      const site = await startPostSite({ settings: MAIL });
      const res = await postReview(site, { name: '' });
      assert.equal(res.status, 302);
      assert.equal(site.php.mails().length, 0);
      await site.stop();
      const quiet = await startPostSite({ settings: { ...MAIL, m_bEmailNotify: false } });
      assertStoredAndRedirected(await postReview(quiet), quiet);
      assert.equal(quiet.php.mails().length, 0);
      await quiet.stop();
    });

    test('the mail names the page charset: ISO-8859-1 bytes are declared as such', async () => {
      const site = await startPostSite({ settings: { ...MAIL, m_bIncludeMessage: true, m_strCharset: 'ISO-8859-1' } });
      const res = await site.client().request(site.pageName, {
        method: 'POST',
        headers: { 'content-type': 'application/x-www-form-urlencoded' },
        body: 'form=demo&name=Zo%EB&comment=Tr%E8s%20bien&rating=5',
      });
      assertStoredAndRedirected(res, site);
      const raw = readFileSync(site.php.mailFile);
      const [mail] = parseMails(raw.toString('latin1'));
      assert.equal(mail.headers['content-type'], 'text/plain; charset=iso-8859-1');
      assert.ok(mail.body.includes('Très bien'), mail.body);
      await site.stop();
    });
  });

  describe('the mail library', () => {
    for (const withMessage of [false, true]) {
      test(`engine 1 (mail) sends one mail through PHP's mail, ${withMessage ? 'with' : 'without'} the message`, async () => {
        const site = await startPostSite({ settings: { ...MAIL, m_nMailEngine: 1, m_bIncludeMessage: withMessage } });
        assertStoredAndRedirected(await postReview(site), site);
        const mails = site.php.mails();
        assert.equal(mails.length, 1);
        assertLibraryMail(mails[0], { withMessage });
        assert.deepEqual(site.errors(), []);
        await site.stop();
      });
    }

    for (const withMessage of [false, true]) {
      const what = withMessage ? 'with' : 'without';
      test(`engine 2 (qmail) hands the mail to the qmail program, ${what} the message`, async () => {
        // The library takes the configured program for qmail only when its path names qmail.
        const { dir } = makeTempDir('vmx-qmail-');
        const mailFile = join(dir, 'qmail.txt');
        const program = writeMailCapture(dir, mailFile);
        const site = await startPostSite({ settings: { ...MAIL, m_nMailEngine: 2, m_bIncludeMessage: withMessage }, ini: { sendmail_path: program } });
        assertStoredAndRedirected(await postReview(site), site);
        const mails = existsSync(mailFile) ? parseMails(readFileSync(mailFile, 'utf8')) : [];
        assert.equal(mails.length, 1, site.php.log());
        // The envelope sender is the sender setting (the page sets sendmail_from to it).
        assert.equal(mails[0].args, '-fsite@example.test');
        assertLibraryMail(mails[0], { withMessage });
        await site.stop();
      });

      test(`engine 3 (sendmail) hands the mail to the sendmail program, ${what} the message`, async () => {
        const site = await startPostSite({ settings: { ...MAIL, m_nMailEngine: 3, m_bIncludeMessage: withMessage } });
        assertStoredAndRedirected(await postReview(site), site);
        const mails = site.php.mails();
        assert.equal(mails.length, 1);
        assert.equal(mails[0].args, '-oi -fsite@example.test -t');
        assertLibraryMail(mails[0], { withMessage });
        await site.stop();
      });
    }
  });

  describe('engine 4 (SMTP)', () => {
    let certificate;
    before(() => {
      certificate = makeTestCertificate();
    });

    const smtpSettings = (server, extra = {}) => ({
      ...MAIL,
      m_nMailEngine: 4,
      m_strSmtpHost: server.host,
      m_strSmtpPort: String(server.port),
      ...extra,
    });
    const trustTestCertificate = () => ({ 'openssl.cafile': certificate.certFile });

    const variants = [
      { what: 'plain, no authentication, without the message', tls: 'none', user: null, extra: { m_bSmtpAuth: false, m_nSmtpEncryption: 0 }, secure: false, withMessage: false },
      { what: 'plain, no authentication', tls: 'none', user: null, extra: { m_bSmtpAuth: false, m_nSmtpEncryption: 0 }, secure: false },
      { what: 'STARTTLS ("tls") with AUTH', tls: 'starttls', user: SMTP_USER, extra: { m_bSmtpAuth: true, m_nSmtpEncryption: 2 }, secure: true },
      { what: 'implicit TLS ("ssl") with AUTH', tls: 'implicit', user: SMTP_USER, extra: { m_bSmtpAuth: true, m_nSmtpEncryption: 1 }, secure: true },
    ];

    for (const v of variants) {
      test(`${v.what}: one mail reaches the server`, async () => {
        const server = await startSmtpServer({ tls: v.tls, user: v.user, password: SMTP_PASSWORD, certificate });
        const site = await startPostSite({
          settings: smtpSettings(server, { ...v.extra, m_strSmtpUser: SMTP_USER, m_strSmtpPassword: SMTP_PASSWORD, m_bIncludeMessage: v.withMessage ?? true }),
          ini: trustTestCertificate(),
        });
        assertStoredAndRedirected(await postReview(site), site);
        assert.equal(server.messages.length, 1, site.php.log());
        const [message] = server.messages;
        assert.equal(message.secure, v.secure);
        assert.equal(message.user, v.user);
        assert.deepEqual(message.to, ['owner@example.test']);
        assertLibraryMail(parseMessage(message.data), { withMessage: v.withMessage ?? true });
        if (v.user) assert.deepEqual(server.authAttempts, [{ user: SMTP_USER, password: SMTP_PASSWORD, ok: true }]);
        assert.deepEqual(site.errors(), []);
        await site.stop();
        await server.stop();
      });
    }

    test('every address of the recipient list gets the mail; empty parts are skipped', async () => {
      const server = await startSmtpServer();
      const site = await startPostSite({ settings: smtpSettings(server, { m_strMailTo: 'owner@example.test, ,second@example.test,' }) });
      assertStoredAndRedirected(await postReview(site), site);
      assert.equal(server.messages.length, 1);
      assert.deepEqual(server.messages[0].to, ['owner@example.test', 'second@example.test']);
      await site.stop();
      await server.stop();
    });

    const failures = [
      { what: 'a wrong password', start: () => startSmtpServer({ tls: 'starttls', user: SMTP_USER, password: 'the-right-one', certificate }) },
      { what: 'no server listening', start: async () => ({ host: '127.0.0.1', port: await freePort(), messages: [], stop: async () => {} }) },
    ];
    for (const f of failures) {
      test(`${f.what}: the review is stored and the visitor sees no server text or secret`, async () => {
        const server = await f.start();
        const site = await startPostSite({
          settings: smtpSettings(server, { m_bSmtpAuth: true, m_nSmtpEncryption: 2, m_strSmtpUser: SMTP_USER, m_strSmtpPassword: SMTP_PASSWORD }),
          ini: trustTestCertificate(),
        });
        const res = await postReview(site);
        assert.equal(readTextStore(site.folder).length, 1, 'the review is kept');
        assert.equal(server.messages.length, 0);
        assert.equal(res.text.trim(), 'PHPMailer error: the notification mail could not be sent.');
        for (const secret of [SMTP_PASSWORD, SMTP_USER, 'Invalid username', '535', String(server.port), 'SMTP']) {
          assert.ok(!res.text.includes(secret), `the page shows "${secret}"`);
        }
        // The site owner finds the library's reason in the server's error log.
        assert.match(site.php.log(), /PHPMailer error: SMTP/);
        await site.stop();
        await server.stop();
      });
    }
  });
});
