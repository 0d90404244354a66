// Starting the page server and the system's Chromium for the browser test and the browser
// figures. Chromium comes from PATH (or PARVENNA_CHROMIUM), driven by playwright-core.
import {spawn, spawnSync} from 'node:child_process';
import {delimiter, join} from 'node:path';
import {createInterface} from 'node:readline';

export function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}

function findChromium() {
  const setting = process.env.PARVENNA_CHROMIUM;
  if (setting && setting.includes('/')) return setting;
  for (const name of setting ? [setting] : ['chromium', 'chromium-browser']) {
    for (const folder of (process.env.PATH || '').split(delimiter)) {
      const path = join(folder, name);
      if (spawnSync('test', ['-x', path]).status === 0) return path;
    }
  }
  return null;
}

// Serves the site folder on 127.0.0.1 at a free port, or at the given one.
export async function startServer(site, port = '0') {
  const serve = new URL('../../hosts/web/serve.mjs', import.meta.url).pathname;
  const server = spawn(process.execPath, [serve, site, port], {stdio: ['ignore', 'pipe', 'inherit']});
  // However this program ends, the server must not outlive it (and hold its caller's output).
  process.on('exit', () => server.kill());
  const first = await createInterface({input: server.stdout})[Symbol.asyncIterator]().next();
  if (first.done) throw new Error('the page server did not start');
  return {server, address: first.value};
}

// Headless Chromium with a fresh profile in profileDir; skips when either piece is missing.
// A device ({width, height, deviceScaleFactor}) is a phone or tablet: mobile, touch only. Each
// visit deals afresh, as the checks that load an address again expect: the game kept for the
// address goes before the page loads, but in a tab that keepsGames(page) marks.
export async function launchChromium(profileDir, viewport, device = null) {
  const executablePath = findChromium();
  if (!executablePath) skip('no chromium on PATH (apt-get install chromium)');
  let chromium;
  try {
    ({chromium} = await import('playwright-core'));
  } catch {
    skip('playwright-core is not installed (scripts/setup.sh test)');
  }
  // Without the networking flags Chromium keeps trying to reach Google's servers.
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const screen = device ? {viewport: {width: device.width, height: device.height},
                          deviceScaleFactor: device.deviceScaleFactor, isMobile: true} : {viewport};
  const context = await chromium.launchPersistentContext(profileDir, {executablePath, headless: true, args, ...screen, hasTouch: true});
  await context.addInitScript(() => {
    if (!sessionStorage.getItem('parvenna-test-keeps-games')) localStorage.removeItem('parvenna-game');
  });
  const page = context.pages()[0] || await context.newPage();
  return {context, page};
}

// From the next visit on, the tab finds the game kept for its address.
export async function keepsGames(page) {
  await page.evaluate(() => sessionStorage.setItem('parvenna-test-keeps-games', '1'));
}
