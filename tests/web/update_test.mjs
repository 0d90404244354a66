// A new build reaches a returning visitor whole, on any static host: a site built and served, a
// visit, the site built again in place with another version string, two more visits. The second
// of those plays the new build; no visit loads files of two builds; the first visit downloads
// each file once. A tab of the first build left open across that build and one more still loads
// its own build's worker. Under hosts/web/serve.mjs, and under python's http.server, whose answers carry
// no Cache-Control, so that the browser keeps them in its own cache a while.
// Usage: node update_test.mjs BUILD-FOLDER (build/web: the programs as linked are in its stage/).
// Exit 77 when Chromium, playwright-core or python3 is missing.
import {spawn, spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {createInterface} from 'node:readline';

import {launchChromium, skip} from './chromium.mjs';
import {settle} from './page_checks.mjs';

const [buildFolder] = process.argv.slice(2);
if (!buildFolder) {
  console.error('usage: node update_test.mjs BUILD-FOLDER');
  process.exit(2);
}
const source = new URL('../../', import.meta.url).pathname;
const stage = join(resolve(buildFolder), 'stage');
if (spawnSync('python3', ['--version']).status !== 0) skip('python3 is not installed');

let failures = 0;
function check(name, faults) {
  if (faults.length > 0) ++failures;
  console.log(faults.length === 0 ? `ok: ${name}` : `FAIL: ${name}: ${faults.join('; ')}`);
}

// The site built from the linked programs as site.cmake builds it; its files by name.
function buildSite(site, version) {
  const run = spawnSync('cmake', [`-DSOURCE=${join(source, 'hosts/web')}`, `-DICONS=${join(source, 'packaging/icons')}`,
                                  `-DSTAGE=${stage}`, `-DSITE=${site}`, `-DVERSION=${version}`, '-P',
                                  join(source, 'hosts/web/site.cmake')], {encoding: 'utf8'});
  if (run.status !== 0) throw new Error(`site.cmake: ${run.stderr}`);
  const cache = /const cacheName = '([^']+)'/.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];
  return {version, cache, files: new Set(readdirSync(site))};
}

// Each server prints its address on its first line (python when told to flush); python logs
// each request on its standard error.
async function startServer(kind, site) {
  const command = kind === 'serve.mjs'
    ? [process.execPath, [join(source, 'hosts/web/serve.mjs'), site, '0']]
    : ['python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site]];
  const server = spawn(...command, {stdio: ['ignore', 'pipe', 'pipe']});
  process.on('exit', () => server.kill());
  const log = [];
  createInterface({input: server.stderr}).on('line', (line) => log.push(line));
  const first = await createInterface({input: server.stdout})[Symbol.asyncIterator]().next();
  const port = /(?:port |:)(\d+)/.exec(first.value || '');
  if (!port) throw new Error(`${kind} did not start: ${first.value}`);
  return {server, log, address: `http://127.0.0.1:${port[1]}/`};
}

// A visit: the page loaded and played until its worker has told where the deal stands; the
// files it loaded, by the page itself, its worker or its service worker for it.
async function visit(page, address) {
  const loaded = new Set();
  const note = (request) => loaded.add(new URL(request.url()).pathname.slice(1) || 'index.html');
  page.on('request', note);
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const told = await page.waitForFunction(() => document.title.split(' \u2014 ').length === 3, null, {timeout: 10000})
    .then(() => true, () => false);
  const version = await page.evaluate(() => document.documentElement.dataset.version);
  page.off('request', note);
  return {loaded, version, told};
}

function buildOf(seen, builds) {
  return builds.filter((build) => [...seen.loaded].every((name) => build.files.has(name)));
}

// The new build's worker has taken over once its cache is filled and nothing waits to install.
// Whether it does, not how soon: the test gives up after a minute, for a loaded machine.
async function updated(page, build) {
  for (let tries = 0; tries < 300; ++tries) {
    const done = await page.evaluate(async (cache) => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!registration && !!registration.active && !registration.installing && !registration.waiting &&
             await caches.has(cache);
    }, build.cache);
    if (done) return true;
    await page.waitForTimeout(200);
  }
  return false;
}

// The tab's worker ended, as one a long search left large is, and the deal replayed, which
// forgets its answers: a worker started again loads its first-build files, and the title tells
// where the deal stands.
async function olderTab(page, seen, updatedTwice) {
  const faults = [];
  if (!updatedTwice) faults.push('the third build did not take over');
  if (seen.version !== 'first-build' || !seen.told) faults.push(`the tab plays ${seen.version}, told ${seen.told}`);
  const refused = [];
  const note = (response) => {
    if (/verdict/.test(response.url()) && response.status() !== 200) refused.push(`${response.url()} ${response.status()}`);
  };
  page.on('response', note);
  const started = await page.evaluate(() => {
    if (Verdict.worker) Verdict.end(Verdict.worker);
    return Verdict.started;
  });
  const frame = await page.locator('#screen').boundingBox();
  await page.mouse.click(frame.x + 190.5 * frame.width / 640, frame.y + 344.5 * frame.height / 350);
  await settle(page);
  await page.waitForFunction(() => document.title.split(' \u2014 ').length === 3, null, {timeout: 10000}).catch(() => {});
  const now = await page.evaluate(() => ({title: document.title, started: Verdict.started}));
  page.off('response', note);
  if (now.started <= started || !now.title.endsWith('can still be won')) {
    faults.push(`the title ${JSON.stringify(now.title)}, workers started ${started}, then ${now.started}`);
  }
  return faults.concat(refused);
}

async function updateTest(kind, work) {
  const site = join(work, `site-${kind}`);
  const first = buildSite(site, 'first-build');
  const firstBuilt = Date.now();
  const {server, log, address} = await startServer(kind, site);
  const {context, page} = await launchChromium(join(work, `profile-${kind}`), {width: 1280, height: 984});
  try {
    const one = await visit(page, address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cached = await updated(page, first);
    check(`${kind}: the first visit plays its build and keeps it`,
          one.version === first.version && one.told && cached && buildOf(one, [first]).length === 1 ? []
              : [`version ${one.version}, verdict told ${one.told}, kept ${cached}, loaded ${[...one.loaded]}`]);
    if (kind !== 'serve.mjs') {
      const downloads = new Map();
      for (const line of log) {
        const got = /"GET (\S+) HTTP\/[\d.]+" 200/.exec(line);
        if (got) downloads.set(got[1], (downloads.get(got[1]) || 0) + 1);
      }
      const twice = [...downloads].filter(([, count]) => count > 1).map(([path, count]) => `${path} ${count} times`);
      check(`${kind}: the first visit downloads each file once`, downloads.size > 0 ? twice : ['no download logged']);
    }
    // A tab of the first build, left open across the next two.
    const older = await context.newPage();
    const kept = await visit(older, address);
    // python's http.server dates a file to the second and answers 304 to a check made within
    // it; a deploy never follows the build before within the same second.
    await page.waitForTimeout(Math.max(0, 1100 - (Date.now() - firstBuilt)));
    const second = buildSite(site, 'second-build');
    const builds = [first, second];
    const two = await visit(page, address);
    const took = await updated(page, second);
    const three = await visit(page, address);
    const faults = [];
    for (const [name, seen] of [['the first visit after it', two], ['the second', three]]) {
      if (buildOf(seen, builds).length === 0) faults.push(`${name} mixed builds: ${[...seen.loaded].join(' ')}`);
      if (!seen.told) faults.push(`${name}: the title gave no verdict`);
    }
    if (!took) faults.push('the new build\'s service worker did not take over');
    if (three.version !== second.version) faults.push(`the second visit after it plays ${three.version}`);
    check(`${kind}: a rebuild in place reaches the second visit after it, whole`, faults);
    await page.waitForTimeout(1100);
    const third = buildSite(site, 'third-build');
    await visit(page, address);
    const tookThird = await updated(page, third);
    const four = await visit(page, address);
    check(`${kind}: a tab of the first build, open across two more, still gets verdicts`,
          await olderTab(older, kept, tookThird && four.version === third.version));
  } finally {
    await context.close();
    server.kill();
  }
}

const work = mkdtempSync(join(tmpdir(), 'parvenna-update-'));
process.on('exit', () => rmSync(work, {recursive: true, force: true}));
for (const kind of ['serve.mjs', 'http.server']) await updateTest(kind, work);
process.exit(failures > 0 ? 1 : 0);
