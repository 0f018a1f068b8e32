// The store benchmark that scripts/bench.sh runs. Each measured request is paired with an anchor
// request on the same server, the two alternating (the order flips from pair to pair), and a row
// reports the median of the per-pair ratios: once for the time PHP spends on the request inside
// the server (taken by a prepended script, from its start to its shutdown) and once for the time
// the request takes through the server. The anchor of a page view is file_get_contents of the
// same store, that of a post an unlocked append, that of a MySQL page the same page over a table
// of 10 rows. PHP's opcode cache is on, as on a site.
import { appendFileSync, copyFileSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { HttpClient, cleanupAll, makeTempDir, startMariaDB, startPhp } from '../tests/site/lib/index.mjs';
import { adminLogin, mysqlSettings, readmeTables } from '../tests/site/lib/moderation.mjs';
import { publishPage } from '../tests/site/lib/publish.mjs';
import { publishSummary } from '../tests/site/lib/summary.mjs';
import { seedMySqlStore } from '../tests/site/page-support.mjs';

const ROUNDS = Number(process.env.VMX_BENCH_ROUNDS || 15);
const SIZES = (process.env.VMX_BENCH_SIZES || '1000,100000,1000000').split(',').map(Number);
const PER_PAGE = 10;
const PASSWORD = 'bench-admin-1';
const STORE = 'reviewsdb.php';
const S = '\x02';
const out = process.argv[2];
// file_update_protection 0: the pages were published a moment ago and are cached all the same.
const OPCACHE = { 'opcache.enable': '1', 'opcache.enable_cli': '1', 'opcache.file_update_protection': '0', memory_limit: '1024M' };

// About 230 bytes a record, as a store of real reviews; every twentieth one waits for approval.
const pendingAt = (i) => i % 20 === 3;
function recordText(i) {
  const comment = 'A fair tool that did what it promised, though the set-up took a while. '.repeat(2);
  return [1600000000 + i, `Reviewer ${i}`, `Review title ${i}`, comment, (i % 5) + 1, `10.0.${i % 250}.7`, pendingAt(i) ? 'Pending' : 'Approved'].join(S) + ' \n';
}

function writeStore(path, count) {
  writeFileSync(path, '<?php exit; ?>\n');
  for (let from = 0; from < count; from += 10000) {
    const parts = [];
    for (let i = from; i < Math.min(count, from + 10000); i++) parts.push(recordText(i));
    appendFileSync(path, parts.join(''));
  }
}

function lineCount(bytes) {
  let lines = 0;
  for (let at = bytes.indexOf(10); at !== -1; at = bytes.indexOf(10, at + 1)) lines++;
  return lines;
}

// Every request that PHP serves writes [script, ms in PHP, peak memory] to the log when it ends
// (a shutdown function runs after exit too).
function writeProbe(dir, log) {
  const file = join(dir, 'bench-probe.php');
  writeFileSync(
    file,
    `<?php
$vmx_bench_start = hrtime(true);
register_shutdown_function(function () use ($vmx_bench_start) {
   file_put_contents(${JSON.stringify(log)}, json_encode(array(basename($_SERVER['SCRIPT_NAME']), (hrtime(true) - $vmx_bench_start) / 1e6, memory_get_peak_usage())) . "\\n", FILE_APPEND);
});
`,
  );
  return file;
}

const ANCHORS = {
  'fgc.php': `<?php $text = file_get_contents('${STORE}'); echo strlen($text);\n`,
  'append.php': `<?php file_put_contents('append-copy.php', '1600000000${S}Name${S}Title${S}A comment${S}4${S}${S}Pending \\n', FILE_APPEND); echo 'ok';\n`,
};

/** A server with one PHP worker for `folder`; `timed(client, path, options)` runs one request. */
async function serve(folder, { socket } = {}) {
  for (const [name, code] of Object.entries(ANCHORS)) writeFileSync(join(folder, name), code);
  const { dir } = makeTempDir('vmx-bench-');
  const log = join(dir, 'requests.log');
  writeFileSync(log, '');
  const php = await startPhp({ docroot: folder, socket, ini: { ...OPCACHE, auto_prepend_file: writeProbe(dir, log) } });
  const logged = () => readFileSync(log, 'utf8').split('\n').filter(Boolean);
  async function timed(client, path, { form } = {}) {
    const seen = logged().length;
    const start = process.hrtime.bigint();
    const res = form ? await client.post(path, form) : await client.get(path);
    const server = Number(process.hrtime.bigint() - start) / 1e6;
    if (res.status >= 400) throw new Error(`${path}: HTTP ${res.status}`);
    const lines = logged();
    if (lines.length !== seen + 1) throw new Error(`${path}: ${lines.length - seen} requests logged, not one`);
    const [, inPhp, memory] = JSON.parse(lines[lines.length - 1]);
    return { server, inPhp, memory, res };
  }
  return { php, timed };
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

/** `rounds` pairs of the measured request and its anchor, alternating; medians of the ratios. */
async function paired(measured, anchor, rounds = ROUNDS) {
  await measured();
  await anchor();
  const pairs = [];
  for (let i = 0; i < rounds; i++) {
    let m;
    let a;
    if (i % 2 === 0) {
      m = await measured();
      a = await anchor();
    } else {
      a = await anchor();
      m = await measured();
    }
    pairs.push({ m, a });
  }
  const col = (f) => pairs.map(f);
  return {
    rounds,
    inPhp: median(col((p) => p.m.inPhp)),
    anchorInPhp: median(col((p) => p.a.inPhp)),
    ratioInPhp: median(col((p) => p.m.inPhp / p.a.inPhp)),
    server: median(col((p) => p.m.server)),
    anchorServer: median(col((p) => p.a.server)),
    ratioServer: median(col((p) => p.m.server / p.a.server)),
    memory: Math.max(...col((p) => p.m.memory)),
    anchorMemory: Math.max(...col((p) => p.a.memory)),
  };
}

async function textStore(count) {
  const page = publishPage({
    settings: { m_strAgreeText: '', m_nItemsPerPage: PER_PAGE, m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD, m_bAlwaysShowForm: false, m_nApprovalMethod: 0 },
  });
  // The rating summary's page counts the same store in the same folder.
  const summary = publishSummary({ m_strDatabaseFile: STORE, m_nDatabaseType: 0 });
  copyFileSync(join(summary.folder, 'index.php'), join(page.folder, 'index.php'));
  const store = join(page.folder, STORE);
  writeStore(store, count);
  copyFileSync(store, join(page.folder, 'append-copy.php'));
  const bytes = statSync(store).size;
  const { php, timed } = await serve(page.folder);
  const visitor = new HttpClient(`${php.url}/`);
  const admin = new HttpClient(`${php.url}/`);
  await adminLogin(admin, php, 'zurozev.php', PASSWORD);
  let visible = 0;
  for (let i = 0; i < count; i++) if (!pendingAt(i)) visible++;
  const lastEntry = Math.floor((visible - 1) / PER_PAGE) * PER_PAGE;
  const middleEntry = Math.floor(visible / 2 / PER_PAGE) * PER_PAGE;
  const fgc = () => timed(visitor, '/fgc.php');
  const rows = [];
  // The goal holds for large stores: beside reading a small file, the page's fixed work dominates.
  const row = async (name, measured, anchor, anchorName = 'file_get_contents', goal = count >= 100000 ? '1.5x' : '') =>
    rows.push({ name, anchorName, goal, ...(await paired(measured, anchor)) });
  // The pages must be the ones asked for: a page that failed would be timed as a short answer.
  const lastPage = await timed(visitor, `/zurozev.php?entry=${lastEntry}`);
  if (!lastPage.res.text.includes('<strong>Reviewer 0</strong>')) throw new Error('the last page does not list the first record');
  await row('page view, first page', () => timed(visitor, '/zurozev.php'), fgc);
  await row('page view, middle page', () => timed(visitor, `/zurozev.php?entry=${middleEntry}`), fgc);
  await row('page view, last page', () => timed(visitor, `/zurozev.php?entry=${lastEntry}`), fgc);
  await row('approval view', () => timed(admin, '/zurozev.php?display=for_approval'), fgc);
  await row('rating count (summary page)', () => timed(visitor, '/index.php'), fgc);
  const form = { form: 'demo', name: 'Ada', title: 'Bench', comment: 'A post of the benchmark.', rating: '4', submit: 'Submit' };
  await row('one post', () => timed(visitor, '/zurozev.php', { form }), () => timed(visitor, '/append.php'), 'unlocked append', '');
  // A post that failed (a check, a lock) would be timed as a mere redirect: every post must have
  // added its record.
  const stored = lineCount(readFileSync(store)) - 1;
  if (stored !== count + ROUNDS + 1) throw new Error(`the store holds ${stored} records after the posts, not ${count + ROUNDS + 1}`);
  await php.stop();
  return { count, bytes, rows };
}

async function mysqlTable(db, count, table) {
  await db.query(readmeTables(table));
  const records = Array.from({ length: count }, (_, i) => ({
    timestamp: 1600000000 + i * 60,
    name: `Reviewer ${i}`,
    title: `Review title ${i}`,
    comment: 'A fair tool that did what it promised. '.repeat(4),
    rating: (i % 5) + 1,
    ip: '',
    status: pendingAt(i) ? 'Pending' : 'Approved',
  }));
  for (let i = 0; i < records.length; i += 5000) await seedMySqlStore(db, records.slice(i, i + 5000), table);
  await db.query(`ANALYZE TABLE \`${table}\``);
  const page = publishPage({ settings: { m_strAgreeText: '', m_nItemsPerPage: PER_PAGE, m_bAlwaysShowForm: false, ...mysqlSettings(db, { m_strMySqlTable: table }) } });
  const summary = publishSummary(mysqlSettings(db, { m_strMySqlTable: table }));
  copyFileSync(join(summary.folder, 'index.php'), join(page.folder, 'index.php'));
  writeFileSync(join(page.folder, STORE), '');
  const { php, timed } = await serve(page.folder, { socket: db.socket });
  const visible = records.filter((r) => r.status !== 'Pending').length;
  return { php, timed, client: new HttpClient(`${php.url}/`), lastEntry: Math.floor((visible - 1) / PER_PAGE) * PER_PAGE, middleEntry: Math.floor(visible / 2 / PER_PAGE) * PER_PAGE };
}

async function mysqlRows() {
  const db = await startMariaDB();
  const small = await mysqlTable(db, 10, 'BENCH10');
  const large = await mysqlTable(db, 100000, 'BENCH100K');
  const anchor = () => small.timed(small.client, '/zurozev.php');
  const rows = [];
  for (const [name, path, goal] of [
    ['page view, first page', '/zurozev.php', '3x'],
    ['page view, middle page', `/zurozev.php?entry=${large.middleEntry}`, '10x'],
    ['page view, last page', `/zurozev.php?entry=${large.lastEntry}`, '3x'],
  ])
    rows.push({ name, anchorName: 'first page of 10 rows', goal, ...(await paired(() => large.timed(large.client, path), anchor)) });
  rows.push({
    name: 'rating count (summary page)',
    anchorName: 'count of 10 rows',
    goal: '',
    ...(await paired(() => large.timed(large.client, '/index.php'), () => small.timed(small.client, '/index.php'))),
  });
  await small.php.stop();
  await large.php.stop();
  return rows;
}

const ms = (x) => x.toFixed(1);
const mib = (x) => (x / 1048576).toFixed(1);
const header = [
  '| request | records | anchor | pairs | in PHP ms | anchor ms | ratio in PHP | server ms | anchor ms | ratio through server | peak MiB | anchor peak MiB | goal |',
  '|---|---|---|---|---|---|---|---|---|---|---|---|---|',
];
const tableRow = (r, records) =>
  `| ${r.name} | ${records} | ${r.anchorName} | ${r.rounds} | ${ms(r.inPhp)} | ${ms(r.anchorInPhp)} | ${r.ratioInPhp.toFixed(2)}x | ${ms(r.server)} | ${ms(r.anchorServer)} | ${r.ratioServer.toFixed(2)}x | ${mib(r.memory)} | ${mib(r.anchorMemory)} | ${r.goal} |`;

const lines = [];
try {
  lines.push(`## Text store (PHP's built-in server, one worker, opcache on; medians of ${ROUNDS} paired rounds)`, '');
  const stores = [];
  for (const count of SIZES) stores.push(await textStore(count));
  lines.push(`Store sizes: ${stores.map((s) => `${s.bytes.toLocaleString('en')} bytes (${s.count.toLocaleString('en')} records)`).join(', ')}.`, '');
  lines.push(...header);
  for (const s of stores) for (const r of s.rows) lines.push(tableRow(r, s.count.toLocaleString('en')));
  lines.push('', `## MySQL (the README's tables; medians of ${ROUNDS} paired rounds)`, '');
  lines.push(...header);
  for (const r of await mysqlRows()) lines.push(tableRow(r, '100,000'));
} finally {
  await cleanupAll();
}
const table = lines.join('\n') + '\n';
writeFileSync(out, table);
process.stdout.write(table);
