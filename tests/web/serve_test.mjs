// hosts/web/serve.mjs answered over HTTP: each type, gzip when asked for, the headers every
// answer carries, 405 for other methods, nothing outside the folder, a bad port refused.
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createInterface} from 'node:readline';
import {gunzipSync} from 'node:zlib';

const serve = new URL('../../hosts/web/serve.mjs', import.meta.url).pathname;
const work = mkdtempSync(join(tmpdir(), 'parvenna-serve-'));
const site = join(work, 'site');
mkdirSync(site);
const files = {
  'index.html': ['<!doctype html><p>page</p>', 'text/html; charset=utf-8'],
  'index.wasm': ['\0asm\x01\0\0\0', 'application/wasm'],
  'verdict.js': ['postMessage(1);', 'text/javascript; charset=utf-8'],
  'manifest.webmanifest': ['{}', 'application/manifest+json'],
};
for (const [name, [text]] of Object.entries(files)) writeFileSync(join(site, name), text);
writeFileSync(join(work, 'secret'), 'outside');

function fetchRaw(port, method, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const asked = request({host: '127.0.0.1', port, method, path, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    asked.on('error', reject);
    asked.end();
  });
}

let failures = 0;
function check(name, faults) {
  if (faults.length > 0) ++failures;
  console.log(faults.length === 0 ? `ok: ${name}` : `FAIL: ${name}: ${faults.join('; ')}`);
}

const server = spawn(process.execPath, [serve, site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
try {
  const first = await createInterface({input: server.stdout})[Symbol.asyncIterator]().next();
  const port = Number(new URL(first.value).port);
  for (const [name, [text, type]] of Object.entries(files)) {
    const plain = await fetchRaw(port, 'GET', `/${name}`);
    const packed = await fetchRaw(port, 'GET', `/${name}`, {'Accept-Encoding': 'gzip, deflate'});
    const faults = [];
    if (plain.status !== 200 || plain.headers['content-type'] !== type) faults.push(`${plain.status} ${plain.headers['content-type']}`);
    if (plain.body.toString('latin1') !== text || plain.headers['content-encoding']) faults.push('plain body differs');
    if (packed.headers['content-encoding'] !== 'gzip' || gunzipSync(packed.body).toString('latin1') !== text) {
      faults.push(`gzip: ${packed.headers['content-encoding']}`);
    }
    if (packed.headers['x-content-type-options'] !== 'nosniff') faults.push('no nosniff');
    if (!/script-src 'self' 'wasm-unsafe-eval'/.test(packed.headers['content-security-policy'] || '')) faults.push('no policy');
    check(`${name} as ${type}, gzipped when asked`, faults);
  }
  const root = await fetchRaw(port, 'GET', '/?deal=7');
  check('/ is index.html, whatever the query', root.status === 200 && root.body.toString() === files['index.html'][0] ? [] : [`${root.status}`]);
  const head = await fetchRaw(port, 'HEAD', '/index.wasm');
  check('HEAD has the headers and no body',
        head.status === 200 && head.headers['content-length'] === '8' && head.body.length === 0 ? [] : [`${head.status} ${head.headers['content-length']}`]);
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
    const answer = await fetchRaw(port, method, '/index.html');
    check(`${method} is 405`, answer.status === 405 && answer.headers.allow === 'GET, HEAD' ? [] : [`${answer.status} ${answer.headers.allow}`]);
  }
  for (const path of ['/../secret', '/%2e%2e/secret', '/..%2fsecret', '/missing.js']) {
    const answer = await fetchRaw(port, 'GET', path);
    check(`${path} is not found`, answer.status === 404 ? [] : [`${answer.status} ${answer.body}`]);
  }
  const refused = spawnSync(process.execPath, [serve, site, 'eighty'], {encoding: 'utf8'});
  check('a port that is not a number is refused', refused.status === 2 && refused.stderr.startsWith('usage:') ? [] : [`exit ${refused.status}`]);
} finally {
  server.kill();
  rmSync(work, {recursive: true, force: true});
}
process.exit(failures > 0 ? 1 : 0);
