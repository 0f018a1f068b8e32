// The review page's style element in Chromium: the rules take effect with the colours, sizes and
// breakpoint of the settings, the rating stars draw the icon picture in both colours, and a
// screenshot of the styled page is kept as an artefact.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { cleanupAll, launchBrowser, screenshot } from './lib/index.mjs';
import { repoRoot } from './lib/paths.mjs';
import { startPostSite } from './lib/post-site.mjs';
import { review, seedTextStore } from './page-support.mjs';

const FONT_AWESOME = join(repoRoot, 'node_modules/font-awesome/fonts/');

// COLORREFs are 0x00BBGGRR; the browser reports rgb(r, g, b).
const rgb = (colorref) => `rgb(${colorref & 0xff}, ${(colorref >> 8) & 0xff}, ${(colorref >> 16) & 0xff})`;

const SETTINGS = {
  m_strFontAwesomeFolder: FONT_AWESOME,
  m_strBrand: 'Corner Shop',
  m_strAgreeText: '',
  m_crBackground: 0xf4f8fb,
  'm_styleButton.m_crText': 0xfffffe,
  'm_styleButton.m_crBack': 0xa05a2c,
  'm_styleButton.m_crBorder': 0x804010,
  'm_styleNavigation.m_crBack': 0x403020,
  'm_styleNavigation.m_crText': 0xf0f0f0,
  m_crFocus: 0x2020d0,
  m_crIcon: 0xc0c0c0,
  m_crIconActive: 0x00a5ff,
  m_nIconSize: 30,
  m_nBorderRadius: 7,
  m_nTitleAlign: 1,
  m_nBreakpoint: 700,
};

describe('review page style', () => {
  let browser;
  let site;

  before(async () => {
    browser = await launchBrowser();
    site = await startPostSite({ settings: SETTINGS });
    seedTextStore(site.folder, [review(1, { rating: 4 }), review(2, { rating: 2 })]);
  });
  after(async () => {
    try {
      assert.deepEqual(site?.errors() ?? [], []);
    } finally {
      await cleanupAll();
    }
  });

  test('colours, radius and title alignment of the settings reach the elements', async () => {
    const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
    await page.goto(site.url);
    const css = (selector, ...props) =>
      page.$eval(selector, (e, props) => props.map((p) => getComputedStyle(e).getPropertyValue(p)), props);

    assert.deepEqual(await css('#submit', 'background-color', 'color', 'border-top-color', 'border-top-left-radius', 'cursor'), [
      rgb(0xa05a2c),
      rgb(0xfffffe),
      rgb(0x804010),
      '7px',
      'pointer',
    ]);
    assert.deepEqual(await css('body', 'background-color', 'margin-top', 'font-size'), [rgb(0xf4f8fb), '0px', '13px']);
    assert.deepEqual(await css('.navbar', 'background-color'), [rgb(0x403020)]);
    assert.deepEqual(await css('.navbar-brand', 'color', 'font-size'), [rgb(0xf0f0f0), '22px']);
    assert.deepEqual(await css('h1', 'text-align', 'font-size'), ['center', '16px']);
    assert.deepEqual(await css('.form-control#name', 'display', 'border-top-left-radius', 'padding-left'), [
      'block',
      '7px',
      '12px',
    ]);

    // The focus colour and its glow fade in over .15s: wait for the end of both transitions.
    await page.focus('#name');
    await page.waitForFunction(
      (want) => {
        const style = getComputedStyle(document.querySelector('#name'));
        return style.borderTopColor === want && style.boxShadow.includes(' 0px 0px 8px');
      },
      rgb(0x2020d0),
      { timeout: 5000 },
    );
    const [shadow] = await css('#name', 'box-shadow');
    assert.match(shadow, /rgba\(208, 32, 32, 0\.6\) 0px 0px 8px/);
    await page.close();
  });

  test('the stars are five icons wide and light up to the chosen one', async () => {
    const page = await browser.newPage({ viewport: { width: 1000, height: 800 } });
    await page.goto(site.url);
    const form = page.locator('#post-review .stars');
    assert.deepEqual(await form.evaluate((e) => [e.offsetWidth, e.offsetHeight]), [150, 30]);

    // The backgrounds are the icon picture, filled with the inactive and the active colour.
    const pictures = await form.evaluate((e) => [getComputedStyle(e).backgroundImage, getComputedStyle(e.querySelector('i')).backgroundImage]);
    for (const [picture, colour] of [
      [pictures[0], '%23C0C0C0'],
      [pictures[1], '%23FFA500'],
    ]) {
      assert.ok(picture.startsWith('url("data:image/svg+xml,%3csvg%20style%3d%22fill:' + colour), picture.slice(0, 80));
      assert.match(picture, /%3cpath%20d%3d%22M\d/, 'the outline is traced');
    }
    // Drawn by the browser, the active picture paints pixels of the active colour.
    const painted = await page.evaluate(async (url) => {
      const img = new Image();
      img.src = url.slice(5, -2);
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = 64;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0, 64, 64);
      const data = ctx.getImageData(0, 0, 64, 64).data;
      let hits = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] === 255 && data[i + 1] === 165 && data[i + 2] === 0 && data[i + 3] === 255) hits++;
      return hits;
    }, pictures[1]);
    assert.ok(painted > 500, `active colour pixels: ${painted}`);

    const layers = () => form.evaluate((e) => [...e.querySelectorAll('i')].map((i) => [getComputedStyle(i).opacity, i.offsetWidth]));
    assert.deepEqual(await layers(), [1, 2, 3, 4, 5].map((n) => ['0', 30 * n]));
    await page.click('#star3');
    assert.deepEqual(
      (await layers()).map(([opacity]) => opacity),
      ['0', '0', '1', '0', '0'],
      'only the layer after the checked radio shows; it is three icons wide',
    );

    // In the list the result box shows the layer of the record's rating.
    const results = await page.$$eval('.stars.result', (boxes) =>
      boxes.map((b) => [...b.querySelectorAll('i')].map((i) => [getComputedStyle(i).opacity, i.offsetWidth])),
    );
    assert.equal(results.length, 2);
    for (const layersOfOne of results) for (const [opacity] of layersOfOne) assert.equal(opacity, '1');
    assert.deepEqual(results.map((l) => Math.max(...l.map(([, w]) => w))).sort((a, b) => a - b), [60, 120]);
    await page.close();
  });

  test('below the breakpoint the navigation links collapse behind the toggle', async () => {
    const page = await browser.newPage({ viewport: { width: 690, height: 800 } });
    await page.goto(site.url);
    const state = () =>
      page.evaluate(() => [
        getComputedStyle(document.querySelector('.navbar-toggle')).display,
        getComputedStyle(document.querySelector('#navbar')).display,
      ]);
    assert.deepEqual(await state(), ['block', 'none']);
    await page.setViewportSize({ width: 710, height: 800 });
    assert.deepEqual(await state(), ['none', 'block']);
    await page.close();
  });

  test('a screenshot of the styled page', async () => {
    const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
    await page.goto(site.url);
    await page.click('#star4');
    await page.focus('#title');
    await page.waitForTimeout(400); // let the focus glow finish fading in
    const file = await screenshot(page, 'zurozev-styled-page.png');
    assert.ok(file.endsWith('zurozev-styled-page.png'));
    await page.close();
  });
});
