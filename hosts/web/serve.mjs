// Serves a folder on 127.0.0.1 (browsers refuse WebAssembly from file://), gzipped for clients
// that take it, under a Content-Security-Policy that the page satisfies; revalidation by ETag or
// Last-Modified costs a 304. Only files whose real path is inside the folder are served, and
// each is streamed as the client reads it, so that memory stays bounded however many requests
// wait on a connection and however many connections there are.
// Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints the address when ready.
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {open, readlink} from 'node:fs/promises';
import {constants, existsSync, realpathSync, statSync} from 'node:fs';
import {extname, resolve, sep} from 'node:path';
import {pipeline} from 'node:stream/promises';
import {createGzip} from 'node:zlib';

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
// The gzipped files kept: a site's worth, so that old builds' files leave as new ones come;
// a file larger than packLimit is sent as it is.
const packedLimit = 64;
const packedBytesLimit = 64 << 20;
const packLimit = 16 << 20;
// The files' tags kept, each a hash of a file's bytes as they are.
const taggedLimit = 1024;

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
if (!existsSync(folder) || !statSync(folder).isDirectory()) {
  console.error(`serve.mjs: ${folder} is not a folder`);
  process.exit(2);
}
const root = realpathSync(resolve(folder));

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

// What is known of a file by its identity and times, dropped with the oldest first: a promise,
// so that requests arriving together for a file read it once.
class Known {
  constructor(count, bytes = Infinity) {
    Object.assign(this, {count, bytes, held: 0, entries: new Map()});
  }

  get(key, make, sizeOf = () => 0) {
    let entry = this.entries.get(key);
    if (entry) {
      this.entries.delete(key);
    } else {
      entry = {value: make(), size: 0};
      entry.value.then((value) => {
        entry.size = sizeOf(value);
        this.held += entry.size;
        this.trim();
      }, () => this.entries.get(key) === entry && this.entries.delete(key));
    }
    this.entries.set(key, entry);
    this.trim();
    return entry.value;
  }

  trim() {
    while (this.entries.size > this.count || this.held > this.bytes) {
      const [key, entry] = this.entries.entries().next().value;
      this.entries.delete(key);
      this.held -= entry.size;
    }
  }
}
const tags = new Known(taggedLimit);
const packed = new Known(packedLimit, packedBytesLimit);

// The open file's bytes, read as a stream from its start.
function bytesOf(file, size) {
  return file.createReadStream({start: 0, end: Math.max(size - 1, 0), autoClose: false});
}

async function hashOf(file, size) {
  const hash = createHash('sha256');
  if (size > 0) await pipeline(bytesOf(file, size), hash);
  return hash.digest('base64url').slice(0, 22);
}

async function gzipOf(file, size) {
  const chunks = [];
  await pipeline(size > 0 ? bytesOf(file, size) : [Buffer.alloc(0)], createGzip({level: 9}), async (packed) => {
    for await (const chunk of packed) chunks.push(chunk);
  });
  return Buffer.concat(chunks);
}

// The regular file name leads to, opened once and checked where the open file really is, so that
// a link swapped in meanwhile leads nowhere outside the folder; a FIFO does not hold it up.
async function openInside(name) {
  const file = await open(name, constants.O_RDONLY | constants.O_NONBLOCK);
  try {
    const real = await readlink(`/proc/self/fd/${file.fd}`).catch(() => realpathSync(name));
    const info = await file.stat({bigint: true});
    if (!real.startsWith(root + sep) || !info.isFile()) throw new Error('not a file of the folder');
    return {file, info};
  } catch (error) {
    await file.close();
    throw error;
  }
}

// The file, its tag and, when gzipped, its packed bytes; the caller closes file.
async function load(name, gzip) {
  const {file, info} = await openInside(name);
  try {
    const size = Number(info.size);
    const key = `${info.dev} ${info.ino} ${info.size} ${info.mtimeNs} ${info.ctimeNs}`;
    const tag = await tags.get(key, () => hashOf(file, size));
    const pack = gzip && size <= packLimit;
    const content = pack ? await packed.get(key, () => gzipOf(file, size), (b) => b.length) : null;
    // Each encoding is its own representation, with its own tag.
    return {file, size, content, etag: `"${tag}${pack ? '-gz' : ''}"`,
            modified: new Date(Number(info.mtimeMs / 1000n) * 1000)};
  } catch (error) {
    await file.close();
    throw error;
  }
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

// The path of a request's target: origin-form, or absolute-form as a proxy would send it.
function targetPath(url) {
  const absolute = /^https?:\/\//i.test(url);
  if (!absolute && !url.startsWith('/')) throw new Error('not a path');
  return decodeURIComponent(new URL(absolute ? url : `http://127.0.0.1${url}`).pathname);
}

// The file as the client reads it: its stream waits while the connection's buffer is full.
async function send(response, file, head) {
  try {
    if (head || file.size === 0) {
      response.end();
    } else {
      await pipeline(bytesOf(file.file, file.size), response);
    }
  } catch {
    response.destroy();
  } finally {
    await file.file.close();
  }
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
    path = targetPath(request.url);
  } catch {
    return answer(response, 400, {'Content-Type': 'text/plain'}, Buffer.from('bad request\n'), head);
  }
  // A request waiting behind others on its connection opens nothing until its turn, so that a
  // client that sends many and reads none holds one file and one stream's buffer.
  if (!response.socket) await new Promise((turn) => response.once('socket', turn));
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
  // A 304 has no body, and so no length to give (RFC 9110 8.6).
  if (unchanged(request, file)) {
    response.writeHead(304, {...common, ...headers});
    response.end();
    return file.file.close();
  }
  headers['Content-Type'] = types[type] || 'application/octet-stream';
  if (file.content) {
    headers['Content-Encoding'] = 'gzip';
    await file.file.close();
    return answer(response, 200, headers, file.content, head);
  }
  response.writeHead(200, {...common, ...headers, 'Content-Length': file.size});
  return send(response, file, head);
});

server.keepAliveTimeout = requestLineMs;
server.on('error', (error) => {
  console.error(`serve.mjs: ${error.message}`);
  process.exit(1);
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
