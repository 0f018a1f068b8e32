// Which web server the site tests serve pages with, and the file rights that serving as an
// unprivileged PHP user needs: the tests run as root, the pages as PHP_USER.
import { chmodSync, lstatSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

/** The user php-fpm runs the pages as, and its group, as on a site owner's server. */
export const PHP_USER = 'nobody';
export const PHP_GROUP = 'nogroup';

/** The server the tests use unless one chooses: VMX_SITE_SERVER, "builtin" (php -S) or "nginx". */
export function defaultServer() {
  const kind = process.env.VMX_SITE_SERVER || 'builtin';
  if (kind !== 'builtin' && kind !== 'nginx') throw new Error(`VMX_SITE_SERVER: unknown server "${kind}" (builtin or nginx)`);
  return kind;
}

/**
 * Lets the PHP user read and write everything below `path` (what a site owner does to the
 * page's folder with "chmod -R a+rwX"): folders 0777, files gain rw for all, links left alone.
 */
export function openToPhpUser(path) {
  const stat = lstatSync(path);
  if (stat.isSymbolicLink()) return;
  if (stat.isDirectory()) {
    chmodSync(path, 0o777);
    for (const name of readdirSync(path)) openToPhpUser(join(path, name));
  } else {
    chmodSync(path, (stat.mode & 0o777) | 0o666);
  }
}

// Under nginx the pages run as PHP_USER while the tests write stores, fixtures and published
// folders as root: files and folders made from here on are open to it.
if (defaultServer() === 'nginx') process.umask(0);
