// Publishing a review page with chosen settings for a site test, through the sitegen tool
// (a Zurozev object, its settings set member by member, then CopyFiles into a folder).
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { binDir } from './paths.mjs';

/** Path of the sitegen tool beside the host. */
export function sitegenPath() {
  return join(binDir(), 'sitegen');
}

function settingArg(name, value) {
  if (typeof value === 'boolean') value = value ? 1 : 0;
  return `${name}=${value}`;
}

/**
 * Publishes a Zurozev page. Options:
 *   settings       { m_nDatabaseType: 1, m_strBrand: 'Shop', 'm_styleButton.m_crText': 0xFF, ... }
 *   folders        publish-folder rows given to the object (default ['js|js'])
 *   folder         publish folder, made when missing (default: a new temporary folder, removed at
 *                  cleanup)
 *   ansiCodePage   the process's ANSI code page while publishing (default 1252)
 *   env            extra environment (VMX_FONTS_FILE, ...)
 *   allowFailure   return instead of throwing when CopyFiles gives 0
 * Returns { folder (ending with "/"), result (CopyFiles' result), messages (message boxes),
 *           page (path of the review page), stdout, stderr }.
 */
export function publishPage({ settings = {}, folders = ['js|js'], folder, ansiCodePage, env = {}, allowFailure = false } = {}) {
  const exe = sitegenPath();
  if (!existsSync(exe)) throw new Error(`sitegen not found at ${exe} (set VMX_BIN_DIR or build first)`);
  let target = folder ?? makeTempDir('vmx-publish-').dir;
  if (!target.endsWith('/')) target += '/';
  mkdirSync(target, { recursive: true });
  const args = [target];
  for (const row of folders) args.push('--folder', row);
  if (ansiCodePage !== undefined) args.push('--ansi-code-page', String(ansiCodePage));
  for (const [name, value] of Object.entries(settings)) args.push(settingArg(name, value));
  const run = spawnSync(exe, args, { env: { ...process.env, ...env }, encoding: 'utf8', timeout: 60000 });
  if (run.error) throw new Error(`sitegen: ${run.error.message}`);
  let report;
  try {
    report = JSON.parse(run.stdout);
  } catch {
    throw new Error(`sitegen gave no report (status ${run.status})\n--- stdout\n${run.stdout}\n--- stderr\n${run.stderr}`);
  }
  const out = {
    folder: target,
    result: report.result,
    messages: report.messages,
    page: join(target, report.scriptName),
    stdout: run.stdout,
    stderr: run.stderr,
  };
  if (run.status !== 0 && !(allowFailure && report.result === 0)) {
    throw new Error(`sitegen exited with ${run.status}\n--- stdout\n${run.stdout}\n--- stderr\n${run.stderr}`);
  }
  return out;
}

/**
 * The settings archive of a Zurozev object with `settings` (as publishPage takes them), made by
 * the sitegen tool in a scratch folder below `dir`: base64, as a host project keeps it.
 */
export function reviewArchive(dir, settings) {
  const scratch = join(dir, `scratch-${Math.random().toString(36).slice(2)}/`);
  mkdirSync(scratch);
  const archive = join(scratch, 'settings.archive');
  const args = [scratch, '--archive', archive];
  for (const [name, value] of Object.entries(settings)) args.push(settingArg(name, value));
  const run = spawnSync(sitegenPath(), args, { encoding: 'utf8', timeout: 60000 });
  if (run.status !== 0) throw new Error(`sitegen exited with ${run.status}\n${run.stdout}\n${run.stderr}`);
  return readFileSync(archive).toString('base64');
}

/** Every file below `folder`, as sorted paths relative to it ("js/collapse.js"). */
export function listFiles(folder) {
  const files = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.push(relative(folder, path));
    }
  };
  walk(folder);
  return files.sort();
}
