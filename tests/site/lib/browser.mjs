// Headless Chromium for the site tests, driven through playwright-core with the machine's own
// Chromium (no browser download).
import { accessSync, constants, mkdirSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { onCleanup } from './cleanup.mjs';
import { artifactsDir } from './paths.mjs';

/** Chromium's path: env CHROMIUM_PATH, else `chromium` on PATH, else /usr/bin/chromium. */
export function chromiumPath() {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // Not in this folder.
    }
  }
  return '/usr/bin/chromium';
}

// Keeps the browser off the network and quiet: the tests talk to loopback servers only.
export const CHROMIUM_ARGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/**
 * Launches headless Chromium; returns the Playwright Browser. Closed at cleanup when the test
 * does not close it itself. `options` go to chromium.launch (args are appended to ours).
 */
export async function launchBrowser(options = {}) {
  const { args = [], ...rest } = options;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [...CHROMIUM_ARGS, ...args],
    timeout: 60000,
    ...rest,
  });
  // Playwright itself kills the browsers it launched when the process exits.
  const originalClose = browser.close.bind(browser);
  const close = onCleanup({ async: () => originalClose().catch(() => {}) });
  browser.close = close;
  return browser;
}

/** Writes a full-page PNG screenshot of `page` to the artifacts folder; returns its path. */
export async function screenshot(page, name) {
  const dir = artifactsDir();
  mkdirSync(dir, { recursive: true });
  const file = join(dir, name.endsWith('.png') ? name : `${name}.png`);
  await page.screenshot({ path: file, fullPage: true });
  return file;
}
