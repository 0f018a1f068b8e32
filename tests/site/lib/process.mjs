// Starting and stopping the helper servers of the site tests (MariaDB, PHP): each runs in its
// own process group so that stopping it reaches its workers too, and nothing else.
import { spawn } from 'node:child_process';
import { openSync, closeSync, readFileSync } from 'node:fs';
import { onCleanup } from './cleanup.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * Polls `probe` (sync or async; truthy result or no throw means ready) until it succeeds.
 * Gives up after `timeout` ms, or early when `failed()` returns a reason text.
 */
export async function waitUntil(probe, { timeout = 30000, interval = 100, what = 'condition', failed } = {}) {
  const end = Date.now() + timeout;
  let lastError;
  for (;;) {
    const reason = failed?.();
    if (reason) throw new Error(`${what}: ${reason}`);
    try {
      if (await probe()) return;
    } catch (err) {
      lastError = err;
    }
    if (Date.now() > end) {
      throw new Error(`${what}: not ready after ${timeout} ms${lastError ? ` (${lastError.message})` : ''}`);
    }
    await sleep(interval);
  }
}

// The timer also keeps the event loop alive while an unreferenced child is awaited.
async function raceTimeout(promise, ms) {
  let timer;
  const timeout = new Promise((r) => {
    timer = setTimeout(() => r('timeout'), ms);
  });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

function signalGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
    return true;
  } catch {
    return false;
  }
}

/**
 * Spawns a long-running service with stdout and stderr going to `logFile`.
 * Returns { pid, child, exited (promise of {code, signal}), isRunning(), log(), stop() }.
 * stop() sends SIGTERM to the service's own process group, waits up to `stopTimeout` ms,
 * then SIGKILL, and waits for the exit.
 */
export function startService(command, args, { env, cwd, logFile, name = command, stopTimeout = 10000 } = {}) {
  const fd = openSync(logFile, 'a');
  const child = spawn(command, args, {
    cwd,
    env: env ?? process.env,
    stdio: ['ignore', fd, fd],
    detached: true,
  });
  closeSync(fd);
  // A test that forgets stop() must not keep its file's process alive; the exit handler kills it.
  child.unref();
  let exitInfo = null;
  const exited = new Promise((resolve) => {
    child.once('exit', (code, signal) => {
      exitInfo = { code, signal };
      resolve(exitInfo);
    });
    child.once('error', (err) => {
      exitInfo = { code: null, signal: null, error: err };
      resolve(exitInfo);
    });
  });
  const pid = child.pid;
  const log = () => {
    try {
      return readFileSync(logFile, 'utf8');
    } catch {
      return '';
    }
  };
  const stop = onCleanup({
    async: async () => {
      if (exitInfo || pid === undefined) return;
      signalGroup(pid, 'SIGTERM');
      if ((await raceTimeout(exited, stopTimeout)) === 'timeout') {
        signalGroup(pid, 'SIGKILL');
        await raceTimeout(exited, 5000);
      }
      // Workers left in the group (PHP's) go with it.
      signalGroup(pid, 'SIGKILL');
    },
    sync: () => {
      if (!exitInfo && pid !== undefined) signalGroup(pid, 'SIGKILL');
    },
  });
  const service = {
    name,
    pid,
    child,
    exited,
    isRunning: () => !exitInfo,
    exitReason: () =>
      exitInfo && `${name} exited early (${exitInfo.error?.message ?? `code ${exitInfo.code}, signal ${exitInfo.signal}`})\n${log()}`,
    log,
    stop,
  };
  return service;
}
