// A small HTTP client for the site tests: keeps cookies like a browser (per host, by path,
// with expiry) and lets the test decide whether redirects are followed.

/** Cookie jar for one server; cookies are matched by name and path only. */
export class CookieJar {
  constructor() {
    this.cookies = new Map(); // key "path\0name" -> { name, value, path, expires }
  }

  /** Takes the Set-Cookie headers of a response. */
  store(response, requestUrl) {
    const defaultPath = new URL(requestUrl).pathname.replace(/\/[^/]*$/, '') || '/';
    for (const header of response.headers.getSetCookie()) {
      const [pair, ...attrs] = header.split(';');
      const eq = pair.indexOf('=');
      if (eq < 1) continue;
      const cookie = { name: pair.slice(0, eq).trim(), value: pair.slice(eq + 1).trim(), path: defaultPath, expires: null };
      for (const attr of attrs) {
        const [k, ...v] = attr.split('=');
        const key = k.trim().toLowerCase();
        const val = v.join('=').trim();
        if (key === 'path' && val.startsWith('/')) cookie.path = val;
        else if (key === 'max-age') cookie.expires = Date.now() + Number(val) * 1000;
        else if (key === 'expires' && cookie.expires === null) cookie.expires = Date.parse(val);
      }
      const id = `${cookie.path}\0${cookie.name}`;
      if (cookie.expires !== null && cookie.expires <= Date.now()) this.cookies.delete(id);
      else this.cookies.set(id, cookie);
    }
  }

  /** The Cookie header for a request URL, or undefined when no cookie applies. */
  header(requestUrl) {
    const path = new URL(requestUrl).pathname;
    const now = Date.now();
    const parts = [];
    for (const [id, c] of this.cookies) {
      if (c.expires !== null && c.expires <= now) {
        this.cookies.delete(id);
        continue;
      }
      if (path === c.path || path.startsWith(c.path.endsWith('/') ? c.path : `${c.path}/`)) parts.push(`${c.name}=${c.value}`);
    }
    return parts.length ? parts.join('; ') : undefined;
  }

  /** Value of a cookie by name (any path), or undefined. */
  get(name) {
    for (const c of this.cookies.values()) if (c.name === name) return c.value;
    return undefined;
  }

  clear() {
    this.cookies.clear();
  }
}

function encodeForm(form) {
  if (form instanceof URLSearchParams) return form;
  // An array of [name, value] pairs allows repeated names such as "name[]".
  return new URLSearchParams(Array.isArray(form) ? form : Object.entries(form));
}

/**
 * Client bound to a base URL. Every request returns
 * { status, headers, location, url, text, bytes, redirects } where `redirects` lists the
 * responses of the hops taken when following redirects.
 * Options of request(): method, headers, body, form (object or [name, value] pairs, sent as
 * application/x-www-form-urlencoded), redirect: 'manual' (default) or 'follow', maxRedirects.
 */
export class HttpClient {
  constructor(baseUrl, { jar = new CookieJar(), headers = {} } = {}) {
    this.baseUrl = baseUrl;
    this.jar = jar;
    this.headers = headers;
  }

  async request(path, { method = 'GET', headers = {}, body, form, redirect = 'manual', maxRedirects = 10, timeout = 30000 } = {}) {
    let url = new URL(path, this.baseUrl).href;
    let requestBody = form ? encodeForm(form) : body;
    const redirects = [];
    for (;;) {
      const cookie = this.jar.header(url);
      const res = await fetch(url, {
        method,
        headers: { ...this.headers, ...headers, ...(cookie ? { cookie } : {}) },
        body: requestBody,
        redirect: 'manual',
        signal: AbortSignal.timeout(timeout),
      });
      this.jar.store(res, url);
      const bytes = Buffer.from(await res.arrayBuffer());
      const result = {
        status: res.status,
        headers: res.headers,
        location: res.headers.get('location'),
        url,
        bytes,
        get text() {
          return bytes.toString('utf8');
        },
        redirects,
      };
      const isRedirect = res.status >= 300 && res.status < 400 && result.location;
      if (redirect !== 'follow' || !isRedirect) return result;
      if (redirects.length >= maxRedirects) throw new Error(`more than ${maxRedirects} redirects from ${path}`);
      redirects.push(result);
      url = new URL(result.location, url).href;
      // Like a browser: 303, and 301/302 after POST, continue as GET without a body.
      if (res.status === 303 || ((res.status === 301 || res.status === 302) && method === 'POST')) {
        method = 'GET';
        requestBody = undefined;
      }
    }
  }

  get(path, options = {}) {
    return this.request(path, { ...options, method: 'GET' });
  }

  post(path, form, options = {}) {
    return this.request(path, { ...options, method: 'POST', form });
  }
}
