// The store benchmark that scripts/bench.sh runs: serves published pages with PHP's built-in
// server and times requests side by side with plain PHP scripts that read or append to the same
// store. Medians of several runs; the anchor requests run interleaved with the measured ones.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanupAll, makeTempDir, startMariaDB, startPhp, HttpClient } from '../tests/site/lib/index.mjs';
import { adminLogin, mysqlSettings } from '../tests/site/lib/moderation.mjs';
import { publishPage } from '../tests/site/lib/publish.mjs';
import { publishSummary } from '../tests/site/lib/summary.mjs';
import { seedMySqlStore } from '../tests/site/page-support.mjs';

const RUNS = 9;
const PER_PAGE = 10;
const PASSWORD = 'bench-admin-1';
const STORE = 'reviewsdb.php';
const S = '\x02';
const out = process.argv[2];

// About 230 bytes a record, as a store of real reviews.
function storeText(count) {
  const parts = ['<?php exit; ?>\n'];
  const comment = 'A fair tool that did what it promised, though the set-up took a while. '.repeat(2);
  for (let i = 0; i < count; i++)
    parts.push([1600000000 + i, `Reviewer ${i}`, `Review title ${i}`, comment, (i % 5) + 1, `10.0.${i % 250}.7`, i % 20 === 3 ? 'Pending' : 'Approved'].join(S) + ' \n');
  return parts.join('');
}

// Writes the peak memory of each request into `log` (a shutdown function also runs after exit).
function memoryProbe(dir, log) {
  const file = join(dir, 'peak-memory.php');
  writeFileSync(file, `<?php register_shutdown_function(function () { file_put_contents(${JSON.stringify(log)}, basename($_SERVER['SCRIPT_NAME']) . ' ' . memory_get_peak_usage() . "\\n", FILE_APPEND); });\n`);
  return file;
}

const anchors = {
  'fgc.php': `<?php $text = file_get_contents('${STORE}'); echo strlen($text);\n`,
  'append.php': `<?php file_put_contents('append-copy.php', '1600000000${S}Name${S}Title${S}A comment${S}4${S}${S}Pending \\n', FILE_APPEND); echo 'ok';\n`,
};

async function serve(folder, text, { socket } = {}) {
  writeFileSync(join(folder, STORE), text);
  writeFileSync(join(folder, 'append-copy.php'), text);
  for (const [name, code] of Object.entries(anchors)) writeFileSync(join(folder, name), code);
  const { dir } = makeTempDir('vmx-bench-');
  const log = join(dir, 'memory.log');
  const php = await startPhp({ docroot: folder, socket, ini: { auto_prepend_file: memoryProbe(dir, log), memory_limit: '512M' } });
  return { php, log };
}

async function timeOnce(request) {
  const start = process.hrtime.bigint();
  const res = await request();
  if (res.status >= 400) throw new Error(`HTTP ${res.status}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** Medians of the measured request and its anchor, run alternately. */
async function sideBySide(measured, anchor) {
  const a = [];
  const b = [];
  await measured();
  await anchor();
  for (let i = 0; i < RUNS; i++) {
    a.push(await timeOnce(measured));
    b.push(await timeOnce(anchor));
  }
  return { ms: median(a), anchor: median(b), ratio: median(a) / median(b) };
}

async function textStore(count) {
  const text = storeText(count);
  const page = publishPage({
    settings: { m_strAgreeText: '', m_nItemsPerPage: PER_PAGE, m_bShowAdminLogin: true, m_strAdminPassword: PASSWORD, m_bAlwaysShowForm: false, m_nApprovalMethod: 0 },
  });
  const { php, log } = await serve(page.folder, text);
  const client = new HttpClient(`${php.url}/`);
  const admin = new HttpClient(`${php.url}/`);
  await adminLogin(admin, php, 'zurozev.php', PASSWORD);
  const fgc = () => client.get('/fgc.php');
  const visible = text.split('\n').filter((l) => l.includes(S) && !l.includes(`${S}Pending `)).length;
  const lastEntry = Math.floor((visible - 1) / PER_PAGE) * PER_PAGE;
  const middleEntry = Math.floor(visible / 2 / PER_PAGE) * PER_PAGE;
  const rows = {
    'page view, first page': await sideBySide(() => client.get('/zurozev.php'), fgc),
    'page view, middle page': await sideBySide(() => client.get(`/zurozev.php?entry=${middleEntry}`), fgc),
    'page view, last page': await sideBySide(() => client.get(`/zurozev.php?entry=${lastEntry}`), fgc),
    'approval view': await sideBySide(() => admin.get('/zurozev.php?display=for_approval'), fgc),
  };
  const summary = publishSummary({ m_strDatabaseFile: STORE, m_nDatabaseType: 0 });
  const served = await serve(summary.folder, text);
  const sclient = new HttpClient(`${served.php.url}/`);
  rows['rating count (summary page)'] = await sideBySide(() => sclient.get('/index.php'), () => sclient.get('/fgc.php'));
  const form = { form: 'demo', name: 'Ada', title: 'Bench', comment: 'A post of the benchmark.', rating: '4', submit: 'Submit' };
  rows['one post'] = await sideBySide(() => client.post('/zurozev.php', form), () => client.get('/append.php'));
  rows['one post'].anchorName = 'unlocked append';
  const memory = {};
  for (const file of [log, served.log]) {
    for (const line of readFileSync(file, 'utf8').split('\n').filter(Boolean)) {
      const [script, bytes] = line.split(' ');
      memory[script] = Math.max(memory[script] ?? 0, Number(bytes));
    }
  }
  await php.stop();
  await served.php.stop();
  return { bytes: text.length, rows, memory };
}

async function mysqlView(db, count, table) {
  await db.query(README_TABLES(table));
  const records = Array.from({ length: count }, (_, i) => ({
    timestamp: 1600000000 + i * 60,
    name: `Reviewer ${i}`,
    title: `Review title ${i}`,
    comment: 'A fair tool that did what it promised. '.repeat(4),
    rating: (i % 5) + 1,
    ip: '',
    status: i % 20 === 3 ? 'Pending' : 'Approved',
  }));
  for (let i = 0; i < records.length; i += 5000) await seedMySqlStore(db, records.slice(i, i + 5000), table);
  await db.query(`ANALYZE TABLE \`${table}\``);
  const page = publishPage({ settings: { m_strAgreeText: '', m_nItemsPerPage: PER_PAGE, m_bAlwaysShowForm: false, ...mysqlSettings(db, { m_strMySqlTable: table }) } });
  writeFileSync(join(page.folder, STORE), '');
  const { php } = await serve(page.folder, '', { socket: db.socket });
  const client = new HttpClient(`${php.url}/`);
  const times = [];
  await client.get('/zurozev.php');
  for (let i = 0; i < RUNS; i++) times.push(await timeOnce(() => client.get('/zurozev.php')));
  const summary = publishSummary({
    m_nDatabaseType: 1,
    m_strMySqlServer: 'localhost',
    m_strMySqlUser: db.user,
    m_strMySqlPassword: db.password,
    m_strMySqlDatabase: db.database,
    m_strMySqlTable: table,
  });
  const served = await serve(summary.folder, '', { socket: db.socket });
  const sclient = new HttpClient(`${served.php.url}/`);
  const counts = [];
  await sclient.get('/index.php');
  for (let i = 0; i < RUNS; i++) counts.push(await timeOnce(() => sclient.get('/index.php')));
  await php.stop();
  await served.php.stop();
  return { page: median(times), count: median(counts) };
}

// The README's tables for the site owner, with the name of the benchmark's table.
function README_TABLES(table) {
  return README_SQL.replaceAll('ZUROZEV', table);
}
const README_SQL = readReadmeSql();

function readReadmeSql() {
  const readme = readFileSync(new URL('../README.md', import.meta.url), 'utf8');
  const m = readme.match(/<!-- mysql-tables -->\s*```sql\n([\s\S]*?)```/);
  if (!m) throw new Error('README has no MySQL table statements');
  return m[1];
}

const fmt = (x) => x.toFixed(1);
const lines = [];
try {
  const small = await textStore(1000);
  const large = await textStore(100000);
  lines.push(`## Text store (PHP's built-in server, medians of ${RUNS} requests)`, '');
  lines.push(`Store sizes: ${small.bytes} bytes (1,000 records), ${large.bytes} bytes (100,000 records).`, '');
  lines.push('| request | records | ms | anchor | anchor ms | ratio | limit |', '|---|---|---|---|---|---|---|');
  for (const [size, result] of [[1000, small], [100000, large]])
    for (const [name, r] of Object.entries(result.rows))
      lines.push(`| ${name} | ${size} | ${fmt(r.ms)} | ${r.anchorName ?? 'file_get_contents'} | ${fmt(r.anchor)} | ${r.ratio.toFixed(2)}x | ${size === 100000 ? '2x' : ''} |`);
  lines.push('', '| growth 1,000 -> 100,000 | page view | file_get_contents |', '|---|---|---|');
  for (const name of ['page view, first page', 'page view, last page', 'approval view', 'rating count (summary page)'])
    lines.push(`| ${name} | ${(large.rows[name].ms / small.rows[name].ms).toFixed(1)}x | ${(large.rows[name].anchor / small.rows[name].anchor).toFixed(1)}x |`);
  lines.push('', '| peak memory (100,000 records) | MiB | limit |', '|---|---|---|');
  for (const [script, bytes] of Object.entries(large.memory)) lines.push(`| ${script} | ${(bytes / 1048576).toFixed(2)} | ${script === 'fgc.php' || script === 'append.php' ? '' : '8'} |`);
  const db = await startMariaDB();
  const ten = await mysqlView(db, 10, 'BENCH10');
  const many = await mysqlView(db, 100000, 'BENCH100K');
  lines.push('', '## MySQL (the README\'s tables)', '', '| request | 10 rows ms | 100,000 rows ms | ratio | limit |', '|---|---|---|---|---|');
  lines.push(`| page view, first page | ${fmt(ten.page)} | ${fmt(many.page)} | ${(many.page / ten.page).toFixed(2)}x | 3x |`);
  lines.push(`| rating count (summary page) | ${fmt(ten.count)} | ${fmt(many.count)} | ${(many.count / ten.count).toFixed(2)}x | |`);
} finally {
  await cleanupAll();
}
const table = lines.join('\n') + '\n';
writeFileSync(out, table);
process.stdout.write(table);
