// What the page costs in the system's headless Chromium: CPU over 10 s idle against an
// about:blank tab in the same browser, the same with the page's tab hidden, CPU over 10 s of
// dragging a card in circles against the same pointer motion over about:blank, the time from a
// move to the verdict in the title over a whole won game (parvenna-solve --script), and the
// gzipped size of what a player downloads. Figures only; nothing here passes or fails.
// Usage: node browser_figures.mjs SITE-FOLDER PARVENNA-SOLVE
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launchChromium, startServer} from './chromium.mjs';
import {hide, settle} from './page_checks.mjs';
import {winningMoves} from './win_moves.mjs';

const [site, solver] = process.argv.slice(2);
if (!site || !solver) {
  console.error('usage: node browser_figures.mjs SITE-FOLDER PARVENNA-SOLVE');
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

// Idle costs come in bursts (a collection now and then), so idling is measured five times over.
async function idleWindows(profileDir, page) {
  const windows = [];
  for (let i = 0; i < 5; ++i) windows.push(await cpuPercent(profileDir, () => wait(page)));
  const median = [...windows].sort((a, b) => a - b)[2];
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

// Deal 0 under the once-through rule, won in 83 moves. The page takes the rule from its stored
// settings, so of the script only the moves are played: not its first steps, which set the rule
// and deal again, nor its last, after the win.
const gameDeal = 0;
const gameRule = 1;

async function perform(page, frame, states, held) {
  for (const [x, y, b] of states) {
    await page.mouse.move(frame.x + (x + 0.5) * frame.width / 640, frame.y + (y + 0.5) * frame.height / 350);
    for (const [bit, button] of [[1, 'left'], [2, 'right']]) {
      if ((b & bit) && !(held.buttons & bit)) await page.mouse.down({button});
      if (!(b & bit) && (held.buttons & bit)) await page.mouse.up({button});
    }
    held.buttons = b;
  }
}

// From the release that ends a move to the title that says where the deal stands, each title
// change stamped in the page.
async function moveToVerdict(page, address) {
  const moves = winningMoves(solver, gameRule, gameDeal);
  await page.evaluate((rule) => localStorage.setItem('PARVENNA.SAV', `0 ${rule} 0\r\n`), gameRule);
  await page.goto(`${address}?deal=${gameDeal}`);
  await settle(page);
  await page.evaluate(() => {
    window.titles = [];
    new MutationObserver(() => titles.push([performance.now(), document.title]))
      .observe(document.querySelector('title'), {childList: true, characterData: true, subtree: true});
    window.addEventListener('mouseup', (event) => { window.released = event.timeStamp; }, true);
  });
  const frame = await page.locator('#screen').boundingBox();
  const held = {buttons: 0};
  const times = [];
  for (const move of moves) {
    await perform(page, frame, move.states, held);
    const time = await page.waitForFunction(() => {
      const shown = titles.find(([at, title]) => at >= released && title.split(' \u2014 ').length === 3);
      return shown ? shown[0] - released : false;
    }, null, {timeout: 10000}).then((handle) => handle.jsonValue(), () => null);
    times.push(time);
    // The last move wins, and the banner's show takes no input.
    if (times.length < moves.length) await settle(page);
  }
  return times;
}

function downloadSizes() {
  return readdirSync(site).sort().map((name) => {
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
  // At rest once the worker has said where the deal stands and its search has ended.
  await page.goto(`${address}?deal=2`);
  await page.mouse.move(400, 400);
  await page.waitForFunction(() => document.title.split(' \u2014 ').length === 3, null, {timeout: 60000});
  await page.waitForTimeout(5000);
  const idle = await idleWindows(profileDir, page);
  // Headless Chromium shows every tab, so the page is told that its tab is hidden as a browser
  // tells a background tab.
  await page.evaluate(hide, true);
  await page.waitForTimeout(5000);
  const hidden = await idleWindows(profileDir, page);
  await page.evaluate(hide, false);
  const frame = await page.locator('#screen').boundingBox();
  const dragging = await cpuPercent(profileDir, () => dragInCircles(page, frame));
  const times = await moveToVerdict(page, address);
  console.log(`CPU over ${seconds} s, per cent of one core, the whole browser:`);
  console.log(`  about:blank tab, idle                ${blank}`);
  console.log(`  the page, idle                       ${idle}`);
  console.log(`  the page, its tab hidden             ${hidden}`);
  console.log(`  about:blank tab, pointer in circles  ${blankMoving.toFixed(1)}`);
  console.log(`  the page, dragging a card in circles ${dragging.toFixed(1)}`);
  const answered = times.filter((t) => t !== null).sort((a, b) => a - b);
  console.log(`From a move to the verdict in the title, deal ${gameDeal} under rule ${gameRule} won in ${times.length} moves:`);
  console.log(`  median ${answered[answered.length >> 1].toFixed(1)} ms, worst ${answered.at(-1).toFixed(1)} ms` +
              `${answered.length < times.length ? `, ${times.length - answered.length} moves unanswered in 10 s` : ''}`);
  console.log('Download (gzip -9):');
  const sizes = downloadSizes();
  for (const {name, bytes, gzipped} of sizes) console.log(`  ${name.padEnd(20)} ${bytes} bytes, ${gzipped} gzipped`);
  console.log(`  together             ${sizes.reduce((sum, s) => sum + s.gzipped, 0)} bytes gzipped`);
} finally {
  await context.close();
  server.kill();
  rmSync(profileDir, {recursive: true, force: true});
}
