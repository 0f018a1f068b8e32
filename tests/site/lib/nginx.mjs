// nginx in front of php-fpm, as a site owner deploys the page: both started by the test with
// their own configuration in a temporary folder, nginx on a free loopback port, php-fpm on a
// Unix socket beside it, the pages run as the unprivileged PHP_USER.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { makeTempDir } from './cleanup.mjs';
import { iniArguments, phpSettings, serverHandle, startOnFreePort } from './php.mjs';
import { startService, waitUntil } from './process.mjs';
import { PHP_GROUP, PHP_USER, openToPhpUser } from './server-kind.mjs';

const readText = (file) => (existsSync(file) ? readFileSync(file, 'utf8') : '');

const NGINX = '/usr/sbin/nginx';
const PHP_FPM = '/usr/sbin/php-fpm8.2';

function fpmConfig(dir, workers) {
  return [
    '[global]',
    `pid = ${join(dir, 'php-fpm.pid')}`,
    `error_log = ${join(dir, 'php-fpm.log')}`,
    'daemonize = no',
    '',
    '[site]',
    `user = ${PHP_USER}`,
    `group = ${PHP_GROUP}`,
    `listen = ${join(dir, 'php-fpm.sock')}`,
    `listen.owner = ${PHP_USER}`,
    `listen.group = ${PHP_GROUP}`,
    'listen.mode = 0660',
    'pm = static',
    `pm.max_children = ${workers}`,
    // The workers get the environment the test gave the master, as php -S does.
    'clear_env = no',
    'catch_workers_output = yes',
    '',
  ].join('\n');
}

function nginxConfig(dir, docroot, port) {
  const temp = (what) => `${what}_temp_path ${join(dir, `nginx-${what}`)};`;
  return `# nginx for one site test: loopback only, its own files, no system service.
daemon off;
master_process on;
worker_processes 1;
user ${PHP_USER} ${PHP_GROUP};
pid ${join(dir, 'nginx.pid')};
error_log ${join(dir, 'nginx-error.log')} warn;
# Each request holds two connections, the client's and the one to php-fpm.
events { worker_connections 1024; }
http {
   include /etc/nginx/mime.types;
   default_type application/octet-stream;
   access_log off;
   ${temp('client_body')}
   ${temp('proxy')}
   ${temp('fastcgi')}
   ${temp('uwsgi')}
   ${temp('scgi')}
   # Large enough for the oversized posts the tests send; PHP's own post_max_size still applies.
   client_max_body_size 16m;
   server {
      listen 127.0.0.1:${port};
      server_name localhost;
      root ${docroot};
      index index.php index.html;
      location ~ \\.php$ {
         try_files $uri =404;
         include /etc/nginx/fastcgi.conf;
         fastcgi_pass unix:${join(dir, 'php-fpm.sock')};
      }
   }
}
`;
}

/** Starts php-fpm and nginx for `docroot`; the options and the result are startPhp's. */
export async function startNginx({ docroot, socket, workers = 4, ini = {}, env = {}, timeout = 20000 } = {}) {
  if (!docroot || !existsSync(docroot)) throw new Error(`startPhp: docroot ${docroot} does not exist`);
  const tmp = makeTempDir('vmx-nginx-');
  const dir = tmp.dir;
  const php = phpSettings(dir, { socket, ini });
  // The PHP user writes sessions, mail and its error log here, and the page's folder is its own.
  writeFileSync(php.errorLog, '');
  openToPhpUser(dir);
  openToPhpUser(docroot);

  const fpmConf = join(dir, 'php-fpm.conf');
  writeFileSync(fpmConf, fpmConfig(dir, workers));
  const fpm = startService(PHP_FPM, ['--nodaemonize', '--fpm-config', fpmConf, ...iniArguments(php.settings)], {
    cwd: docroot,
    env: { ...process.env, ...env },
    logFile: join(dir, 'php-fpm.out'),
    name: 'php-fpm',
  });
  try {
    await waitUntil(() => existsSync(join(dir, 'php-fpm.sock')), {
      timeout,
      what: 'php-fpm socket',
      failed: fpm.exitReason,
    });
  } catch (err) {
    await fpm.stop();
    await tmp.remove();
    throw err;
  }

  let server;
  let port;
  let url;
  const conf = join(dir, 'nginx.conf');
  const errorLog = join(dir, 'nginx-error.log');
  try {
    ({ server, port, url } = await startOnFreePort(
      (freeOne) => {
        writeFileSync(conf, nginxConfig(dir, docroot, freeOne));
        writeFileSync(errorLog, '');
        const service = startService(NGINX, ['-p', `${dir}/`, '-c', conf, '-e', errorLog], {
          cwd: dir,
          logFile: join(dir, 'nginx.out'),
          name: 'nginx',
        });
        // nginx reports a port in use in its own error log.
        return { ...service, log: () => service.log() + readText(errorLog) };
      },
      { timeout, what: 'nginx' },
    ));
  } catch (err) {
    await fpm.stop();
    await tmp.remove();
    throw err;
  }
  return serverHandle({
    kind: 'nginx',
    url,
    port,
    pids: [server.pid, fpm.pid],
    docroot,
    dir,
    php,
    logs: () => [server.log(), fpm.log(), readText(join(dir, 'php-fpm.log'))],
    async stop() {
      await server.stop();
      await fpm.stop();
      await tmp.remove();
    },
  });
}
