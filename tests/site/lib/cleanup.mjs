// Cleanup registry for the site tests: every started process and temporary folder is
// registered here so that it goes away on a normal stop, on a failed test and on process exit.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Entries run newest first: a server started inside a temporary folder stops before the folder goes.
const entries = [];

/**
 * Registers a cleanup. `async` runs on an orderly stop; `sync` must be synchronous, it also runs
 * from the process 'exit' handler when the orderly stop did not happen.
 * Returns a function that runs the cleanup once (async form) and unregisters it.
 */
export function onCleanup({ async: asyncFn, sync: syncFn }) {
  const entry = { asyncFn, syncFn, done: false };
  entries.push(entry);
  return async () => {
    if (entry.done) return;
    entry.done = true;
    entries.splice(entries.indexOf(entry), 1);
    if (asyncFn) await asyncFn();
    else if (syncFn) syncFn();
  };
}

/** Runs every cleanup that is still registered (newest first). Safe to call more than once. */
export async function cleanupAll() {
  while (entries.length) {
    const entry = entries.pop();
    if (entry.done) continue;
    entry.done = true;
    try {
      if (entry.asyncFn) await entry.asyncFn();
      else if (entry.syncFn) entry.syncFn();
    } catch (err) {
      process.stderr.write(`cleanup failed: ${err?.stack ?? err}\n`);
    }
  }
}

function cleanupAllSync() {
  while (entries.length) {
    const entry = entries.pop();
    if (entry.done || !entry.syncFn) continue;
    entry.done = true;
    try {
      entry.syncFn();
    } catch {
      // Exiting anyway; nothing useful to report here.
    }
  }
}

process.on('exit', cleanupAllSync);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    cleanupAllSync();
    process.exit(128 + ({ SIGHUP: 1, SIGINT: 2, SIGTERM: 15 })[signal]);
  });
}

/** Creates a temporary folder that is removed with everything in it at cleanup. */
export function makeTempDir(prefix = 'vmx-site-') {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  const remove = () => rmSync(dir, { recursive: true, force: true });
  const dispose = onCleanup({ sync: remove });
  return { dir, remove: dispose };
}
