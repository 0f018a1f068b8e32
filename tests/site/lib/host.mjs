// Running the built host program vmxhost from a site test.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { binDir } from './paths.mjs';

/** Path of the vmxhost executable. */
export function hostPath() {
  return join(binDir(), 'vmxhost');
}

/** Path of a plug-in library beside the host, by name: pluginPath('Zurozev') -> .../Zurozev.vmx. */
export function pluginPath(name) {
  return join(binDir(), name.endsWith('.vmx') ? name : `${name}.vmx`);
}

/**
 * Runs vmxhost with `args` and returns { status, stdout, stderr }. Throws with the whole output
 * when the exit status is not 0, unless `allowFailure` is set. Options: cwd, env (added to the
 * environment), input (standard input), timeout in ms.
 */
export function runHost(args, { cwd, env = {}, input, timeout = 120000, allowFailure = false } = {}) {
  const exe = hostPath();
  if (!existsSync(exe)) throw new Error(`vmxhost not found at ${exe} (set VMX_BIN_DIR or build first)`);
  const result = spawnSync(exe, args, {
    cwd,
    env: { ...process.env, ...env },
    input,
    timeout,
    encoding: 'utf8',
    maxBuffer: 64 << 20,
  });
  if (result.error) throw new Error(`vmxhost ${args.join(' ')}: ${result.error.message}`);
  const out = { status: result.status, signal: result.signal, stdout: result.stdout, stderr: result.stderr };
  if (!allowFailure && result.status !== 0) {
    throw new Error(
      `vmxhost ${args.join(' ')} exited with ${result.status ?? result.signal}\n--- stdout\n${result.stdout}\n--- stderr\n${result.stderr}`,
    );
  }
  return out;
}
