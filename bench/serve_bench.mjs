// What hosts/web/serve.mjs holds while clients ask for a 3 MB file and read nothing: one
// connection sending 300 requests at once, and 300 connections sending 20 each. Prints the
// server's peak resident memory for each, plain (PNG) and gzipped (WebAssembly).
// Usage: node bench/serve_bench.mjs [SERVE.MJS...]   (default: the tree's own)
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createInterface} from 'node:readline';
import {setTimeout as sleep} from 'node:timers/promises';

const servers = process.argv.length > 2 ? process.argv.slice(2) : [new URL('../hosts/web/serve.mjs', import.meta.url).pathname];
const holdMs = 6000;
const site = mkdtempSync(join(tmpdir(), 'parvenna-serve-bench-'));
const bytes = Buffer.alloc(3 << 20);
for (let i = 0; i < bytes.length; ++i) bytes[i] = (i * 2654435761) >>> 24;
writeFileSync(join(site, 'big.png'), bytes);
writeFileSync(join(site, 'big.wasm'), bytes);

// NaN once the server has ended, as under a memory limit it outgrew.
function kilobytes(pid, field) {
  try {
    const status = readFileSync(`/proc/${pid}/status`, 'utf8');
    return Number(new RegExp(`${field}:\\s+(\\d+)`).exec(status)[1]);
  } catch {
    return NaN;
  }
}

// Opens connections, each sending requests for path at once and reading nothing, for holdMs.
async function flood(port, connections, requests, path, gzip) {
  const ask = `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n${gzip ? 'Accept-Encoding: gzip\r\n' : ''}\r\n`;
  const sockets = [];
  for (let k = 0; k < connections; ++k) {
    const socket = connect(port, '127.0.0.1');
    socket.on('error', () => {});
    socket.pause();
    socket.write(ask.repeat(requests));
    sockets.push(socket);
  }
  await sleep(holdMs);
  for (const socket of sockets) socket.destroy();
}

async function measure(serve, connections, requests, path, gzip) {
  const server = spawn(process.execPath, [serve, site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const first = await createInterface({input: server.stdout})[Symbol.asyncIterator]().next();
  const port = Number(new URL(first.value).port);
  const before = kilobytes(server.pid, 'VmRSS');
  await flood(port, connections, requests, path, gzip);
  const peak = kilobytes(server.pid, 'VmHWM');
  server.kill();
  return {before, peak};
}

const cases = [[1, 300, '/big.png', false], [300, 20, '/big.png', false], [1, 300, '/big.wasm', true], [300, 20, '/big.wasm', true]];
console.log('| server | clients | file | at start | peak |');
console.log('|---|---|---|---|---|');
for (const serve of servers) {
  for (const [connections, requests, path, gzip] of cases) {
    const {before, peak} = await measure(serve, connections, requests, path, gzip);
    const who = connections === 1 ? `1 connection, ${requests} requests` : `${connections} connections × ${requests} requests`;
    const most = Number.isNaN(peak) ? 'ended, out of memory' : `${(peak / 1024).toFixed(0)} MB`;
    console.log(`| ${serve} | ${who} | ${path.slice(1)}${gzip ? ', gzipped' : ''} | ${(before / 1024).toFixed(0)} MB | ${most} |`);
  }
}
rmSync(site, {recursive: true, force: true});
