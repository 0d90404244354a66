// hosts/web/serve.mjs answered over HTTP: each type, gzip when asked for (q-values, any case),
// the headers every answer carries, 304 for a copy still good (with no length), 405 for other
// methods, nothing outside the folder (through links too), absolute-form targets, requests sent
// together on one connection each answered whole, a silent connection closed, a bad port refused.
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {connect} from 'node:net';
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
// Links out of the folder, by a full path and by a relative one, and one that stays inside.
symlinkSync('/etc/passwd', join(site, 'passwd.html'));
symlinkSync('../secret', join(site, 'secret.js'));
mkdirSync(join(site, 'up'));
symlinkSync('..', join(site, 'up', 'out'));
symlinkSync('index.html', join(site, 'same.html'));
// Large enough to fill a connection's buffers many times over; not gzipped, as PNG.
const big = Buffer.alloc(3 << 20);
for (let i = 0; i < big.length; ++i) big[i] = (i * 7919) >> 5;
writeFileSync(join(site, 'big.png'), big);

// Writes raw onto a new connection and collects what comes back until the server has sent
// length bytes or closed; the client reads slowly, a chunk every few milliseconds.
function raw(port, text, length = Infinity) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let got = 0;
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    socket.on('data', (chunk) => {
      chunks.push(chunk);
      got += chunk.length;
      if (got >= length) socket.end();
      socket.pause();
      setTimeout(() => socket.resume(), 2);
    });
    socket.on('close', () => resolve(Buffer.concat(chunks)));
    socket.on('error', reject);
  });
}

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
  for (const path of ['/../secret', '/%2e%2e/secret', '/..%2fsecret', '/missing.js', '/passwd.html', '/secret.js',
                      '/up/out/secret']) {
    const answer = await fetchRaw(port, 'GET', path);
    check(`${path} is not found`, answer.status === 404 ? [] : [`${answer.status} ${answer.body}`]);
  }
  const same = await fetchRaw(port, 'GET', '/same.html');
  check('a link to a file inside the folder is served', same.status === 200 && same.body.toString() === files['index.html'][0] ? [] : [`${same.status}`]);
  const absolute = (await raw(port, 'GET http://127.0.0.1/verdict.js?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n')).toString();
  check('an absolute-form target is served as its path',
        absolute.startsWith('HTTP/1.1 200') && absolute.endsWith(files['verdict.js'][0]) ? [] : [absolute.split('\r\n')[0]]);
  // Requests sent together and read slowly: each answer whole and in order, the last closing.
  const count = 12;
  const asked = 'GET /big.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'.repeat(count - 1) +
                'GET /big.png HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n';
  const answers = await raw(port, asked);
  const faults = [];
  let at = 0;
  for (let k = 0; k < count && faults.length === 0; ++k) {
    const end = answers.indexOf('\r\n\r\n', at);
    const headText = answers.subarray(at, end).toString();
    const length = Number((/content-length: (\d+)/i.exec(headText) || [])[1]);
    if (!headText.startsWith('HTTP/1.1 200') || length !== big.length) faults.push(`answer ${k}: ${headText.split('\r\n')[0]} ${length}`);
    else if (!answers.subarray(end + 4, end + 4 + length).equals(big)) faults.push(`answer ${k}: body differs`);
    at = end + 4 + length;
  }
  if (faults.length === 0 && at !== answers.length) faults.push(`${answers.length - at} bytes more`);
  check(`${count} requests sent together, read slowly, each answered whole`, faults);
  const encodings = [
    ['gzip;q=0', false], ['GZIP', true], ['deflate, gzip;q=0.5', true], ['*', true], ['*;q=0', false],
    ['gzip;q=0, *', false], ['identity', false], ['br;q=1, Gzip ; Q=0.001', true], ['gzip;q=0.000', false],
  ];
  for (const [header, gzip] of encodings) {
    const answer = await fetchRaw(port, 'GET', '/verdict.js', {'Accept-Encoding': header});
    const got = answer.headers['content-encoding'] === 'gzip';
    check(`Accept-Encoding: ${header} ${gzip ? 'takes' : 'refuses'} gzip`, got === gzip ? [] : [`encoding ${answer.headers['content-encoding']}`]);
  }
  for (const gzip of [false, true]) {
    const asked = gzip ? {'Accept-Encoding': 'gzip'} : {};
    const fresh = await fetchRaw(port, 'GET', '/index.wasm', asked);
    const {etag} = fresh.headers;
    const modified = fresh.headers['last-modified'];
    const faults = [];
    if (!etag || !modified) faults.push(`ETag ${etag}, Last-Modified ${modified}`);
    for (const [name, headers] of [['If-None-Match', {'If-None-Match': etag}], ['If-Modified-Since', {'If-Modified-Since': modified}],
                                   ['a list of tags', {'If-None-Match': `"other", W/${etag}`}]]) {
      const again = await fetchRaw(port, 'GET', '/index.wasm', {...asked, ...headers});
      if (again.status !== 304 || again.body.length !== 0 || again.headers.etag !== etag) faults.push(`${name}: ${again.status}`);
      if (again.headers['content-length'] !== undefined) faults.push(`${name}: Content-Length ${again.headers['content-length']}`);
    }
    const other = await fetchRaw(port, 'GET', '/index.wasm', {...asked, 'If-None-Match': '"other"'});
    if (other.status !== 200) faults.push(`another tag: ${other.status}`);
    check(`a copy still good is a 304 by its ETag or date${gzip ? ', gzipped' : ''}`, faults);
  }
  const plainTag = (await fetchRaw(port, 'GET', '/index.wasm')).headers.etag;
  const packedTag = (await fetchRaw(port, 'GET', '/index.wasm', {'Accept-Encoding': 'gzip'})).headers.etag;
  writeFileSync(join(site, 'index.wasm'), '\0asm\x01\0\0\x01');
  const changed = await fetchRaw(port, 'GET', '/index.wasm', {'If-None-Match': plainTag});
  check('each encoding has its own tag, and a changed file a new one',
        plainTag !== packedTag && changed.status === 200 && changed.headers.etag !== plainTag ? [] : [`${plainTag} ${packedTag} ${changed.status}`]);
  // Whether the server closes them at all, not how soon: the test gives up after 30 s.
  for (const [name, bytes] of [['sends nothing', ''], ['sends half a request line', 'GET /index.html HT']]) {
    const closed = await new Promise((resolve) => {
      const socket = connect(port, '127.0.0.1', () => socket.write(bytes));
      const giveUp = setTimeout(() => { socket.destroy(); resolve(false); }, 30000);
      socket.on('data', () => {});
      socket.on('close', () => { clearTimeout(giveUp); resolve(true); });
    });
    check(`a connection that ${name} is closed by the server`, closed ? [] : ['still open after 30 s']);
  }
  const refused = spawnSync(process.execPath, [serve, site, 'eighty'], {encoding: 'utf8'});
  check('a port that is not a number is refused', refused.status === 2 && refused.stderr.startsWith('usage:') ? [] : [`exit ${refused.status}`]);
  const missing = spawnSync(process.execPath, [serve, join(site, 'none')], {encoding: 'utf8'});
  check('a folder that is not there is refused', missing.status === 2 && /is not a folder/.test(missing.stderr) ? [] : [`exit ${missing.status}`]);
  const help = spawnSync(process.execPath, [serve, '--help'], {encoding: 'utf8'});
  check('--help says the usage', help.status === 0 && help.stdout.startsWith('usage:') ? [] : [`exit ${help.status}`]);
} finally {
  server.kill();
  rmSync(work, {recursive: true, force: true});
}
process.exit(failures > 0 ? 1 : 0);
