// The Style page's grid driven through `vmxhost edit` as a person edits it: three colours (one
// through the colour dialog) and a font changed in the grid, a fourth colour far down the grid
// typed and left in its editor, the sheet closed with OK, the project published, and the review
// page's computed styles read in Chromium; a picture of the Style page is kept as an artefact.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { artifactsDir, cleanupAll, launchBrowser, makeTempDir, runHost, screenshot, startPhp } from './lib/index.mjs';

const SNAPSHOT = join(artifactsDir(), 'style-page.png');

const SCRIPT = [
  'page Style',
  'grid "General/Background Color" set "10, 20, 30"',
  'grid "Button/Background Color" set "160, 90, 44"',
  // This colour through the colour dialog behind the cell's custom-colour button.
  'grid "Button/Text Color" pick "More colors..."',
  'set Red 250',
  'set Green 250',
  'set Blue 240',
  'click OK',
  'grid "General/Font Family" set "DejaVu Serif"',
  'dump grid.json',
  `snapshot ${SNAPSHOT}`,
  // Below the rows that show at first: the grid scrolls to it. OK takes the text from the editor.
  'grid "Form Controls/Background Color" type "200, 210, 220"',
  'ok',
].join('\n');

describe('Style page grid through vmxhost edit', () => {
  let browser;
  let php;
  let dir;

  before(async () => {
    browser = await launchBrowser();
    ({ dir } = makeTempDir('vmx-style-grid-'));
    mkdirSync(artifactsDir(), { recursive: true });
    const project = join(dir, 'reviews.json');
    runHost(['new', project, 'Zurozev']);
    const edit = runHost(['edit', project, '1', '-'], { input: `${SCRIPT}\n`, cwd: dir });
    assert.match(edit.stdout, /sheet: OK/);
    runHost(['publish', project, join(dir, 'site/')]);
    php = await startPhp({ docroot: join(dir, 'site/') });
  });
  after(async () => {
    await cleanupAll();
  });

  test('the grid showed the edits before OK', () => {
    const dump = JSON.parse(readFileSync(join(dir, 'grid.json'), 'utf8'));
    const style = dump.pages.find((p) => p.caption === 'Style');
    const grid = style.controls.find((c) => c.grid).grid;
    const shown = grid.find((w) => w.visible);
    const row = (category, item) => {
      const start = shown.rows.findIndex((r) => r.kind === 'category' && r.name === category);
      return shown.rows.slice(start + 1).find((r) => r.name === item);
    };
    assert.equal(row('General', 'Background Color').text, '10, 20, 30');
    assert.equal(row('Button', 'Text Color').text, '250, 250, 240');
    assert.equal(row('General', 'Font Family').text, 'DejaVu Serif');
    assert.equal(row('General', 'Font Family').kind, 'CExtGridCellFontComboBox');
  });

  test('a picture of the Style page was drawn', () => {
    const png = readFileSync(SNAPSHOT);
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  });

  test('the published page carries the colours and the font', async () => {
    const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
    await page.goto(`${php.url}/zurozev.php`);
    const css = (selector, ...props) =>
      page.$eval(selector, (e, props) => props.map((p) => getComputedStyle(e).getPropertyValue(p)), props);
    const [background, family] = await css('body', 'background-color', 'font-family');
    assert.equal(background, 'rgb(10, 20, 30)');
    assert.equal(family.replace(/"/g, ''), 'DejaVu Serif');
    assert.deepEqual(await css('#submit', 'background-color', 'color'), ['rgb(160, 90, 44)', 'rgb(250, 250, 240)']);
    await screenshot(page, 'style-grid-page');
    await page.close();
  });

  test('the colour left in the editor when OK was clicked is on the form', async () => {
    const page = await browser.newPage({ viewport: { width: 900, height: 700 } });
    await page.goto(`${php.url}/zurozev.php?showform=yes`);
    const background = await page.$eval('#name', (e) => getComputedStyle(e).getPropertyValue('background-color'));
    assert.equal(background, 'rgb(200, 210, 220)');
    await page.close();
  });
});
