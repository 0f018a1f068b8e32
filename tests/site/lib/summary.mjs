// A published page with a review object and a rating summary: vmxhost publishes a project whose
// summary object has the settings a test gives.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { runHost } from './host.mjs';
import { reviewArchive } from './publish.mjs';

// The summary's settings archive, item by item ([kind, default]); `settings` overrides by name.
const ARCHIVE_ITEMS = [
  ['version', 'int', 101],
  ['m_nID', 'int', 0],
  ['m_strDatabaseFile', 'text', ''],
  ['m_nDatabaseType', 'int', 0],
  ['m_strMySqlDatabase', 'text', ''],
  ['m_strMySqlPassword', 'text', ''],
  ['m_strMySqlServer', 'text', ''],
  ['m_strMySqlUser', 'text', ''],
  ['m_crIcon', 'int', 0xececec],
  ['m_crIconActive', 'int', 0x33c7fe],
  ['m_crText', 'int', 0xa3731c],
  ['m_nAlign', 'int', 0],
  ['m_nFontSize', 'int', 10],
  ['m_strFontName', 'text', 'Arial'],
  ['m_bBold', 'int', 0],
  ['m_bItalic', 'int', 0],
  ['m_nIconSize', 'int', 24],
  ['m_nPadding', 'int', 0],
  ['m_nIconMargin', 'int', 10],
  ['m_nHorzSpacing', 'int', 10],
  ['m_nRowSpacing', 'int', 4],
  ['m_nBarHeight', 'int', 25],
  ['m_strResultsScript', 'text', 'get-results.php'],
  ['m_strStarText', 'text', 'star'],
  ['m_strStarsText', 'text', 'stars'],
  ['m_nDisplayMode', 'int', 1],
  ['m_strIconLibrary', 'text', 'Font Awesome'],
  ['m_strIcon', 'text', 'star'],
  ['m_mapBreakpointData', 'map', 0],
  ['m_strMySqlTable', 'text', 'ZUROZEV'],
];

export function summaryArchive(settings) {
  const parts = [];
  for (const [name, kind, fallback] of ARCHIVE_ITEMS) {
    const value = settings[name] ?? fallback;
    if (kind === 'int') {
      const b = Buffer.alloc(4);
      b.writeInt32LE(value | 0);
      parts.push(b);
    } else if (kind === 'map') {
      parts.push(Buffer.from([0, 0]));
    } else {
      const units = Buffer.from(value, 'utf16le');
      if (value.length >= 255) throw new Error('short texts only');
      parts.push(Buffer.from([0xff, 0xfe, 0xff, value.length]), units);
    }
  }
  return Buffer.concat(parts).toString('base64');
}


/**
 * Publishes a review object and a summary object; `review` holds settings of the review object
 * (as publishPage takes them). Returns { folder, summaryId, project, id, dir }.
 */
export function publishSummary(settings, { review } = {}) {
  const { dir } = makeTempDir('vmx-verdicta-');
  const project = join(dir, 'summary.json');
  runHost(['new', project, 'Zurozev', 'Verdicta']);
  const doc = JSON.parse(readFileSync(project, 'utf8'));
  const summary = doc.objects.find((o) => o.plugin === 'Verdicta');
  summary.archive = summaryArchive({ m_nID: summary.id, ...settings });
  if (review) doc.objects.find((o) => o.plugin === 'Zurozev').archive = reviewArchive(dir, review);
  writeFileSync(project, JSON.stringify(doc, null, 2));
  const folder = join(dir, 'site/');
  mkdirSync(folder);
  // The host finds the Font Awesome file that the star pictures are traced from itself.
  runHost(['publish', project, folder], { cwd: dir });
  const page = readFileSync(join(folder, 'index.php'), 'utf8');
  assert.match(page, /data:image\/svg\+xml,%3csvg%20style%3d%22fill:%23ECECEC%22[^']*%3cpath%20d%3d%22M/);
  return { folder, summaryId: `Verdicta${summary.id}`, project, id: summary.id, dir };
}

