// Serves a folder on 127.0.0.1 (browsers refuse WebAssembly from file://), gzipped for clients
// that take it, under a Content-Security-Policy that the page satisfies; revalidation by ETag or
// Last-Modified costs a 304.
// Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints the address when ready.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {existsSync, statSync} from 'node:fs';
import {extname, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};
const compressible = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.json']);

// The page's own files only; WebAssembly needs 'wasm-unsafe-eval' to be compiled at all.
const policy = ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "worker-src 'self'",
  "style-src 'self'", "img-src 'self'", "connect-src 'self'", "manifest-src 'self'",
  "object-src 'none'", "base-uri 'none'", "form-action 'none'", "frame-ancestors 'none'"].join('; ');
const common = {'X-Content-Type-Options': 'nosniff', 'Content-Security-Policy': policy};

// A client that opens a connection and sends no whole request line in this time is let go.
const requestLineMs = 5000;
// The gzipped files kept: a site's worth, so that old builds' files leave as new ones come.
const packedLimit = 64;

const usage = 'usage: node serve.mjs FOLDER [PORT]';
const [folder, port = '8000', ...extra] = process.argv.slice(2);
if (!folder || extra.length > 0 || !/^\d+$/.test(port) || Number(port) > 65535) {
  console.error(usage);
  process.exit(2);
}
if (folder === '--help' || folder === '-h') {
  console.log(usage);
  process.exit(0);
}
const root = resolve(folder);
if (!existsSync(root) || !statSync(root).isDirectory()) {
  console.error(`serve.mjs: ${folder} is not a folder`);
  process.exit(2);
}

// Whether the client takes gzip: its q-value, else that of "*", above zero (RFC 9110 12.5.3).
function takesGzip(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(name.trim(), Number.isFinite(weight) ? weight : 0);
  }
  const weight = weights.has('gzip') ? weights.get('gzip') : weights.get('*');
  return weight !== undefined && weight > 0;
}

// Each file gzipped once for as long as it is unchanged; the least recently used go first.
const packed = new Map();
function gzipped(key, bytes) {
  let entry = packed.get(key);
  if (entry) {
    packed.delete(key);
  } else {
    entry = gzipSync(bytes, {level: 9});
  }
  packed.set(key, entry);
  while (packed.size > packedLimit) packed.delete(packed.keys().next().value);
  return entry;
}

async function load(path, gzip) {
  const info = await stat(path);
  if (!info.isFile()) throw new Error('not a file');
  const bytes = await readFile(path);
  const tag = createHash('sha256').update(bytes).digest('base64url').slice(0, 22);
  const content = gzip ? gzipped(`${path} ${tag}`, bytes) : bytes;
  // Each encoding is its own representation, with its own tag.
  return {content, etag: `"${tag}${gzip ? '-gz' : ''}"`, modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000)};
}

// If-None-Match wins over If-Modified-Since when both are sent.
function unchanged(request, file) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) return tags.trim() === '*' || tags.split(',').some((t) => t.trim().replace(/^W\//, '') === file.etag);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && file.modified.getTime() <= since;
}

function answer(response, status, headers, content, head) {
  response.writeHead(status, {...common, ...headers, 'Content-Length': content.length});
  response.end(head ? undefined : content);
}

// Node checks the deadlines once per connectionsCheckingInterval: a connection that has not sent
// its whole request head in time gets a 408 and is closed; between the requests of a connection
// kept alive, keepAliveTimeout does the same.
const server = createServer({headersTimeout: requestLineMs, requestTimeout: 30000,
                             connectionsCheckingInterval: 1000}, async (request, response) => {
  const head = request.method === 'HEAD';
  if (request.method !== 'GET' && !head) {
    return answer(response, 405, {'Allow': 'GET, HEAD', 'Content-Type': 'text/plain'},
                  Buffer.from('method not allowed\n'), false);
  }
  let path;
  try {
    path = decodeURIComponent(new URL(`http://127.0.0.1${request.url}`).pathname);
  } catch {
    return answer(response, 400, {'Content-Type': 'text/plain'}, Buffer.from('bad request\n'), head);
  }
  const name = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
  const type = extname(name);
  const gzip = compressible.has(type) && takesGzip(request.headers['accept-encoding']);
  let file;
  try {
    if (!name.startsWith(root + sep)) throw new Error('outside the folder');
    file = await load(name, gzip);
  } catch {
    return answer(response, 404, {'Content-Type': 'text/plain'}, Buffer.from('not found\n'), head);
  }
  const headers = {'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding', 'ETag': file.etag,
                   'Last-Modified': file.modified.toUTCString()};
  if (unchanged(request, file)) return answer(response, 304, headers, Buffer.alloc(0), true);
  headers['Content-Type'] = types[type] || 'application/octet-stream';
  if (gzip) headers['Content-Encoding'] = 'gzip';
  answer(response, 200, headers, file.content, head);
});

server.keepAliveTimeout = requestLineMs;
server.on('error', (error) => {
  console.error(`serve.mjs: ${error.message}`);
  process.exit(1);
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
