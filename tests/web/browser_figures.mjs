// What the page costs in the system's headless Chromium: CPU over 10 s idle against an
// about:blank tab in the same browser, CPU over 10 s of dragging a card in circles against the
// same pointer motion over about:blank, and the gzipped size of what a player downloads. Figures only; nothing here passes or fails.
// Usage: node browser_figures.mjs SITE-FOLDER
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, startServer} from './chromium.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node browser_figures.mjs SITE-FOLDER');
  process.exit(2);
}
const seconds = 10;
const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));

function readStat(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    return {ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12])};
  } catch {
    return null;
  }
}

// CPU ticks of every process of the browser started with this profile.
function browserTicks(profileDir) {
  const stats = new Map();
  let root = null;
  for (const name of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    const stat = readStat(name);
    if (!stat) continue;
    stats.set(Number(name), stat);
    try {
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      if (root === null && cmdline.includes(`--user-data-dir=${profileDir}`) &&
          !cmdline.includes('--type=')) root = Number(name);
    } catch {}
  }
  let total = 0;
  for (const [pid, stat] of stats) {
    for (let p = pid; p > 1 && stats.has(p); p = stats.get(p).ppid) {
      if (p === root) {
        total += stat.ticks;
        break;
      }
    }
  }
  return total;
}

// Per cent of one core the browser used while during() ran for the measuring time.
async function cpuPercent(profileDir, during) {
  const before = browserTicks(profileDir);
  const started = process.hrtime.bigint();
  await during();
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  return (100 * (browserTicks(profileDir) - before) / ticksPerSecond) / elapsed;
}

const wait = (page) => page.waitForTimeout(seconds * 1000);

// Idle costs come in bursts (a collection now and then), so idling is measured three times over.
async function idleWindows(profileDir, page) {
  const windows = [];
  for (let i = 0; i < 3; ++i) windows.push(await cpuPercent(profileDir, () => wait(page)));
  const median = [...windows].sort((a, b) => a - b)[1];
  return `${median.toFixed(1)} (median; windows ${windows.map((w) => w.toFixed(1)).join(', ')})`;
}

// The 5♣ of deal 2 carried round and round over the board; over a blank page the same motion.
async function dragInCircles(page, frame) {
  const at = (x, y) => [frame.x + x * frame.width / 640, frame.y + y * frame.height / 350];
  await page.mouse.move(...at(352, 100));
  await page.mouse.down();
  const end = Date.now() + seconds * 1000;
  for (let step = 0; Date.now() < end; ++step) {
    const angle = step * Math.PI / 30;
    await page.mouse.move(...at(300 + 120 * Math.cos(angle), 180 + 80 * Math.sin(angle)));
    await page.waitForTimeout(16);
  }
  await page.mouse.up();
}

function downloadSizes() {
  return ['index.html', 'index.js', 'index.wasm'].map((name) => {
    const bytes = readFileSync(join(site, name));
    return {name, bytes: bytes.length, gzipped: gzipSync(bytes, {level: 9}).length};
  });
}

const profileDir = mkdtempSync(join(tmpdir(), 'parvenna-figures-'));
const {context, page} = await launchChromium(profileDir, {width: 1280, height: 984});
const {server, address} = await startServer(site);
try {
  await page.goto('about:blank');
  await page.waitForTimeout(5000);
  const blank = await idleWindows(profileDir, page);
  // Where the page puts its picture in this window.
  const picture = {x: 0, y: 0, width: 1280, height: 960};
  const blankMoving = await cpuPercent(profileDir, () => dragInCircles(page, picture));
  await page.goto(`${address}?deal=2`);
  await page.mouse.move(400, 400);
  await page.waitForTimeout(5000);
  const idle = await idleWindows(profileDir, page);
  const frame = await page.locator('#screen').boundingBox();
  const dragging = await cpuPercent(profileDir, () => dragInCircles(page, frame));
  console.log(`CPU over ${seconds} s, per cent of one core, the whole browser:`);
  console.log(`  about:blank tab, idle                ${blank}`);
  console.log(`  the page, idle                       ${idle}`);
  console.log(`  about:blank tab, pointer in circles  ${blankMoving.toFixed(1)}`);
  console.log(`  the page, dragging a card in circles ${dragging.toFixed(1)}`);
  console.log('Download (gzip -9):');
  const sizes = downloadSizes();
  for (const {name, bytes, gzipped} of sizes) console.log(`  ${name.padEnd(12)} ${bytes} bytes, ${gzipped} gzipped`);
  console.log(`  together     ${sizes.reduce((sum, s) => sum + s.gzipped, 0)} bytes gzipped`);
} finally {
  await context.close();
  server.kill();
  rmSync(profileDir, {recursive: true, force: true});
}
