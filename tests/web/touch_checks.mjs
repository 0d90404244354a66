// The page played by finger on phones and a tablet (mobile, touch only), each in a browser of
// its own: taps around every place the keys stop at, a whole game won with every tap and lift a
// little off its target, the right button by a held finger and by two, the buttons under the
// picture and what fits where. Each check returns its faults, none when it passes.
import {settle} from './page_checks.mjs';

export const devices = [
  {name: '390 x 844 phone', width: 390, height: 844, deviceScaleFactor: 3, upright: true},
  {name: '844 x 390 phone', width: 844, height: 390, deviceScaleFactor: 3, upright: false},
  {name: '768 x 1024 tablet', width: 768, height: 1024, deviceScaleFactor: 2, upright: true},
];

const reach = 24;   // CSS px around a place's area within which a tap must act there
const wander = 15;  // CSS px at most between a tap or lift of the whole game and its target
export const rowNames = ['REPLAY', 'SELF', 'HINT', 'AUTO', 'SHOW', 'INFO', 'RULES', 'SHUFFLE', 'EXIT'];

// The places of the keys' tables, as the program lists them.
const boardPlaces = ['column 1', 'column 2', 'column 3', 'column 4', 'column 5', 'column 6', 'column 7',
  'the stock', 'NEXT', 'the waste', 'the hearts', 'the diamonds', 'the clubs', 'the spades', ...rowNames];
const settingsPlaces = ['swatch 1', 'swatch 2', 'swatch 3', 'swatch 4', 'swatch 5', 'swatch 6', 'swatch 7',
  'swatch 8', 'the beep switch', 'rule box 1', 'rule box 2', 'rule box 3', 'Save', '1', '2', '3', 'Continue'];
const boardStop = (name) => boardPlaces.indexOf(name);

export function toPage(frame, x, y) {
  return {x: frame.x + (x + 0.5) * frame.width / 640, y: frame.y + (y + 0.5) * frame.height / 350};
}

function area(frame, stop) {
  const across = frame.width / 640, down = frame.height / 350;
  return {left: frame.x + stop.left * across, right: frame.x + (stop.right + 1) * across,
          top: frame.y + stop.top * down, bottom: frame.y + (stop.bottom + 1) * down};
}

function distance(box, p) {
  return Math.hypot(Math.max(0, box.left - p.x, p.x - box.right), Math.max(0, box.top - p.y, p.y - box.bottom));
}

// A button within reach takes a tap on the picture's button row, and one nearer than any card:
// what a column shows ends above its area's bottom (drawnBottom).
function buttonTakes(frame, stops, p) {
  const drawn = (stop) => area(frame, {...stop, bottom: stop.drawnBottom});
  const near = (which) => Math.min(...stops.filter((s) => s.reachable && which(s)).map((s) => distance(drawn(s), p)));
  const rowTop = Math.min(...stops.filter((s) => s.row).map((s) => s.top));
  const button = near((s) => s.row);
  return button <= reach && (p.y >= frame.y + rowTop * frame.height / 350 || button < near((s) => !s.row));
}

// Points just within reach of the area, off each side and corner, where the canvas takes the
// touch and no other place lies as near (by a clear CSS pixel), nor a button takes it first.
function ringPoints(frame, stops, index) {
  const box = area(frame, stops[index]);
  const midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  // Near the edge too, for places whose neighbours are closer than the reach.
  const points = [reach - 0.5, reach / 2, 1.5].flatMap((d) => {
    const c = d / Math.SQRT2;
    return [[box.left - d, midY], [box.right + d, midY], [midX, box.top - d], [midX, box.bottom + d],
            [box.left - c, box.top - c], [box.right + c, box.top - c], [box.left - c, box.bottom + c],
            [box.right + c, box.bottom + c]];
  }).map(([x, y]) => ({x, y}));
  const onCanvas = (p) => p.x > frame.x + 0.5 && p.x < frame.x + frame.width - 0.5 &&
                          p.y > frame.y + 0.5 && p.y < frame.y + frame.height - 0.5;
  return points.filter((p) => onCanvas(p) && (stops[index].row || !buttonTakes(frame, stops, p)) &&
                              stops.every((s, i) => i === index || !s.reachable ||
                                                    distance(area(frame, s), p) > distance(box, p) + 1));
}

// Fingers through the browser's own touch input: the first finger is id 0, unless a point names
// its own. A touchEnd lifts the fingers it lists, or all when it lists none.
const touch = (cdp, type, points) => cdp.send('Input.dispatchTouchEvent',
  {type, touchPoints: points.map((p, id) => ({x: p.x, y: p.y, id: p.id ?? id}))});

export async function tap(cdp, p) {
  await touch(cdp, 'touchStart', [p]);
  await touch(cdp, 'touchEnd', []);
}

async function drag(cdp, from, to) {
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= 4; ++i) {
    await touch(cdp, 'touchMove', [{x: from.x + (to.x - from.x) * i / 4, y: from.y + (to.y - from.y) * i / 4}]);
  }
  await touch(cdp, 'touchEnd', []);
}

async function longPress(page, cdp, p) {
  await touch(cdp, 'touchStart', [p]);
  await page.waitForTimeout(700);
  await touch(cdp, 'touchEnd', []);
}

// The second finger comes down beside the first, toward the middle of the picture.
async function twoFingerTap(page, cdp, p) {
  const frame = await page.locator('#screen').boundingBox();
  const second = {x: p.x + (p.x < frame.x + frame.width / 2 ? 40 : -40), y: p.y};
  await touch(cdp, 'touchStart', [p]);
  await touch(cdp, 'touchStart', [p, second]);
  await touch(cdp, 'touchEnd', []);
}

const stopsNow = (page) => page.evaluate(() => Page.stops);
const frameOf = (page) => page.locator('#screen').boundingBox();

async function ended(page) {
  return page.locator('#ended').waitFor({timeout: 10000}).then(() => true, () => false);
}

// A tap at p must press the left button at the stop's own point.
async function tapFaults(page, cdp, p, index, ends = false) {
  const want = (await stopsNow(page))[index];
  await page.evaluate(() => { Page.taken = []; });
  await tap(cdp, p);
  if (ends) await ended(page);
  else await settle(page);
  const taken = await page.evaluate(() => Page.taken.find((t) => t.buttons !== 0));
  if (taken && taken.x === want.x && taken.y === want.y && taken.buttons === 1) return [];
  return [`a tap at (${p.x.toFixed(1)}, ${p.y.toFixed(1)}) pressed ${JSON.stringify(taken)}, not 1 at (${want.x}, ${want.y})`];
}

// Taps around the place; after(k) puts the screen back after the k-th.
async function ringFaults(page, cdp, name, index, {after = null, ends = false} = {}) {
  const points = ringPoints(await frameOf(page), await stopsNow(page), index);
  if (points.length === 0) return [`${name}: no point around it to tap`];
  const faults = [];
  for (const [k, p] of points.entries()) {
    faults.push(...(await tapFaults(page, cdp, p, index, ends)).map((f) => `${name}: ${f}`));
    if (after) faults.push(...await after(k));
  }
  return faults;
}

async function tapStop(page, cdp, index) {
  const stop = (await stopsNow(page))[index];
  await tap(cdp, toPage(await frameOf(page), stop.x, stop.y));
  await settle(page);
}

// Every place of the board, the settings page and the help page, tapped around.
export async function placesByTouch(page, cdp, address) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const faults = [];
  for (const name of [...boardPlaces.slice(0, 14), 'REPLAY', 'HINT', 'AUTO', 'SHUFFLE', 'SELF']) {
    faults.push(...await ringFaults(page, cdp, name, boardStop(name)));
  }
  // Each tap around INFO or RULES opens its page, and a tap around that page's Continue (the
  // next point round it each time) closes it; the first time, every place of the settings page.
  const closeAround = async (name, index, k) => {
    const points = ringPoints(await frameOf(page), await stopsNow(page), index);
    if (points.length === 0) return [`${name}: no point around it to tap`];
    return (await tapFaults(page, cdp, points[k % points.length], index)).map((f) => `${name}: ${f}`);
  };
  faults.push(...await ringFaults(page, cdp, 'INFO', boardStop('INFO'),
    {after: (k) => closeAround('the help page\'s Continue', 0, k)}));
  faults.push(...await ringFaults(page, cdp, 'RULES', boardStop('RULES'), {after: async (k) => {
    const found = [];
    for (const [i, name] of settingsPlaces.slice(0, -1).entries()) {
      if (k === 0) found.push(...await ringFaults(page, cdp, name, i));
    }
    found.push(...await closeAround('the settings page\'s Continue', settingsPlaces.length - 1, k));
    return found;
  }}));
  faults.push(...await ringFaults(page, cdp, 'SHOW', boardStop('SHOW'), {after: async () => {
    await tapStop(page, cdp, boardStop('SHUFFLE'));
    return [];
  }}));
  faults.push(...await ringFaults(page, cdp, 'EXIT', boardStop('EXIT'), {ends: true, after: async () => {
    await page.goto(`${address}?deal=2`);
    await settle(page);
    return [];
  }}));
  return faults;
}

// A small generator with a fixed seed, so that a failing game can be played again.
function randomFrom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A move's mouse states as taps, drags and right presses: from each press to its release.
function gestures(states) {
  const found = [];
  let from = null, button = 0;
  for (const [x, y, b] of states) {
    if (b !== 0 && from === null) [from, button] = [[x, y], b];
    if (b === 0 && from !== null) {
      found.push({from, to: [x, y], button});
      from = null;
    }
  }
  return found;
}

// The moves of a won game (each {name, states}), every tap and lift at most wander CSS px
// off its target, in a direction and distance drawn afresh each time.
export async function wonByTouch(page, cdp, address, deal, moves, seed) {
  await page.goto(`${address}?deal=${deal}`);
  await settle(page);
  const frame = await frameOf(page);
  const random = randomFrom(seed);
  const off = ([x, y]) => {
    const r = wander * Math.sqrt(random()), angle = 2 * Math.PI * random();
    const p = toPage(frame, x, y);
    return {x: p.x + r * Math.cos(angle), y: p.y + r * Math.sin(angle)};
  };
  const all = moves.flatMap((move) => gestures(move.states).map((gesture) => ({...gesture, move: move.name})));
  let lost = null;
  let rights = 0;
  for (const [i, {from, to, button, move}] of all.entries()) {
    // The right button by two fingers, and by a held one every fifth time.
    if (button === 2) await (++rights % 5 ? twoFingerTap : longPress)(page, cdp, off(from));
    else if (from[0] === to[0] && from[1] === to[1]) await tap(cdp, off(from));
    else await drag(cdp, off(from), off(to));
    // The last move wins, and the banner's show takes no input.
    if (i === all.length - 1) break;
    await settle(page);
    if (lost === null && (await page.title()).includes('cannot')) lost = move;
  }
  const won = await page.waitForFunction(() => / won$/.test(document.title), null, {timeout: 10000})
    .then(() => true, () => false);
  return won ? [] : [`after ${all.length} taps and drags the title is ${JSON.stringify(await page.title())}` +
                     (lost ? `, lost by the move ${lost} or one before` : '')];
}

// The picture must be the runner's all over: no hand drawn while a finger plays.
function handless(state) {
  return {...state, pointer: {...state.pointer, shown: false}};
}

// Deal 2's column 1 holds A♣ on top: a held finger, and a tap of two, each send it home; the
// picture is then the runner's after a right press there. The mouse brings the hand back.
export async function rightByTouch(page, cdp, address, expected, compare, pagePicture) {
  const faults = [];
  for (const [name, gesture] of [['a held finger', longPress], ['a tap of two fingers', twoFingerTap]]) {
    await page.goto(`${address}?deal=2`);
    await settle(page);
    const stop = (await stopsNow(page))[boardStop('column 1')];
    await gesture(page, cdp, toPage(await frameOf(page), stop.x, stop.y));
    await settle(page);
    const found = compare(await pagePicture(page), expected.screen, handless(expected.state));
    if (found.length > 0) faults.push(`${name}: ${found.length} pixels differ, first ${found[0]}`);
  }
  const frame = await frameOf(page);
  await page.mouse.move(frame.x + frame.width / 2, frame.y + frame.height / 2);
  await settle(page);
  if (compare(await pagePicture(page), expected.screen, handless(expected.state)).length === 0) {
    faults.push('the mouse moved, and no hand is drawn');
  }
  return faults;
}

// 2♦ carried from column 4 onto 3♠ in column 5 while a second finger taps column 1: the
// picture is the runner's after the drag alone.
export async function secondFingerIgnored(page, cdp, address, expected, compare, pagePicture) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const frame = await frameOf(page);
  const from = toPage(frame, 187, 60), to = toPage(frame, 242, 90), other = toPage(frame, 23, 150);
  await touch(cdp, 'touchStart', [from]);
  await touch(cdp, 'touchMove', [{x: (from.x + to.x) / 2, y: (from.y + to.y) / 2}]);
  await touch(cdp, 'touchStart', [{x: (from.x + to.x) / 2, y: (from.y + to.y) / 2}, other]);
  await touch(cdp, 'touchEnd', [{...other, id: 1}]);
  await touch(cdp, 'touchMove', [to]);
  await touch(cdp, 'touchEnd', []);
  await settle(page);
  const found = compare(await pagePicture(page), expected.screen, handless(expected.state));
  return found.length > 0 ? [`${found.length} pixels differ, first ${found[0]}`] : [];
}

// A finger that rests 600 ms on 2♦ and then drags it onto 3♠ carries it, as a drag at once does.
export async function restThenDrag(page, cdp, address, expected, compare, pagePicture) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const frame = await frameOf(page);
  const from = toPage(frame, 187, 60), to = toPage(frame, 242, 90);
  await touch(cdp, 'touchStart', [from]);
  await page.waitForTimeout(600);
  for (let i = 1; i <= 4; ++i) {
    await touch(cdp, 'touchMove', [{x: from.x + (to.x - from.x) * i / 4, y: from.y + (to.y - from.y) * i / 4}]);
  }
  await touch(cdp, 'touchEnd', []);
  await settle(page);
  const found = compare(await pagePicture(page), expected.screen, handless(expected.state));
  return found.length > 0 ? [`${found.length} pixels differ, first ${found[0]}`] : [];
}

// 2♦ dragged by finger onto J♥, which refuses it: the picture is the runner's after the same
// mouse states but for the hand drawn over the cards held, as the mouse's would be, and a
// screenshot of it is kept in shot. Then tapped onto 3♠ they go there, and the hand with them:
// the picture is the runner's after the drag straight there (dropped).
export const refusedDrop = [[188, 56, 0], [188, 56, 1], [133, 50, 1], [78, 44, 1], [78, 44, 0]];
export async function heldByTouch(page, cdp, address, expected, dropped, compare, pagePicture, shot) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const frame = await frameOf(page);
  await drag(cdp, toPage(frame, 188, 56), toPage(frame, 78, 44));
  await settle(page);
  await page.screenshot({path: shot});
  const picture = await pagePicture(page);
  const faults = compare(picture, expected.screen, expected.state).map((f) => `off the hand: ${f}`);
  const hand = compare(picture, expected.screen, handless(expected.state));
  if (hand.length < 20) faults.push(`only ${hand.length} pixels of a hand over the cards held`);
  await tap(cdp, toPage(frame, 243, 80));
  await settle(page);
  const after = compare(await pagePicture(page), dropped.screen, handless(dropped.state));
  if (after.length > 0) faults.push(`tapped onto 3♠, ${after.length} pixels differ, first ${after[0]}`);
  return faults;
}

// A tap 12 CSS px above each button of the picture's row presses that button; after(name)
// puts the screen back.
export async function buttonsFromAbove(page, cdp, address) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const faults = [];
  const back = {INFO: 0, RULES: settingsPlaces.length - 1};
  for (const name of rowNames) {
    const index = boardStop(name);
    const stop = (await stopsNow(page))[index];
    const frame = await frameOf(page);
    const p = {x: toPage(frame, stop.x, stop.y).x, y: frame.y + stop.top * frame.height / 350 - 12};
    faults.push(...(await tapFaults(page, cdp, p, index, name === 'EXIT')).map((f) => `${name}: ${f}`));
    if (name in back) await tapStop(page, cdp, back[name]);
    if (name === 'SHOW') await tapStop(page, cdp, boardStop('SHUFFLE'));
  }
  return faults;
}

// The points the runner's script presses for the right button by touch, from the page's stops.
export async function stopPoints(page, address) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const board = await stopsNow(page);
  return {column1: board[boardStop('column 1')], rules: board[boardStop('RULES')]};
}

// On the settings page, swatch 2 tapped, then seven right presses by finger: the eighth
// intensity of blue, as the runner shows it after the same presses.
export async function intensityByTouch(page, cdp, address, expected, compare, pagePicture) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  await tapStop(page, cdp, boardStop('RULES'));
  await tapStop(page, cdp, settingsPlaces.indexOf('swatch 2'));
  const stop = (await stopsNow(page))[settingsPlaces.indexOf('swatch 2')];
  const at = toPage(await frameOf(page), stop.x, stop.y);
  for (let i = 0; i < 7; ++i) {
    await (i % 2 ? longPress : twoFingerTap)(page, cdp, at);
    await settle(page);
  }
  const found = compare(await pagePicture(page), expected.screen, expected.state);
  return found.length > 0 ? [`${found.length} pixels differ, first ${found[0]}`] : [];
}

export async function swatchPoint(page) {
  return (await stopsNow(page))[settingsPlaces.indexOf('swatch 2')];
}

function inside(box, view) {
  return box && box.x >= 0 && box.y >= 0 && box.x + box.width <= view.width + 0.5 && box.y + box.height <= view.height + 0.5;
}

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Upright, the game's row under the picture: its names in its order, each a finger's size,
// each pressing its button where the game's pointer would; after SELF the pointer rests there.
// Across, the picture takes the whole height. Everywhere full screen is a corner off the
// picture, the keys' line takes no room, and the ended line stays on screen.
export async function layoutByTouch(page, cdp, address, device) {
  await page.goto(`${address}?deal=2`);
  await settle(page);
  const view = {width: device.width, height: device.height};
  const faults = [];
  const frame = await frameOf(page);
  const full = await page.locator('#full').boundingBox();
  if (!inside(full, view) || full.width < 44 || full.height < 44 || overlap(full, frame)) {
    faults.push(`the full-screen button at ${JSON.stringify(full)}, the picture at ${JSON.stringify(frame)}`);
  }
  const keys = await page.locator('#lines').boundingBox();
  if (keys && keys.height > 0) faults.push(`the keys' line takes ${keys.height} px`);
  if (!device.upright && Math.abs(frame.height - device.height) > 1) faults.push(`across, the picture is ${frame.height} px of ${device.height}`);
  const controls = page.locator('#controls button');
  const names = await controls.allTextContents();
  if (!device.upright) {
    if (await page.locator('#controls').isVisible()) faults.push('across, the row of buttons takes room');
  } else {
    if (names.join(' ') !== rowNames.join(' ')) faults.push(`the buttons under the picture are ${names.join(' ')}`);
    for (const [k, name] of rowNames.entries()) {
      const box = await controls.nth(k).boundingBox();
      if (!inside(box, view) || box.width < 44 || box.height < 44 || box.y < frame.y + frame.height) {
        faults.push(`${name} at ${JSON.stringify(box)}`);
      }
    }
    faults.push(...await controlPresses(page, cdp, controls));
  }
  if (!device.upright) {
    const exit = (await stopsNow(page))[boardStop('EXIT')];
    await tap(cdp, toPage(frame, exit.x, exit.y));
  }
  const line = await page.locator('#ended a').boundingBox();
  if (!await ended(page) || !inside(line, view)) faults.push(`the ended line's link at ${JSON.stringify(line)}`);
  return faults;
}

// Each button under the picture in turn, the screen put back after those that change it.
async function controlPresses(page, cdp, controls) {
  const faults = [];
  const back = {INFO: 0, RULES: settingsPlaces.length - 1};
  for (const [k, name] of rowNames.entries()) {
    const want = (await stopsNow(page))[boardStop(name)];
    await page.evaluate(() => { Page.taken = []; });
    await controls.nth(k).tap();
    if (name === 'EXIT') await ended(page);
    else await settle(page);
    const taken = await page.evaluate(() => Page.taken.find((t) => t.buttons !== 0));
    if (!taken || taken.x !== want.x || taken.y !== want.y) faults.push(`${name} pressed ${JSON.stringify(taken)}, not at (${want.x}, ${want.y})`);
    if (name === 'SELF') {
      const rest = await page.evaluate(() => [Page.latest.x, Page.latest.y]);
      if (rest[0] !== want.x || rest[1] !== want.y) faults.push(`after SELF the pointer is at ${rest}`);
    }
    if (name in back) await tapStop(page, cdp, back[name]);
    if (name === 'SHOW') await controls.nth(rowNames.indexOf('SHUFFLE')).tap().then(() => settle(page));
  }
  return faults;
}
