// Serves a folder on 127.0.0.1 (browsers refuse WebAssembly from file://).
// Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints the address when ready.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

const [folder, port = '8000'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}

const server = createServer(async (request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  const name = normalize(path === '/' ? '/index.html' : path);
  try {
    if (name.includes('..')) throw new Error('outside the folder');
    const body = await readFile(join(folder, name));
    response.writeHead(200, {'Content-Type': types[extname(name)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    response.end(body);
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain'});
    response.end('not found\n');
  }
});
server.on('error', (error) => {
  console.error(`serve.mjs: ${error.message}`);
  process.exit(1);
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
