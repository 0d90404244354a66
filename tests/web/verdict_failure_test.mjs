// The page's title when its verdict worker cannot load: with verdict.wasm or verdict.js missing
// the title says "can't tell" at once, the next move starts another worker, and once the file is
// back a move gets a real answer. Usage: node verdict_failure_test.mjs SITE-FOLDER. Exit 77 when
// Chromium or playwright-core is missing.
import {cpSync, mkdtempSync, readdirSync, renameSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {launchChromium, startServer} from './chromium.mjs';
import {settle} from './page_checks.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node verdict_failure_test.mjs SITE-FOLDER');
  process.exit(2);
}

// Deal 0 once through can be won; a turn of the stock loses it (as in browser_test.mjs).
const onceThrough = '0 1 0\r\n';

async function standing(page) {
  const ended = await page.waitForFunction(() => / \u2014 [^\u2014]+$/.test(document.title.replace(/^Parvenna \u2014 deal \d+/, '')),
                                           null, {timeout: 20000}).then(() => true, () => false);
  const title = await page.title();
  return ended ? title.slice(title.lastIndexOf('\u2014') + 2) : `no verdict (${JSON.stringify(title)})`;
}

// A left press and release at a point of the 640 x 350 picture.
async function pressAt(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  const at = [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
  await page.mouse.move(...at);
  await page.mouse.down();
  await page.mouse.up();
  await settle(page);
}

let failures = 0;
function check(name, got, want) {
  const ok = want instanceof RegExp ? want.test(got) : got === want;
  console.log(ok ? `ok: ${name}` : `FAIL: ${name}: ${got}`);
  if (!ok) ++failures;
}

// The site names its files by their content's hash: verdict.js is verdict-HASH.js.
function builtName(folder, name) {
  const [stem, extension] = name.split('.');
  return readdirSync(folder).find((file) => new RegExp(`^${stem}-[0-9a-f]+\\.${extension}$`).test(file));
}

async function visit(work, name) {
  const copy = join(work, name);
  cpSync(site, copy, {recursive: true});
  const missing = builtName(copy, name);
  renameSync(join(copy, missing), join(copy, `${missing}.away`));
  const {context, page} = await launchChromium(join(work, `profile-${missing}`), {width: 1024, height: 800});
  const {server, address} = await startServer(copy);
  try {
    await page.goto(address);
    await page.evaluate((settings) => localStorage.setItem('PARVENNA.SAV', settings), onceThrough);
    await page.goto(`${address}?deal=0`);
    await settle(page);
    check(`${name} missing: the deal's title`, await standing(page), "can't tell");
    await pressAt(page, 465, 50);
    check(`${name} missing: after a move`, await standing(page), "can't tell");
    const started = await page.evaluate(() => Verdict.started);
    check(`${name} missing: the move tried another worker`, String(started), /^[2-9]$/);
    renameSync(join(copy, `${missing}.away`), join(copy, missing));
    await pressAt(page, 465, 50);
    check(`${name} back: the next move is answered`, await standing(page), /^cannot be won/);
  } finally {
    await context.close();
    server.kill();
  }
}

const work = mkdtempSync(join(tmpdir(), 'parvenna-verdict-'));
process.on('exit', () => rmSync(work, {recursive: true, force: true}));
await visit(work, 'verdict.wasm');
await visit(work, 'verdict.js');
process.exit(failures === 0 ? 0 : 1);
