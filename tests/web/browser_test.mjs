// The web build played in headless Chromium, side by side with parvenna-script: after every
// step the page's picture must equal the scripted runner's screen for the same mouse states,
// colour for colour, the page must have sounded as many tones as the runner counted, and its
// title (the verdict from the page's worker) must read as the runner's. Then what the page adds
// around the game (page_checks.mjs).
// Usage: node browser_test.mjs SITE-FOLDER PARVENNA-SCRIPT. Exit 77 when Chromium or
// playwright-core is missing.
import {spawnSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';

import {keepsGames, launchChromium, startServer} from './chromium.mjs';
import {winningMoves} from './win_moves.mjs';
import {audioStarted, badDeals, endedOnScreen, firstSound, fullScreen, hiddenTab, installable, recordSound,
  resetOffer, settle, steadyLoad, viewports} from './page_checks.mjs';
import {buttonsFromAbove, devices, heldByTouch, intensityByTouch, layoutByTouch, placesByTouch, refusedDrop,
  restThenDrag, rightByTouch, secondFingerIgnored, stopPoints, wonByTouch} from './touch_checks.mjs';

const [site, runnerPath] = process.argv.slice(2);
if (!site || !runnerPath) {
  console.error('usage: node browser_test.mjs SITE-FOLDER PARVENNA-SCRIPT');
  process.exit(2);
}

const runner = resolve(runnerPath);
// The winning scripts come from the solver built beside the runner.
const solver = join(dirname(runner), 'parvenna-solve');

// Seed 2 deals A♣ J♥ 4♥ 2♦ 3♠ K♣ 5♣ along the columns.
const deal = 2;
// Under the once-through rule (stored as rule 1) deal 0 can be won and deal 3 cannot
// (parvenna-solve --rule 1 0..3); in deal 0 the 4♠ can go onto the 5♥, but a turn of the stock
// before loses it.
const onceThrough = '0 1 0\r\n';
const press = (x, y, b) => [[x, y, 0], [x, y, b], [x, y, 0]];
const drag = (from, to) => [[...from, 0], [...from, 1], [(from[0] + to[0]) >> 1, (from[1] + to[1]) >> 1, 1],
                            [...to, 1], [...to, 0]];

// Each step: its mouse states, then the picture is compared (the last one ends the game). A quick
// step's button changes all reach the page before the game can poll once; a touch step is a tap
// of a finger where the states press.
const firstVisit = [
  {name: 'deal', states: [[300, 200, 0]]},
  {name: 'drag 2♦ onto 3♠', states: drag([187, 60], [242, 90])},
  {name: 'right press sends A♣ home', states: press(23, 35, 2)},
  {name: 'HINT', states: press(293, 344, 1)},
  {name: 'RULES', states: press(490, 344, 1)},
  {name: 'a blue table', states: press(115, 140, 1)},
  {name: 'Save', states: press(480, 344, 1)},
  {name: 'Continue', states: press(600, 344, 1)},
];
const secondVisit = [
  {name: 'deal with the saved settings', states: [[300, 200, 0]]},
  {name: 'a tap on the stock turns it', states: press(465, 50, 1), touch: true},
  {name: 'INFO, pressed and released within one task', states: press(440, 344, 1), quick: true},
  {name: 'Continue', states: press(600, 344, 1)},
  {name: 'EXIT', states: press(610, 344, 1), ends: true},
];
const winnableVisit = [
  {name: 'deal 0 once through', states: [[300, 200, 0]], standing: 'can still be won'},
  {name: 'a winning move: 4♠ onto 5♥', states: drag([300, 150], [355, 150]), standing: 'can still be won'},
  {name: 'a losing move: the stock turned', states: press(465, 50, 1), standing: 'cannot be won any more'},
];
const lostVisit = [{name: 'deal 3 once through', states: [[300, 200, 0]], standing: 'cannot be won'}];
// Moves before a reload, the counters shown; the reload comes back to them.
const keptVisit = [
  {name: 'deal, to keep', states: [[300, 200, 0]]},
  {name: 'kept: 2♦ onto 3♠', states: drag([187, 60], [242, 90])},
  {name: 'kept: A♣ home', states: press(23, 35, 2)},
  {name: 'kept: the counters shown', states: press(30, 344, 1)},
  {name: 'kept: the stock turned, with its counters', states: press(465, 50, 1)},
];
// Deal 44's start takes the solver over a second (parvenna-solve 44): a turn of the stock at once
// is a newer question, which ends that search.
const overtakingVisit = [{name: 'a move while the search of the deal runs', states: [[300, 200, 0], ...press(465, 50, 1)]}];

// Keys alone, from where the deal leaves the hand (column 6): "NAME" is a press and a release,
// "NAME down" and "NAME up" hold and let go. The mouse then moves the hand on from the keys'
// place: 10 pixels right of where it was, as the runner's absolute line has it.
const keysVisit = [
  {name: 'deal, for the keys', states: [[300, 200, 0]]},
  {name: 'arrows and Space carry 2♦ onto 3♠', states: [], keys: ['left', 'left', 'space down', 'right', 'space up']},
  {name: 'Enter sends A♣ home', states: [], keys: ['left', 'left', 'left', 'left', 'return']},
  {name: 'Tab to HINT, Space presses it', states: [], keys: ['tab', 'tab', 'tab', 'space']},
  {name: 'the mouse moves on from the keys', states: [[303, 343, 0]], pageStates: [[310, 200, 0]]},
  {name: 'Tab to EXIT, Space', states: [], keys: ['tab', 'tab', 'tab', 'tab', 'tab', 'tab', 'space'], ends: true},
];
const pageKeys = {left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', space: 'Space',
                  return: 'Enter', tab: 'Tab', shift: 'Shift'};
const keyChanges = (token) => token.includes(' ') ? [token.split(' ')] : [[token, 'down'], [token, 'up']];

// The runner's screens and states after every step, from a script of the same mouse states.
function runScript(steps, folder, prefix, seed = deal) {
  const lines = [`seed ${seed}`];
  steps.forEach((step, i) => {
    for (const [x, y, b] of step.states) lines.push(`mouse ${x} ${y} ${b}`);
    for (const token of step.keys || []) {
      for (const [name, change] of keyChanges(token)) lines.push(`key ${name} ${change}`);
    }
    if (!step.ends) lines.push(`screen ${prefix}${i}.pgm`, `state ${prefix}${i}.json`);
  });
  writeFileSync(join(folder, `${prefix}.script`), lines.join('\n') + '\n');
  const run = spawnSync(runner, [`${prefix}.script`], {cwd: folder, encoding: 'utf8'});
  if (run.status !== 0 && run.status !== 3) throw new Error(`${runner}: ${run.error || run.stderr}`);
  return {
    status: run.status,
    stderr: run.stderr,
    after: steps.filter((step) => !step.ends).map((step, i) => ({
      screen: readPGM(join(folder, `${prefix}${i}.pgm`)),
      state: JSON.parse(readFileSync(join(folder, `${prefix}${i}.json`), 'utf8')),
    })),
  };
}

function readPGM(path) {
  const bytes = readFileSync(path);
  const header = bytes.toString('latin1', 0, 20).match(/^P5\s+640\s+350\s+15\s/);
  if (!header) throw new Error(`${path}: not a 640 x 350 PGM of maxval 15`);
  return bytes.subarray(header[0].length);
}

function paletteRGB(value) {
  const rgb = [0, 0, 0];
  for (let bit = 0; bit < 3; ++bit) {
    if (value & (1 << bit)) rgb[2 - bit] += 0xAA;
    if (value & (8 << bit)) rgb[2 - bit] += 0x55;
  }
  return rgb;
}

function toPage(frame, x, y) {
  return {x: frame.x + (x + 0.5) * frame.width / 640, y: frame.y + (y + 0.5) * frame.height / 350};
}

const buttonNames = [[1, 'left'], [2, 'right']];

async function performQuickly(page, frame, [[x, y], ...changes]) {
  const at = toPage(frame, x, y);
  await page.mouse.move(at.x, at.y);
  await page.evaluate(({at, changes}) => {
    const screen = document.getElementById('screen');
    for (const [, , b] of changes) {
      const type = b & 1 ? 'mousedown' : 'mouseup';
      screen.dispatchEvent(new MouseEvent(type, {clientX: at.x, clientY: at.y, button: 0, bubbles: true}));
    }
  }, {at, changes});
}

async function perform(page, step, held) {
  const frame = await page.locator('#screen').boundingBox();
  if (step.quick) return performQuickly(page, frame, step.states);
  if (step.touch) {
    const at = toPage(frame, step.states[1][0], step.states[1][1]);
    return page.touchscreen.tap(at.x, at.y);
  }
  for (const token of step.keys || []) {
    for (const [name, change] of keyChanges(token)) {
      await (change === 'down' ? page.keyboard.down(pageKeys[name]) : page.keyboard.up(pageKeys[name]));
    }
  }
  for (const [x, y, b] of step.pageStates || step.states) {
    const at = toPage(frame, x, y);
    await page.mouse.move(at.x, at.y);
    for (const [bit, button] of buttonNames) {
      if ((b & bit) && !(held.buttons & bit)) await page.mouse.down({button});
      if (!(b & bit) && (held.buttons & bit)) await page.mouse.up({button});
    }
    held.buttons = b;
  }
}

async function pagePicture(page) {
  const base64 = await page.evaluate(() => {
    const data = Page.picture.getContext('2d').getImageData(0, 0, 640, 350).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Where the page draws the pointer over the picture; the runner's screens never hold it.
function pointerBox(state) {
  const p = state.pointer;
  if (!p.shown) return null;
  return {left: p.x - 4, top: p.y - 2, right: p.x + 12, bottom: p.y + 14};
}

function compare(picture, expected, state) {
  const colours = state.palette.map(paletteRGB);
  const box = pointerBox(state);
  const faults = [];
  for (let y = 0; y < 350; ++y) {
    for (let x = 0; x < 640; ++x) {
      if (box && x >= box.left && x < box.right && y >= box.top && y < box.bottom) continue;
      const i = y * 640 + x;
      const want = colours[expected[i]];
      const got = [picture[3 * i], picture[3 * i + 1], picture[3 * i + 2]];
      if (want.every((c, k) => c === got[k])) continue;
      const shown = colours.findIndex((c) => c.every((v, k) => v === got[k]));
      faults.push(`(${x}, ${y}) colour ${expected[i]}, page shows ${shown >= 0 ? `colour ${shown}` : `rgb ${got}`}`);
    }
  }
  return faults;
}

let failures = 0;
function check(name, faults) {
  if (faults.length === 0) {
    console.log(`ok: ${name}`);
    return;
  }
  ++failures;
  console.log(`FAIL: ${name}: ${faults.length} faults, first ${faults.slice(0, 5).join('; ')}`);
}

// The title once the worker has answered: the runner's title, which it settles before its dump.
async function titleFaults(page, step, state) {
  const faults = [];
  if (step.standing && !state.title.endsWith(` \u2014 ${step.standing}`)) {
    faults.push(`the runner's title is ${JSON.stringify(state.title)}, not ${step.standing}`);
  }
  const same = await page.waitForFunction((title) => document.title === title, state.title, {timeout: 10000})
    .then(() => true, () => false);
  if (!same) faults.push(`title ${JSON.stringify(await page.title())}, the runner's ${JSON.stringify(state.title)}`);
  return faults;
}

async function playSteps(page, steps, expected) {
  const held = {buttons: 0};
  for (const [i, step] of steps.entries()) {
    await perform(page, step, held);
    if (step.ends) return;
    await settle(page);
    const {screen, state} = expected.after[i];
    const faults = compare(await pagePicture(page), screen, state);
    const tones = await page.evaluate(() => Page.tones);
    if (tones !== state.beeps) faults.push(`${tones} tones, the runner counted ${state.beeps} beeps`);
    faults.push(...await titleFaults(page, step, state));
    check(step.name, faults);
  }
}

// The picture after a fresh start, the pointer where the runner's was.
async function pictureFaults(page, expected) {
  await settle(page);
  await perform(page, {states: [[expected.state.pointer.x, expected.state.pointer.y, 0]]}, {buttons: 0});
  await settle(page);
  return compare(await pagePicture(page), expected.screen, expected.state);
}

// The game kept across reloads in a tab of its own: the moves, a reload, and the picture, title
// and stops as before, hand empty; REPLAY, SHUFFLE and EXIT forget it, and a kept game this build
// cannot read (an older build's, a broken one) gives the deal afresh.
async function keptGame(context, address, kept) {
  const page = await context.newPage();
  const faults = [];
  const fresh = async (name) => {
    await page.reload();
    faults.push(...(await pictureFaults(page, kept.after[0])).slice(0, 1).map((f) => `${name}: ${f}`));
  };
  const storeGame = (game) => page.evaluate((game) => localStorage.setItem('parvenna-game',
    JSON.stringify({address: location.pathname + location.search, game})), game);
  const playMoves = async () => {
    await page.goto(`${address}?deal=${deal}`);
    await settle(page);
    for (const step of keptVisit.slice(1)) await perform(page, step, {buttons: 0});
    await settle(page);
  };
  try {
    await playMoves();
    await keepsGames(page);
    const last = kept.after[keptVisit.length - 1];
    const told = (title) => page.waitForFunction((t) => document.title === t, title, {timeout: 10000}).catch(() => {});
    await told(last.state.title);
    const before = await page.evaluate(() => ({title: document.title, stops: JSON.stringify(Page.stops)}));
    await page.reload();
    faults.push(...(await pictureFaults(page, last)).slice(0, 3).map((f) => `after the reload: ${f}`));
    await told(last.state.title);
    const after = await page.evaluate(() => ({title: document.title, stops: JSON.stringify(Page.stops)}));
    if (after.title !== last.state.title || before.title !== last.state.title) {
      faults.push(`the title ${JSON.stringify(before.title)}, after the reload ${JSON.stringify(after.title)}`);
    }
    if (after.stops !== before.stops) faults.push('the stops differ after the reload');
    await perform(page, {states: press(190, 344, 1)}, {buttons: 0});
    await settle(page);
    await fresh('after REPLAY');
    await storeGame('parvenna-game-0 2 2 1 0 0 0');
    await fresh('an older build\'s game');
    const broken = (await page.evaluate(() => JSON.parse(localStorage.getItem('parvenna-game')).game)).replace(/ 7 7 /, ' 7 8 ');
    await storeGame(broken);
    await fresh('a broken game');
    await perform(page, {states: drag([187, 60], [242, 90])}, {buttons: 0});
    await perform(page, {states: press(559, 343, 1)}, {buttons: 0});
    await settle(page);
    const shuffled = await page.evaluate(() => [document.title, JSON.parse(localStorage.getItem('parvenna-game')).game]);
    if (!shuffled[0].includes(` deal ${shuffled[1].split(' ')[1]}`)) faults.push(`after SHUFFLE ${shuffled[0]} keeps ${shuffled[1].slice(0, 30)}`);
    await perform(page, {states: press(465, 50, 1)}, {buttons: 0});
    await perform(page, {states: press(610, 344, 1)}, {buttons: 0});
    await page.locator('#ended').waitFor({timeout: 10000}).catch(() => {});
    if (await page.evaluate(() => localStorage.getItem('parvenna-game')) !== null) faults.push('EXIT kept the game');
    const overscroll = await page.evaluate(() => getComputedStyle(document.body).overscrollBehaviorY);
    if (overscroll !== 'none') faults.push(`overscroll-behavior ${overscroll}`);
  } finally {
    await page.close();
  }
  return faults;
}

// SHUFFLE deals a fresh deal: the address names it, and a reload plays it again.
async function dealAddress(page, address) {
  await page.goto(`${address}?deal=7`);
  await settle(page);
  await perform(page, {states: press(559, 343, 1)}, {buttons: 0});
  await settle(page);
  const dealt = /^Parvenna \u2014 deal (\d+)/.exec(await page.title());
  const faults = [];
  if (!dealt || dealt[1] === '7' || page.url() !== `${address}?deal=${dealt[1]}`) {
    return [`after SHUFFLE the title is ${JSON.stringify(await page.title())} at ${page.url()}`];
  }
  await page.reload();
  await settle(page);
  if (!(await page.title()).startsWith(`Parvenna \u2014 deal ${dealt[1]}`)) faults.push(`the reload dealt ${await page.title()}`);
  return faults;
}

// 2♦ dropped on J♥ is refused with a beep: as the window's, 220 Hz for about 0.2 s. The cards
// go back to their column after.
async function beepSound(context, address) {
  const page = await context.newPage();
  try {
    await page.addInitScript(recordSound);
    await page.goto(`${address}?deal=2`);
    await settle(page);
    await perform(page, {states: [...drag([187, 60], [78, 60]), [187, 60, 0]]}, {buttons: 0});
    await settle(page);
    await page.waitForTimeout(1000);
    const sound = await firstSound(page);
    if (!sound) return {heard: 'nothing', faults: ['no sound recorded']};
    const heard = `${sound.hz.toFixed(1)} Hz for ${sound.seconds.toFixed(3)} s`;
    return {heard, faults: Math.abs(sound.hz - 220) <= 2 && sound.seconds >= 0.18 && sound.seconds <= 0.23 ? [] : [heard]};
  } finally {
    await page.close();
  }
}

// A folder for the runner with the given settings file.
function runnerFolder(work, name, settings) {
  const folder = join(work, name);
  mkdirSync(folder);
  writeFileSync(join(folder, 'PARVENNA.SAV'), settings);
  return folder;
}

// Each phone and the tablet in a browser of its own, played by finger alone.
async function touchDevices(work, address) {
  // Deal 0 under the once-through rule, won in 83 moves, the page taking the rule from its
  // stored settings.
  const moves = winningMoves(solver, 1, 0);
  for (const [i, device] of devices.entries()) {
    const {context, page} = await launchChromium(join(work, `touch${i}`), null, device);
    try {
      page.on('pageerror', (error) => check(`${device.name}: no errors on the page`, [error.message]));
      const cdp = await context.newCDPSession(page);
      const points = await stopPoints(page, address);
      const column = points.column1;
      const right = runScript([{name: 'deal', states: [[300, 200, 0]]}, {name: 'right', states: press(column.x, column.y, 2)}],
                              runnerFolder(work, `right${i}`, '0 2 0\r\n'), 'right');
      // Blue is swatch 2; seven steps of the right button take it to its eighth intensity.
      const steps = [{name: 'deal', states: [[300, 200, 0]]},
                     {name: 'RULES, blue, seven steps', states: [...press(points.rules.x, points.rules.y, 1), ...press(115, 140, 1),
                                                               ...Array.from({length: 7}, () => press(115, 140, 2)).flat()]}];
      const intensity = runScript(steps, runnerFolder(work, `intensity${i}`, '0 2 0\r\n'), 'intensity');
      const carried = runScript(firstVisit.slice(0, 2), runnerFolder(work, `carried${i}`, '0 2 0\r\n'), 'carried');
      const refused = runScript([firstVisit[0], {name: 'refused', states: refusedDrop}],
                                runnerFolder(work, `refused${i}`, '0 2 0\r\n'), 'refused');
      check(`${device.name}: the page loads without moving, its style holding up nothing`, await steadyLoad(context, address));
      check(`${device.name}: a tap within 24 CSS px of every place acts there`, await placesByTouch(page, cdp, address));
      check(`${device.name}: a tap 12 CSS px above each button of the picture presses it`,
            await buttonsFromAbove(page, cdp, address));
      await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', '0 1 0\r\n'));
      check(`${device.name}: a whole game won by finger, each tap and lift up to 15 CSS px off`,
            await wonByTouch(page, cdp, address, 0, moves, 27 + i));
      await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', '0 2 0\r\n'));
      check(`${device.name}: a held finger and a tap of two send a card home`,
            await rightByTouch(page, cdp, address, right.after[1], compare, pagePicture));
      check(`${device.name}: a second finger during a drag changes nothing`,
            await secondFingerIgnored(page, cdp, address, carried.after[1], compare, pagePicture));
      check(`${device.name}: cards a finger let go where they do not go are drawn held`,
            await heldByTouch(page, cdp, address, refused.after[1], carried.after[1], compare, pagePicture,
                              join(work, `held${i}.png`)));
      check(`${device.name}: a finger that rests 600 ms and then drags carries the run`,
            await restThenDrag(page, cdp, address, carried.after[1], compare, pagePicture));
      const eighth = intensity.after[1].state.palette[0];
      check(`${device.name}: the eighth intensity of blue (${eighth}) by finger on the settings page`,
            eighth === 57 ? await intensityByTouch(page, cdp, address, intensity.after[1], compare, pagePicture)
                          : [`the runner's table colour is ${eighth}`]);
      await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', '0 2 0\r\n'));
      check(`${device.name}: the buttons under the picture, full screen and the lines`, await layoutByTouch(page, cdp, address, device));
    } finally {
      await context.close();
    }
  }
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'parvenna-web-'));
  process.on('exit', () => rmSync(work, {recursive: true, force: true}));
  const first = runScript(firstVisit, work, 'first');
  const saved = readFileSync(join(work, 'PARVENNA.SAV'), 'latin1');
  const second = runScript(secondVisit, work, 'second');
  const keyed = runScript(keysVisit, work, 'keys');
  const verdicts = runnerFolder(work, 'verdicts', onceThrough);
  const winnable = runScript(winnableVisit, verdicts, 'winnable', 0);
  const lost = runScript(lostVisit, verdicts, 'lost', 3);
  const kept = runScript(keptVisit, runnerFolder(work, 'kept', '0 2 0\r\n'), 'kept');
  const overtaking = runScript(overtakingVisit, runnerFolder(work, 'overtaking', '0 2 0\r\n'), 'overtaking', 44);
  const unreadable = runnerFolder(work, 'unreadable', 'abc\r\n');
  writeFileSync(join(unreadable, 'start.script'), `seed ${deal}\nmouse 300 200 0\n`);
  const report = spawnSync(runner, ['start.script'], {cwd: unreadable, encoding: 'utf8'});

  const {context, page} = await launchChromium(join(work, 'profile'), {width: 1280, height: 984});
  let {server, address} = await startServer(site);
  const consoleErrors = [];
  try {
    page.on('pageerror', (error) => check('no errors on the page', [error.message]));
    page.on('console', (message) => {
      if (message.type() === 'error') consoleErrors.push(message.text());
    });
    await page.goto(`${address}?deal=${deal}`);
    await settle(page);
    await playSteps(page, firstVisit, first);
    const stored = await page.evaluate(() => localStorage.getItem('PARVENNA.SAV'));
    check('the stored settings are the bytes of PARVENNA.SAV',
          stored === saved ? [] : [`stored ${JSON.stringify(stored)}, file ${JSON.stringify(saved)}`]);

    await page.reload();
    await settle(page);
    await playSteps(page, secondVisit.slice(0, 2), second);
    check('a tap starts the sound', await audioStarted(page));
    await playSteps(page, secondVisit.slice(2), {after: second.after.slice(2)});
    const ended = await page.locator('#ended').waitFor({timeout: 10000}).then(() => true, () => false);
    const again = await page.locator('#ended a').getAttribute('href');
    check('EXIT ends the game with a way to play again',
          ended && again === `${address}?deal=${deal}` && second.status === 0 ? []
              : [`ended line shown ${ended}, link ${again}, runner exit ${second.status}`]);
    check('the first script ran to its end', first.status === 3 ? [] : [first.stderr]);

    await page.reload();
    await settle(page);
    const focus = await page.evaluate(() => {
      const screen = document.getElementById('screen');
      return {focused: document.activeElement === screen, name: screen.getAttribute('aria-label')};
    });
    check('the canvas has a name and the keyboard on load',
          focus.focused && focus.name ? [] : [`focused ${focus.focused}, named ${JSON.stringify(focus.name)}`]);
    await playSteps(page, keysVisit, keyed);
    check('the keys played to EXIT', keyed.status === 0 ? [] : [keyed.stderr]);

    // Installed and then without a network: the server is gone, the service worker serves.
    await page.reload();
    check('Chromium reports no installability errors', await installable(context, page));
    server.kill();
    await page.reload();
    check('a reload with the server gone plays from the service worker',
          await pictureFaults(page, second.after[0]));
    ({server, address} = await startServer(site, new URL(address).port));

    check('the whole picture at 4:3 in every viewport', await viewports(context, page));
    check('the page loads without moving, its style holding up nothing, and describes itself',
          await steadyLoad(context, address));
    check('Alt+Enter switches full screen', await fullScreen(page));
    check('at rest, hidden or shown, the page keeps no timer and takes the next input', await hiddenTab(page));

    await page.evaluate((settings) => localStorage.setItem('PARVENNA.SAV', settings), onceThrough);
    await page.goto(`${address}?deal=0`);
    await settle(page);
    await playSteps(page, winnableVisit, winnable);
    await page.goto(`${address}?deal=3`);
    await settle(page);
    await playSteps(page, lostVisit, lost);
    await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', '0 2 0\r\n'));
    await page.goto(`${address}?deal=44`);
    await settle(page);
    await playSteps(page, overtakingVisit, overtaking);
    const started = await page.evaluate(() => Verdict.started);
    check('the newer question ended the search of the older in its worker',
          started === 2 ? [] : [`${started} workers started, not 2`]);

    // A settings entry the game cannot read ends it with the runner's own report, and the page
    // offers to start again without it: the defaults, as on a first visit.
    await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', 'abc\r\n'));
    await page.goto(`${address}?deal=${deal}`);
    await page.locator('#reset').waitFor({timeout: 10000}).catch(() => {});
    const reported = await page.locator('#said').textContent();
    check('an unreadable settings entry is reported as the runner reports the file',
          report.status === 106 && reported === report.stdout ? []
              : [`the page says ${JSON.stringify(reported)}, the runner ${JSON.stringify(report.stdout)} (${report.status})`]);
    check('"Reset the settings and play" removes the entry and deals with the defaults',
          await resetOffer(page, () => pictureFaults(page, first.after[0])));

    check('a bad ?deal= is refused in a line with a link to a fresh deal', await badDeals(page, address));
    check('after a failed Save the ended line and its link are on screen', await endedOnScreen(context, page, address));
    check('the address follows the deal', await dealAddress(page, address));
    await page.evaluate(() => localStorage.setItem('PARVENNA.SAV', '0 2 0\r\n'));
    check('a reload comes back to the game in play, and only to it', await keptGame(context, address, kept));
    const beep = await beepSound(context, address);
    check(`the beep is 220 Hz for 0.18 to 0.23 s (${beep.heard})`, beep.faults);
    await touchDevices(work, address);
    check('nothing on the console is an error (a refused resource, a policy broken)', consoleErrors);
  } finally {
    await context.close();
    server.kill();
  }
  if (failures > 0) process.exit(1);
}

await main();
