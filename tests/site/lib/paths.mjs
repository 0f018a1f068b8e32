// Where the site tests find the repository, the built programs and their artifacts folder.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');

/** Folder of vmxhost and the plug-ins: env VMX_BIN_DIR (ctest sets it), else <repo>/build/bin. */
export function binDir() {
  return process.env.VMX_BIN_DIR || join(repoRoot, 'build', 'bin');
}

/** Screenshots and other outputs worth keeping: env VMX_ARTIFACTS_DIR, else <bin>/../artifacts. */
export function artifactsDir() {
  return process.env.VMX_ARTIFACTS_DIR || join(binDir(), '..', 'artifacts');
}
