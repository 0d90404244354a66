// What the page adds around the game, checked in the browser test: the fit to any viewport,
// full screen, a hidden tab, sound, installing and the offers once the game has ended. Each
// check returns its faults, none when it passes.

// The game has taken every input and waits for more, so the picture is final.
export async function settle(page) {
  await page.waitForFunction(() => typeof Page !== 'undefined' && Page.screen !== null && Page.idle &&
                                   Page.queue.length === 0 && !Page.moved, null, {timeout: 10000});
}

// Phones upright and across at 3 device pixels a CSS pixel, desktops from small to 2x.
const viewportCases = [
  {width: 390, height: 844, deviceScaleFactor: 3, mobile: true},
  {width: 844, height: 390, deviceScaleFactor: 3, mobile: true},
  {width: 800, height: 1000, deviceScaleFactor: 1, mobile: false},
  {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false},
  {width: 2560, height: 1440, deviceScaleFactor: 2, mobile: false},
];

async function frameFaults(page, view, when) {
  const box = await page.locator('#screen').boundingBox();
  const name = `${view.width} x ${view.height}${view.mobile ? ' mobile' : ''} ${when}`;
  const faults = [];
  if (box.x < 0 || box.y < 0 || box.x + box.width > view.width + 0.5 || box.y + box.height > view.height + 0.5) {
    faults.push(`${name}: the picture at ${box.x}, ${box.y} of ${box.width} x ${box.height}`);
  }
  if (Math.abs(box.width * 3 / 4 - box.height) > 1) faults.push(`${name}: ${box.width} x ${box.height} is not 4:3`);
  return faults;
}

// Each viewport entered from the one before (the page refits) and loaded afresh in it.
export async function viewports(context, page) {
  const cdp = await context.newCDPSession(page);
  const faults = [];
  for (const view of viewportCases) {
    await cdp.send('Emulation.setDeviceMetricsOverride', view);
    await page.waitForTimeout(200);
    faults.push(...await frameFaults(page, view, 'after a resize'));
    await page.reload();
    await settle(page);
    faults.push(...await frameFaults(page, view, 'when loaded'));
  }
  await cdp.send('Emulation.clearDeviceMetricsOverride');
  await cdp.detach();
  return faults;
}

// A load in a tab of its own: no layout shift from the first paint until the game waits, no
// style or script the first paint waits for, and a description for search engines.
export async function steadyLoad(context, address) {
  const page = await context.newPage();
  try {
    await page.addInitScript(() => {
      window.shifts = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.shifts.push(entry.value);
      }).observe({type: 'layout-shift', buffered: true});
    });
    await page.goto(`${address}?deal=2`);
    await settle(page);
    await page.waitForTimeout(500);
    const seen = await page.evaluate(() => ({
      shifts: window.shifts,
      blocking: performance.getEntriesByType('resource').filter((e) => e.renderBlockingStatus === 'blocking')
        .map((e) => e.name),
      description: document.querySelector('meta[name="description"]')?.content || '',
    }));
    const faults = [];
    const shift = seen.shifts.reduce((a, b) => a + b, 0);
    if (shift > 0) faults.push(`layout shift ${shift.toFixed(4)} in ${seen.shifts.length} shifts`);
    if (seen.blocking.length > 0) faults.push(`the first paint waits for ${seen.blocking.join(' ')}`);
    if (seen.description.length < 50) faults.push(`the description is ${JSON.stringify(seen.description)}`);
    return faults;
  } finally {
    await page.close();
  }
}

export async function fullScreen(page) {
  const faults = [];
  await page.keyboard.press('Alt+Enter');
  const entered = await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000})
    .then(() => true, () => false);
  if (!entered) faults.push('Alt+Enter did not enter full screen');
  await page.keyboard.press('Alt+Enter');
  const left = await page.waitForFunction(() => document.fullscreenElement === null, null, {timeout: 5000})
    .then(() => true, () => false);
  if (!left) faults.push('a second Alt+Enter did not leave full screen');
  return faults;
}

// The tab's visibility as the browser reports it to the page, switched by the test (headless
// Chromium shows every tab); every timer and animation frame the page asks for is counted.
export function hide(hidden) {
  if (!window.asked) {
    window.asked = 0;
    const setTimer = window.setTimeout;
    const askFrame = window.requestAnimationFrame;
    window.setTimeout = (...rest) => (++window.asked, setTimer(...rest));
    window.requestAnimationFrame = (...rest) => (++window.asked, askFrame(...rest));
  }
  if (hidden) Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
  else delete document.visibilityState;
  document.dispatchEvent(new Event('visibilitychange'));
  window.asked = 0;
}

// At rest the page asks for no timer, hidden or shown, and the game still takes the next input.
export async function hiddenTab(page) {
  const faults = [];
  await settle(page);
  for (const hidden of [true, false]) {
    await page.evaluate(hide, hidden);
    await page.waitForTimeout(1000);
    const rest = await page.evaluate(() => ({asked: window.asked, timer: Page.timer, idle: Page.idle}));
    const name = hidden ? 'hidden' : 'shown again';
    if (rest.asked !== 0) faults.push(`${name}, ${rest.asked} timers or frames asked for in a second at rest`);
    if (rest.timer !== null || !rest.idle) faults.push(`${name}, the game waits with a timer ${rest.timer}`);
  }
  const frame = await page.locator('#screen').boundingBox();
  await page.mouse.move(frame.x + frame.width / 2, frame.y + frame.height / 2);
  const taken = await page.waitForFunction(() => Page.idle && !Page.moved, null, {timeout: 5000})
    .then(() => true, () => false);
  if (!taken) faults.push('the game does not take a move after a rest');
  return faults;
}

// Before the page's scripts: everything the page sends to its speakers is also recorded, one
// channel at the context's rate (window.recorded).
export function recordSound() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode && !(this instanceof ScriptProcessorNode)) {
      const context = this.context;
      if (!context.recorder) {
        context.recorder = context.createScriptProcessor(4096, 1, 1);
        window.recorded = {rate: context.sampleRate, samples: []};
        context.recorder.onaudioprocess = (event) => window.recorded.samples.push(...event.inputBuffer.getChannelData(0));
        connect.call(context.recorder, context.destination);
      }
      connect.call(this, context.recorder);
    }
    return result;
  };
}

// The first sound recorded: its length from the first sample to the last that is not silent
// (a gap of 20 ms ends it), its frequency from the periods between its rises through zero.
export async function firstSound(page) {
  return page.evaluate(() => {
    const {rate, samples} = window.recorded || {rate: 0, samples: []};
    const loud = (v) => Math.abs(v) > 0.01;
    const start = samples.findIndex(loud);
    if (start < 0) return null;
    let end = start;
    while (end < samples.length && samples.slice(end, end + rate / 50).some(loud)) end += rate / 50;
    while (end > start && !loud(samples[end])) --end;
    const rises = [];
    for (let i = start + 1; i <= end; ++i) if (samples[i - 1] < 0 && samples[i] >= 0) rises.push(i);
    // The median period, so that a buffer the browser drops under load does not count.
    const periods = rises.slice(1).map((at, i) => at - rises[i]).sort((a, b) => a - b);
    const period = periods[periods.length >> 1];
    return {seconds: (end - start + 1) / rate, hz: period ? rate / period : 0};
  });
}

export async function audioStarted(page) {
  const state = await page.evaluate(() => Page.audio && Page.audio.state);
  return state === 'running' ? [] : [`the audio context is ${state}`];
}

export async function installable(context, page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const faults = [];
  if (!await page.evaluate(() => navigator.serviceWorker.controller !== null)) {
    faults.push('the service worker does not control the page');
  }
  const cdp = await context.newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  for (const error of installabilityErrors) faults.push(`${error.errorId} ${JSON.stringify(error.errorArguments)}`);
  const {errors} = await cdp.send('Page.getAppManifest');
  for (const error of errors) faults.push(`manifest: ${error.message}`);
  await cdp.detach();
  return faults;
}

// The offer after an unreadable entry; picture() then compares the fresh game with the
// runner's first deal.
export async function resetOffer(page, picture) {
  const button = page.locator('#reset button');
  if (!await button.isVisible()) return ['no reset offer on the page'];
  const text = await button.textContent();
  if (text !== 'Reset the settings and play') return [`the offer reads ${JSON.stringify(text)}`];
  await Promise.all([page.waitForEvent('load'), button.click()]);
  const faults = await picture();
  const entry = await page.evaluate(() => localStorage.getItem('PARVENNA.SAV'));
  if (entry !== null) faults.push(`the entry is still ${JSON.stringify(entry)}`);
  return faults;
}

// Save refused by the browser's storage ends the game with the runner's report; the ended line
// and its link stay in view on a small desktop and a phone across.
export async function endedOnScreen(context, page, address) {
  const cdp = await context.newCDPSession(page);
  const faults = [];
  for (const view of [{width: 1366, height: 768, deviceScaleFactor: 1, mobile: false},
                      {width: 844, height: 390, deviceScaleFactor: 3, mobile: true}]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', view);
    await page.goto(`${address}?deal=2`);
    await settle(page);
    await page.evaluate(() => {
      Storage.prototype.setItem = () => { throw new DOMException('refused', 'SecurityError'); };
    });
    const frame = await page.locator('#screen').boundingBox();
    for (const [x, y] of [[490, 344], [480, 344]]) {
      await page.mouse.click(frame.x + (x + 0.5) * frame.width / 640, frame.y + (y + 0.5) * frame.height / 350);
      if (x === 490) await settle(page);
    }
    const shown = await page.locator('#ended').waitFor({timeout: 10000}).then(() => true, () => false);
    const link = await page.locator('#ended a').boundingBox();
    const said = await page.locator('#said').textContent();
    const name = `${view.width} x ${view.height}`;
    if (!shown || !said) faults.push(`${name}: the game did not end with a report (${JSON.stringify(said)})`);
    else if (!link || link.y < 0 || link.y + link.height > view.height || link.x < 0 || link.x + link.width > view.width) {
      faults.push(`${name}: the link at ${JSON.stringify(link)}`);
    }
  }
  await cdp.send('Emulation.clearDeviceMetricsOverride');
  await cdp.detach();
  return faults;
}

export async function badDeals(page, address) {
  const faults = [];
  for (const deal of ['-1', 'abc', '99999999999', '']) {
    await page.goto(`${address}?deal=${encodeURIComponent(deal)}`);
    const link = page.locator('#fresh a');
    const shown = await link.waitFor({timeout: 10000}).then(() => true, () => false);
    const said = await page.locator('#said').textContent();
    const message = `?deal= takes a deal number from 0 to 4294967295, not "${deal}"\n`;
    if (said !== message) faults.push(`?deal=${deal}: the page says ${JSON.stringify(said)}`);
    if (!shown) faults.push(`?deal=${deal}: no link to a fresh deal`);
  }
  await Promise.all([page.waitForEvent('load'), page.locator('#fresh a').click({timeout: 10000})]);
  await settle(page);
  const title = await page.title();
  const dealt = /^Parvenna \u2014 deal (\d+)/.exec(title);
  if (!dealt || page.url() !== `${address}?deal=${dealt[1]}`) {
    faults.push(`the link led to ${page.url()}, titled ${JSON.stringify(title)}`);
  }
  return faults;
}
