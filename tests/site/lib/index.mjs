// The site-test harness: private MariaDB, a web server with PHP (php -S or nginx with php-fpm),
// an HTTP client with cookies, headless Chromium and the built host, each stopped exactly and
// cleaned up on failure.
export { onCleanup, cleanupAll, makeTempDir } from './cleanup.mjs';
export { waitUntil, startService } from './process.mjs';
export { freePort } from './ports.mjs';
export { startMariaDB, sqlString } from './mariadb.mjs';
export { phpLint, startPhp, writeMailCapture, parseMails, MAIL_SEPARATOR } from './php.mjs';
export { defaultServer, openToPhpUser, PHP_USER, PHP_GROUP } from './server-kind.mjs';
export { HttpClient, CookieJar } from './http.mjs';
export { launchBrowser, screenshot, chromiumPath, CHROMIUM_ARGS } from './browser.mjs';
export { repoRoot, binDir, artifactsDir } from './paths.mjs';
export { hostPath, pluginPath, runHost } from './host.mjs';
export { postReviewInFrame, summaryCounts } from './visitor.mjs';
