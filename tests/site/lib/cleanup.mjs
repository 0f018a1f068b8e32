// Cleanup registry for the site tests: every started process and temporary folder is
// registered here so that it goes away on a normal stop, on a failed test and on process exit.
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { defaultServer } from './server-kind.mjs';

// Entries run newest first: a server started inside a temporary folder stops before the folder goes.
const entries = [];

/**
 * Registers a cleanup. `async` runs on an orderly stop; `sync` must be synchronous, it also runs
 * from the process 'exit' handler when the orderly stop did not happen.
 * Returns a function that runs the cleanup once (async form) and unregisters it; its `cancel()`
 * unregisters it without running it.
 */
export function onCleanup({ async: asyncFn, sync: syncFn }) {
  const entry = { asyncFn, syncFn, done: false };
  entries.push(entry);
  const drop = () => {
    if (entry.done) return false;
    entry.done = true;
    entries.splice(entries.indexOf(entry), 1);
    return true;
  };
  const dispose = async () => {
    if (!drop()) return;
    if (asyncFn) await asyncFn();
    else if (syncFn) syncFn();
  };
  // For work that ended by itself: forget the cleanup without running it.
  dispose.cancel = drop;
  return dispose;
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
  // mkdtemp makes the folder 0700 whatever the umask; pages served as the PHP user write here.
  if (defaultServer() === 'nginx') chmodSync(dir, 0o777);
  // Retries: a process killed just before may still be writing into the folder.
  const remove = () => rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 });
  const dispose = onCleanup({ sync: remove });
  return { dir, remove: dispose };
}
