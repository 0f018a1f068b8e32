// The design-time previews held against the published page in Chromium. The rating summary
// drawn by `vmxhost preview` and the same summary on the page, with the store holding the
// preview's own sample counts (350, 150, 75, 25 and 10 ratings of 5 down to 1), compared by
// their pixels: the colours each setting sets, the order of the rows, what one colour setting
// changes, the star cell's shape and the width of a row's text. The review form's mock-up and
// the review page's form: the colours of the button and the stars, the order of the fields,
// and what the button colour changes.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, cleanupAll, launchBrowser, runHost, startPhp } from './lib/index.mjs';
import { publishSite, review, seedTextStore } from './page-support.mjs';
import { publishSummary } from './lib/summary.mjs';

const SAMPLE = [350, 150, 75, 25, 10];
// The summary object of a new project sits at (0, 300) and is 400 x 300.
const BOX = { x: 0, y: 300, width: 400, height: 300 };

function sampleReviews() {
  const records = [];
  SAMPLE.forEach((count, row) => {
    for (let i = 0; i < count; ++i) records.push(review(records.length + 1, { rating: 5 - row, status: 'Approved' }));
  });
  return records;
}

const hex = (colorref) =>
  [colorref & 0xff, (colorref >> 8) & 0xff, (colorref >> 16) & 0xff].map((v) => v.toString(16).padStart(2, '0')).join('');

/** Two pixels ("rrggbb") alike up to the noise between two loads of the same page: Chromium's
 * antialiased rounded corners come out a step lighter or darker now and then under load. */
const sameShade = (a, b) =>
  a === b || [0, 2, 4].every((k) => Math.abs(parseInt(a.slice(k, k + 2), 16) - parseInt(b.slice(k, k + 2), 16)) <= 2);

/** A screenshot of a page that has stopped changing: taken again until two in a row agree, so a
 * transition or a late paint under load never ends up in the picture. */
async function settledShot(take) {
  let last = await take();
  for (let i = 0; i < 20; ++i) {
    await new Promise((done) => setTimeout(done, 100));
    const next = await take();
    if (next.equals(last)) return next;
    last = next;
  }
  throw new Error('the page kept changing for 2 s');
}

/** Both pictures of one settings table: the page's screenshot and the preview, as PNG bytes. */
async function pictures(browser, settings, name) {
  const site = publishSummary({ m_strDatabaseFile: 'reviewsdb.php', ...settings });
  seedTextStore(site.folder, sampleReviews());
  const previewFile = join(site.dir, 'preview.png');
  runHost(['preview', site.project, String(site.id), previewFile], { cwd: site.dir });
  const php = await startPhp({ docroot: site.folder });
  const page = await browser.newPage({ viewport: { width: 800, height: 700 } });
  try {
    await page.goto(`${php.url}/index.php`, { waitUntil: 'networkidle' });
    await page.evaluate(() => document.fonts.ready);
    await page.waitForFunction(() => document.getAnimations().length === 0);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const shot = await settledShot(() => page.screenshot({ clip: BOX }));
    writeFileSync(join(artifactsDir(), `preview-page-${name}.png`), shot);
    const preview = readFileSync(previewFile);
    runHost(['preview', site.project, String(site.id), join(artifactsDir(), `preview-drawn-${name}.png`)], {
      cwd: site.dir,
    });
    return { page: shot, preview };
  } finally {
    await page.close();
    await php.stop();
  }
}

/** Decodes PNGs in the browser and measures them there; returns one measurement per picture. */
async function measure(browser, pngs, colours) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(
      async ({ urls, colours }) => {
        const out = [];
        for (const url of urls) {
          const img = new Image();
          img.src = url;
          await img.decode();
          const canvas = document.createElement('canvas');
          canvas.width = img.width;
          canvas.height = img.height;
          const ctx = canvas.getContext('2d');
          ctx.drawImage(img, 0, 0);
          const { data, width, height } = ctx.getImageData(0, 0, img.width, img.height);
          const at = (x, y) => {
            const i = (y * width + x) * 4;
            return ((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(16).padStart(6, '0');
          };
          const pixels = [];
          for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) pixels.push(at(x, y));
          const counts = Object.fromEntries(colours.map((c) => [c, pixels.filter((p) => p === c).length]));
          // Bands of rows holding at least 10 pixels of a colour: [top, bottom) each.
          const bands = (c) => {
            const list = [];
            for (let y = 0; y < height; ++y) {
              let n = 0;
              for (let x = 0; x < width; ++x) n += pixels[y * width + x] === c;
              const last = list[list.length - 1];
              if (n >= 10) {
                if (last && last[1] === y) last[1] = y + 1;
                else list.push([y, y + 1]);
              }
            }
            return list;
          };
          // Runs of one colour along a row.
          const run = (c, y) => {
            let n = 0;
            for (let x = 0; x < width; ++x) n += pixels[y * width + x] === c;
            return n;
          };
          // The first star cell (24 x 24 at the top left): where it is not white.
          const star = [];
          for (let y = 0; y < 24; ++y) for (let x = 0; x < 24; ++x) star.push(pixels[y * width + x] !== 'ffffff');
          out.push({ width, height, pixels, counts, bands: Object.fromEntries(colours.map((c) => [c, bands(c)])), star, run: colours.map((c) => [c, bands(c).map(([t, b]) => run(c, Math.floor((t + b) / 2)))]) });
        }
        return out;
      },
      { urls: pngs.map((b) => `data:image/png;base64,${b.toString('base64')}`), colours },
    );
  } finally {
    await page.close();
  }
}

const ACTIVE = 0x33c7fe; // #FEC733
const INACTIVE = 0xececec;
const TEXT = 0xa3731c; // #1C73A3
const CHANGED = 0x3c28dc; // #DC283C

describe('the summary preview against the published page', () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(cleanupAll);

  test('colours, row order, one colour changed, star shape and text width', async () => {
    const plain = await pictures(browser, {}, 'default');
    const changed = await pictures(browser, { m_crIconActive: CHANGED }, 'active-colour');
    const colours = [hex(ACTIVE), hex(INACTIVE), hex(TEXT), hex(CHANGED)];
    const [pagePlain, drawnPlain, pageChanged, drawnChanged] = await measure(
      browser,
      [plain.page, plain.preview, changed.page, changed.preview],
      colours,
    );

    for (const [label, m] of [['page', pagePlain], ['preview', drawnPlain]]) {
      assert.equal(m.width, 400, label);
      assert.equal(m.height, 300, label);
      // The bar colours fill whole rows; the text colour is that of fully covered glyph pixels.
      assert.ok(m.counts[hex(ACTIVE)] > 3000, `${label}: active ${m.counts[hex(ACTIVE)]}`);
      assert.ok(m.counts[hex(INACTIVE)] > 3000, `${label}: inactive ${m.counts[hex(INACTIVE)]}`);
      assert.ok(m.counts[hex(TEXT)] > 30, `${label}: text ${m.counts[hex(TEXT)]}`);
      assert.equal(m.counts[hex(CHANGED)], 0, label);
    }

    // Five bar rows in the same places, top to bottom (the star row holds the active colour too).
    const rows = (m) => m.bands[hex(INACTIVE)].filter(([t, b]) => t >= 24 && b - t >= 10);
    const pageRows = rows(pagePlain);
    const drawnRows = rows(drawnPlain);
    assert.equal(drawnRows.length, 5, JSON.stringify(drawnRows));
    assert.equal(pageRows.length, 5, JSON.stringify(pageRows));
    pageRows.forEach(([t, b], i) => {
      assert.ok(Math.abs(t - drawnRows[i][0]) <= 1 && Math.abs(b - drawnRows[i][1]) <= 1, `row ${i}: page ${t}-${b}, preview ${drawnRows[i]}`);
    });
    assert.deepEqual(drawnRows.map(([t]) => t), [34, 63, 92, 121, 150]);

    // The active runs follow the counts in both: 350 / 610 of the bar down to 10 / 610.
    const activeRuns = (m, bars) => bars.map(([t, b]) => {
      const y = Math.floor((t + b) / 2);
      let n = 0;
      for (let x = 0; x < m.width; ++x) n += m.pixels[y * m.width + x] === hex(ACTIVE);
      return n;
    });
    const pageRuns = activeRuns(pagePlain, pageRows);
    const drawnRuns = activeRuns(drawnPlain, drawnRows);
    for (let i = 0; i < 5; ++i) {
      assert.ok(Math.abs(pageRuns[i] / pageRuns[0] - SAMPLE[i] / SAMPLE[0]) < 0.03, `page run ${i}: ${pageRuns}`);
      assert.ok(Math.abs(drawnRuns[i] / drawnRuns[0] - SAMPLE[i] / SAMPLE[0]) < 0.03, `preview run ${i}: ${drawnRuns}`);
      // The two bars differ by their columns' widths only ("999" against "300"): a few pixels.
      assert.ok(Math.abs(pageRuns[i] - drawnRuns[i]) <= 1 + Math.ceil((SAMPLE[i] / 610) * 12), `run ${i}: ${pageRuns[i]} vs ${drawnRuns[i]}`);
    }

    // One colour setting changes only what had that colour: the active bar runs and the stars.
    for (const [label, before, after] of [['page', pagePlain, pageChanged], ['preview', drawnPlain, drawnChanged]]) {
      let changedPixels = 0;
      let outside = 0;
      for (let i = 0; i < before.pixels.length; ++i) {
        if (sameShade(before.pixels[i], after.pixels[i])) continue;
        ++changedPixels;
        const y = Math.floor(i / before.width);
        // A bar's end may fall inside a pixel, which then blends the two bar colours.
        const nextToActive = [i - 1, i, i + 1].some((j) => before.pixels[j] === hex(ACTIVE));
        if (!nextToActive && y >= 24) ++outside;
      }
      assert.ok(changedPixels > 3000, `${label}: ${changedPixels} changed`);
      assert.equal(outside, 0, `${label}: ${outside} pixels changed outside the active colour's places`);
      assert.ok(after.counts[hex(CHANGED)] >= before.counts[hex(ACTIVE)] - 200, label);
    }

    // The first star: the browser's picture of the traced outline and the glyph drawn from the
    // font overlap in most of their pixels.
    let both = 0;
    let either = 0;
    for (let i = 0; i < 24 * 24; ++i) {
      both += pagePlain.star[i] && drawnPlain.star[i];
      either += pagePlain.star[i] || drawnPlain.star[i];
    }
    assert.ok(either > 150 && both / either > 0.7, `star overlap ${both} of ${either}`);

    // "5 stars": the ink of the first row's text, hinted whole pixels against the browser's.
    const inkWidth = (m, [t, b]) => {
      let left = m.width;
      let right = -1;
      for (let y = t; y < b; ++y)
        for (let x = 0; x < 80; ++x)
          if (m.pixels[y * m.width + x] !== 'ffffff' && m.pixels[y * m.width + x] !== hex(ACTIVE) && m.pixels[y * m.width + x] !== hex(INACTIVE)) {
            left = Math.min(left, x);
            right = Math.max(right, x);
          }
      return right - left + 1;
    };
    const pageText = inkWidth(pagePlain, pageRows[0]);
    const drawnText = inkWidth(drawnPlain, drawnRows[0]);
    assert.ok(pageText > 30 && Math.abs(pageText - drawnText) <= 4, `text ink ${pageText} vs ${drawnText}`);
  });

  /** The review page's frame and the form's mock-up for one settings table, as PNG bytes, with
   * the fields' tops on the page and the labels' tops in the preview's call record. */
  async function formPictures(settings, name) {
    const site = publishSite({ settings, rect: { left: 0, top: 0, right: 800, bottom: 1000 } });
    const previewFile = join(site.dir, 'preview.png');
    const traceFile = join(site.dir, 'trace.txt');
    runHost(['preview', site.project, String(site.id), previewFile, '--trace', traceFile]);
    runHost(['preview', site.project, String(site.id), join(artifactsDir(), `preview-form-${name}.png`)]);
    const labels = {};
    for (const line of readFileSync(traceFile, 'utf8').split('\n')) {
      const m = /^DrawTextW\((-?\d+), (-?\d+), .*\) "([^"]*)"/.exec(line);
      if (m && !(m[3] in labels)) labels[m[3]] = Number(m[2]);
    }
    const php = await startPhp({ docroot: site.folder });
    const page = await browser.newPage({ viewport: { width: 1000, height: 1100 } });
    try {
      await page.goto(`${php.url}/index.php`);
      const frame = page.frame({ name: 'zurozev' });
      await frame.waitForLoadState();
      await frame.evaluate(() => document.fonts.ready);
      // The button shows its colour once the visitor has given consent, as the mock-up shows it.
      await frame.click('#agree');
      await page.mouse.move(999, 1099);
      // Nothing focused or hovered, and the page settled, before the picture is taken.
      await frame.evaluate(() => document.activeElement?.blur());
      await frame.evaluate(async () => {
        await Promise.all(document.getAnimations().map((a) => a.finished.catch(() => {})));
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      });
      const tops = await frame.evaluate(() =>
        Object.fromEntries(['name', 'title', 'star1', 'comment', 'submit'].map((id) => [id, document.getElementById(id)?.getBoundingClientRect().top ?? -1])),
      );
      const shot = await settledShot(() => page.locator(`iframe#${site.frameId}`).screenshot());
      writeFileSync(join(artifactsDir(), `preview-frame-${name}.png`), shot);
      return { page: shot, preview: readFileSync(previewFile), tops, labels };
    } finally {
      await page.close();
      await php.stop();
    }
  }

  test('review form: button and star colours, the order of the fields, one colour changed', async () => {
    const BUTTON = 0x5cb85c; // m_styleButton.m_crBack, COLORREF 0x5CB85C stands for #5CB85C
    const STAR = 0x6b6359; // m_crIcon: #59636B
    const NEW_BUTTON = 0x3c28dc; // #DC283C
    const plain = await formPictures({}, 'default');
    const changed = await formPictures({ 'm_styleButton.m_crBack': NEW_BUTTON }, 'button-colour');
    const colours = [hex(BUTTON), hex(STAR), hex(NEW_BUTTON)];
    const [pagePlain, drawnPlain, pageChanged, drawnChanged] = await measure(
      browser,
      [plain.page, plain.preview, changed.page, changed.preview],
      colours,
    );
    for (const [label, m] of [['page', pagePlain], ['preview', drawnPlain]]) {
      assert.ok(m.counts[hex(BUTTON)] > 300, `${label}: button ${m.counts[hex(BUTTON)]}`);
      assert.ok(m.counts[hex(STAR)] > 100, `${label}: stars ${m.counts[hex(STAR)]}`);
      assert.equal(m.counts[hex(NEW_BUTTON)], 0, label);
    }
    // The fields stand in the same order, top to bottom, on the page and in the mock-up, except
    // that the page asks for the rating before the title and the mock-up draws it after.
    const order = (tops) => Object.entries(tops).sort((a, b) => a[1] - b[1]).map(([k]) => k);
    const pageOrder = order(plain.tops);
    const drawnOrder = order({
      name: plain.labels['Name:'],
      title: plain.labels['Title:'],
      star1: plain.labels['Rating:'],
      comment: plain.labels['Comment:'],
      submit: plain.labels['Submit'],
    });
    assert.ok(Object.values(plain.tops).every((t) => t >= 0), JSON.stringify(plain.tops));
    assert.deepEqual(pageOrder, ['name', 'star1', 'title', 'comment', 'submit']);
    assert.deepEqual(drawnOrder, ['name', 'title', 'star1', 'comment', 'submit']);
    // The button colour changes the button and nothing else: every changed pixel lies within the
    // box of the old button colour's pixels (its rounded, antialiased edge included).
    for (const [label, before, after] of [['page', pagePlain, pageChanged], ['preview', drawnPlain, drawnChanged]]) {
      let left = before.width, top = before.height, right = -1, bottom = -1;
      before.pixels.forEach((p, i) => {
        if (p !== hex(BUTTON)) return;
        const x = i % before.width, y = Math.floor(i / before.width);
        left = Math.min(left, x), right = Math.max(right, x), top = Math.min(top, y), bottom = Math.max(bottom, y);
      });
      let changedPixels = 0, outside = 0;
      before.pixels.forEach((p, i) => {
        if (sameShade(p, after.pixels[i])) return;
        ++changedPixels;
        const x = i % before.width, y = Math.floor(i / before.width);
        if (x < left - 1 || x > right + 1 || y < top - 1 || y > bottom + 1) ++outside;
      });
      assert.ok(changedPixels >= before.counts[hex(BUTTON)], `${label}: ${changedPixels} changed`);
      assert.equal(outside, 0, `${label}: ${outside} changed pixels outside the button`);
      assert.ok(after.counts[hex(NEW_BUTTON)] > 300, label);
    }
  });
});
