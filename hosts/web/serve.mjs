// Serves a folder on 127.0.0.1 (browsers refuse WebAssembly from file://), gzipped for clients
// that take it, under a Content-Security-Policy that the page satisfies.
// Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints the address when ready.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, resolve, sep} from 'node:path';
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

const usage = 'usage: node serve.mjs FOLDER [PORT]';
const [folder, port = '8000', ...extra] = process.argv.slice(2);
if (!folder || extra.length > 0 || !/^\d+$/.test(port) || Number(port) > 65535) {
  console.error(usage);
  process.exit(2);
}
const root = resolve(folder);

// Each file gzipped once for as long as it is unchanged.
const packed = new Map();
async function body(path, gzip) {
  const bytes = await readFile(path);
  if (!gzip) return bytes;
  const {mtimeMs, size} = await stat(path);
  const key = `${path} ${mtimeMs} ${size}`;
  if (!packed.has(key)) packed.set(key, gzipSync(bytes, {level: 9}));
  return packed.get(key);
}

function answer(response, status, headers, content, head) {
  response.writeHead(status, {...common, ...headers, 'Content-Length': content.length});
  response.end(head ? undefined : content);
}

const server = createServer(async (request, response) => {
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
  const file = resolve(root, '.' + (path.endsWith('/') ? path + 'index.html' : path));
  const type = extname(file);
  const gzip = compressible.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  try {
    if (!file.startsWith(root + sep)) throw new Error('outside the folder');
    const content = await body(file, gzip);
    const headers = {'Content-Type': types[type] || 'application/octet-stream', 'Cache-Control': 'no-cache',
                     'Vary': 'Accept-Encoding'};
    if (gzip) headers['Content-Encoding'] = 'gzip';
    answer(response, 200, headers, content, head);
  } catch {
    answer(response, 404, {'Content-Type': 'text/plain'}, Buffer.from('not found\n'), head);
  }
});
server.on('error', (error) => {
  console.error(`serve.mjs: ${error.message}`);
  process.exit(1);
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
