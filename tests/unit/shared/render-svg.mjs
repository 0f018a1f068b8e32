// Renders SVG pictures in headless Chromium as a page would show them: each "<name>.url" file of
// a folder holds the escaped SVG text of a data: URI; the picture is drawn into a square canvas
// and its coverage (the alpha channel, one byte per pixel, rows top down) written to
// "<name>.alpha".   node render-svg.mjs <folder> <size>
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser } from '../../site/lib/browser.mjs';
import { cleanupAll } from '../../site/lib/cleanup.mjs';

const [folder, sizeText] = process.argv.slice(2);
const size = Number(sizeText);
if (!folder || !(size > 0)) {
  console.error('usage: node render-svg.mjs <folder> <size>');
  process.exit(2);
}

try {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  for (const file of readdirSync(folder).filter((f) => f.endsWith('.url'))) {
    const uri = 'data:image/svg+xml;charset=utf8,' + readFileSync(join(folder, file), 'utf8');
    const alpha = await page.evaluate(
      async ({ uri, size }) => {
        const image = new Image(size, size);
        image.src = uri;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = size;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0, size, size);
        const { data } = context.getImageData(0, 0, size, size);
        const out = [];
        for (let i = 3; i < data.length; i += 4) out.push(data[i]);
        return out;
      },
      { uri, size },
    );
    writeFileSync(join(folder, file.replace(/\.url$/, '.alpha')), Buffer.from(alpha));
  }
  await browser.close();
} catch (error) {
  console.error(`render-svg: ${error?.stack ?? error}`);
  process.exitCode = 1;
} finally {
  await cleanupAll();
}
