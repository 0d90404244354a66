// The page's side of the browser host (see page.h): the canvas, the pointer, sound and storage.
// Linked into index.js with emcc --js-library.

mergeInto(LibraryManager.library, {
  // The state of the page. The browser test reads picture, queue, moved, idle (the game waits
  // for input with nothing pending), tones (tones started so far), stops and taken (when set,
  // the button changes the game took).
  $Page: {
    picture: null,    // 640 x 350, one pixel per picture pixel
    screen: null,     // what the player sees: the picture enlarged by whole numbers, nearest
    image: null,      // the host's pixel buffer, seen as canvas pixels
    across: 1,        // the screen canvas's pixels per picture pixel
    down: 1,
    queue: [],        // button and key changes not yet taken, oldest first
    latest: {x: 0, y: 0, buttons: 0},
    located: false,   // the page has seen the pointer at least once
    raw: null,        // where the mouse itself last was, once seen
    offset: {x: 0, y: 0},  // from the mouse to the hand, since the keys moved it
    anchor: false,    // the keys moved the hand before the mouse was seen
    held: {},         // the keys that hold a button or Shift, as the queue has them
    moved: false,     // a move not yet taken
    wake: null,       // ends the current wait for input
    roused: false,    // something came for the game (an answer) while it was not waiting
    timer: null,      // the current wait's deadline, none while the tab is hidden
    idle: false,
    audio: null,
    oscillator: null,
    tones: 0,
    listeners: [],    // the input handlers, removed when the game ends
    read: [],         // the names of the stored files the game has read
    stops: [],        // the program's stops for the state it polls in (web_stops)
    controls: [],     // the buttons under the picture, one for each stop of the row
    stamp: 0,         // grows with each move of the pointer
    touchLast: false, // a finger gave the last input, so the hand is not drawn
    gesture: null,    // what the fingers on the picture do, while one is down
    lastTouch: null,  // when and where the last finger lifted: browsers follow a tap with mouse
                      // events there
    taken: null,

    // A finger is aimed at the stop whose area lies nearest, within this many CSS px; it may
    // wander this far and still be a tap, or a long press when lifted after this long.
    reach: 24,
    slop: 10,
    longPressMs: 500,

    keptName: 'parvenna-game',
    address: function() { return location.pathname + location.search; },

    // The kept game's text when it was kept for this address, else null.
    keptGame: function() {
      try {
        var kept = JSON.parse(localStorage.getItem(Page.keptName));
        if (kept && kept.address === Page.address() && typeof kept.game === 'string') return kept.game;
      } catch (e) {}
      return null;
    },

    listen: function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      Page.listeners.push([target, type, handler, options]);
    },

    // The picture fitted to the page (start.js), and a screen canvas of whole multiples of the
    // picture at least that large in device pixels; the browser smooths only the last fraction.
    fit: function() {
      var size = Module['fitPicture']();
      var ratio = window.devicePixelRatio || 1;
      Page.across = Math.max(1, Math.ceil(size.width * ratio / 640));
      Page.down = Math.max(1, Math.ceil(size.height * ratio / 350));
      Page.screen.width = 640 * Page.across;
      Page.screen.height = 350 * Page.down;
      Page.enlarge(0, 0, 640, 350);
    },

    enlarge: function(x, y, w, h) {
      var context = Page.screen.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(Page.picture, x, y, w, h,
                        x * Page.across, y * Page.down, w * Page.across, h * Page.down);
    },

    // The picture position under a page position, in fractions of a pixel.
    pictureAt: function(clientX, clientY) {
      var frame = Page.screen.getBoundingClientRect();
      return {x: (clientX - frame.left) * 640 / frame.width, y: (clientY - frame.top) * 350 / frame.height};
    },

    // The picture pixel under a page position, moved as far as the keys moved the hand; off the
    // canvas it is clamped by the driver.
    locate: function(clientX, clientY) {
      var at = Page.pictureAt(clientX, clientY);
      Page.raw = {x: Math.floor(at.x), y: Math.floor(at.y)};
      ++Page.stamp;
      if (Page.anchor) {
        Page.offset = {x: Page.latest.x - Page.raw.x, y: Page.latest.y - Page.raw.y};
        Page.anchor = false;
      }
      Page.latest.x = Page.raw.x + Page.offset.x;
      Page.latest.y = Page.raw.y + Page.offset.y;
      Page.located = true;
      Page.moved = true;
      Page.woken();
    },

    queued: function(key, down) {
      Page.queue.push({x: Page.latest.x, y: Page.latest.y, buttons: Page.latest.buttons,
                       key: key, down: down});
      // Eight clicks are kept, as in the window; older ones made while the game was busy go.
      if (Page.queue.length > 16) Page.queue.shift();
      Page.woken();
    },

    press: function(buttons) {
      if (buttons === Page.latest.buttons) return;
      Page.latest.buttons = buttons;
      Page.queued(0, 0);
    },

    // The game's keys as the driver numbers them (HostKey); Space, Enter and Shift are held.
    keys: {ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, ' ': 5, Enter: 6, Tab: 7,
           Shift: 8},
    holds: {5: true, 6: true, 8: true},

    // A key going down with Ctrl, Alt or Meta stays the browser's. Escape gives the keyboard back
    // to the page, so that Tab leaves the game.
    onKey: function(event) {
      var down = event.type === 'keydown';
      Page.handBack();
      if (down && event.key === 'Escape') {
        Page.screen.blur();
        return;
      }
      var key = Page.keys[event.key];
      if (!key || (down && (event.ctrlKey || event.altKey || event.metaKey))) return;
      event.preventDefault();
      if (Page.holds[key]) {
        if (!Page.held[key] === !down) return;
        Page.held[key] = down;
      } else if (!down) {
        return;
      }
      Page.queued(key, down ? 1 : 0);
    },

    // A release that goes elsewhere must not leave a key held.
    releaseKeys: function() {
      for (var key in Page.held) {
        if (Page.held[key]) Page.queued(Number(key), 0);
      }
      Page.held = {};
    },

    // The next wait then ends at once, since a wait without a deadline would miss it.
    woken: function() {
      if (Page.wake) Page.wake();
      else Page.roused = true;
    },

    // Browsers start sound only in an event that counts as the player's own activation.
    startAudio: function() {
      try {
        if (!Page.audio) Page.audio = new AudioContext();
        if (Page.audio.state === 'suspended') Page.audio.resume();
      } catch (e) {
        Page.audio = null;
      }
    },

    bit: function(button) {
      return button === 0 ? 1 : button === 2 ? 2 : 0;
    },

    // The mouse events a browser makes of a tap are not the mouse's: they come at once, where
    // the finger lifted.
    fromFinger: function(event) {
      if (Page.gesture !== null) return true;
      if (event.sourceCapabilities && event.sourceCapabilities.firesTouchEvents) return true;
      var last = Page.lastTouch;
      return last !== null && event.timeStamp - last.time < 800 &&
             Math.hypot(event.clientX - last.x, event.clientY - last.y) < Page.reach;
    },

    // The hand is drawn again once the mouse or the keys play.
    handBack: function() {
      if (!Page.touchLast) return;
      Page.touchLast = false;
      Page.woken();
    },

    onMouseDown: function(event) {
      if (Page.fromFinger(event)) return;
      Page.handBack();
      event.preventDefault();
      Page.screen.focus({preventScroll: true});
      Page.locate(event.clientX, event.clientY);
      Page.press(Page.latest.buttons | Page.bit(event.button));
    },

    onMouseUp: function(event) {
      if (Page.fromFinger(event)) return;
      Page.locate(event.clientX, event.clientY);
      Page.press(Page.latest.buttons & ~Page.bit(event.button));
    },

    onMouseMove: function(event) {
      if (Page.fromFinger(event)) return;
      Page.handBack();
      Page.locate(event.clientX, event.clientY);
    },

    // How far a finger's place (x, y in picture pixels) lies from the box, in CSS px.
    reachTo: function(x, y, left, top, right, bottom) {
      var frame = Page.screen.getBoundingClientRect();
      var dx = Math.max(0, left - x, x - (right + 1)) * frame.width / 640;
      var dy = Math.max(0, top - y, y - (bottom + 1)) * frame.height / 350;
      return Math.sqrt(dx * dx + dy * dy);
    },

    // The reachable stop nearest the place among those the test takes, within reach, by the
    // distance that measure gives; the first of the nearest.
    nearest: function(x, y, takes, measure) {
      var best = null, nearest = Page.reach;
      Page.stops.forEach(function(stop) {
        if (!stop.reachable || !takes(stop)) return;
        var distance = measure(stop);
        if (distance > nearest || (best && distance === nearest)) return;
        best = stop;
        nearest = distance;
      });
      return best ? {stop: best, distance: nearest} : null;
    },

    // The stop a finger at (x, y) means; the place itself where none is within reach. A button
    // within reach on the picture's button row, and one nearer than any card: a column's area
    // reaches down to the row, its cards only so far. Else the stop whose area lies nearest.
    aimed: function(x, y) {
      var drawn = function(stop) { return Page.reachTo(x, y, stop.left, stop.top, stop.right, stop.drawnBottom); };
      var area = function(stop) { return Page.reachTo(x, y, stop.left, stop.top, stop.right, stop.bottom); };
      var rowTop = Infinity;
      Page.stops.forEach(function(stop) { if (stop.row) rowTop = Math.min(rowTop, stop.top); });
      var button = Page.nearest(x, y, function(stop) { return stop.row; }, drawn);
      var card = Page.nearest(x, y, function(stop) { return !stop.row; }, drawn);
      var best = button && (y >= rowTop || !card || button.distance < card.distance) ? button
               : Page.nearest(x, y, function() { return true; }, area);
      return best ? {x: best.stop.x, y: best.stop.y} : {x: Math.floor(x), y: Math.floor(y)};
    },

    // A finger's press or lift at a picture place, aimed when the game takes it, at the stops of
    // the state it is in then.
    fingerButtons: function(at, buttons) {
      Page.latest.buttons = buttons;
      Page.queue.push({x: Math.floor(at.x), y: Math.floor(at.y), buttons: buttons, key: 0, down: 0,
                       aimAt: at, stamp: Page.stamp});
      if (Page.queue.length > 16) Page.queue.shift();
      Page.woken();
    },

    touchOf: function(list, id) {
      for (var i = 0; i < list.length; ++i) {
        if (list[i].identifier === id) return list[i];
      }
      return null;
    },

    wandered: function(touch, from) {
      return Math.hypot(touch.clientX - from.x, touch.clientY - from.y) > Page.slop;
    },

    // The first finger presses where it came down once it moves (a drag), or when it lifts (a
    // tap); lifted unmoved after a long press it makes a right press, and so does a second
    // finger's tap. A finger that rests and then moves drags. A second finger during a drag
    // changes nothing; two fingers that move are the browser's pinch.
    onTouchStart: function(event) {
      if (!Page.touchLast) {
        Page.touchLast = true;
        Page.woken();
      }
      var gesture = Page.gesture;
      if (gesture === null) {
        var touch = event.changedTouches[0];
        Page.offset = {x: 0, y: 0};
        Page.anchor = false;
        gesture = Page.gesture = {id: touch.identifier, state: 'pending', starts: {}, time: event.timeStamp,
                                  from: Page.pictureAt(touch.clientX, touch.clientY)};
      } else if (gesture.state === 'pending') {
        gesture.state = 'two';
      } else if (gesture.state === 'held' && event.cancelable) {
        event.preventDefault();
      }
      for (var i = 0; i < event.changedTouches.length; ++i) {
        var t = event.changedTouches[i];
        gesture.starts[t.identifier] = {x: t.clientX, y: t.clientY};
      }
    },

    onTouchMove: function(event) {
      var gesture = Page.gesture;
      if (!gesture) return;
      var touch = Page.touchOf(event.changedTouches, gesture.id);
      if (gesture.state === 'pending' && touch && Page.wandered(touch, gesture.starts[gesture.id])) {
        gesture.state = 'held';
        Page.fingerButtons(gesture.from, 1);
      }
      if (gesture.state === 'two') {
        for (var i = 0; i < event.changedTouches.length; ++i) {
          var t = event.changedTouches[i];
          if (gesture.starts[t.identifier] && Page.wandered(t, gesture.starts[t.identifier])) gesture.state = 'pinch';
        }
        return;
      }
      if (gesture.state === 'pinch') return;
      if (event.cancelable) event.preventDefault();
      if (gesture.state === 'held' && touch) Page.locate(touch.clientX, touch.clientY);
    },

    onTouchEnd: function(event) {
      var gesture = Page.gesture;
      if (!gesture) return;
      var touch = Page.touchOf(event.changedTouches, gesture.id);
      var ends = event.type === 'touchend';
      if (event.cancelable && gesture.state !== 'pinch') event.preventDefault();
      if (gesture.state === 'pending' && touch && ends && event.timeStamp - gesture.time >= Page.longPressMs) {
        Page.fingerButtons(gesture.from, 2);
        Page.fingerButtons(gesture.from, 0);
        gesture.state = 'done';
      } else if (gesture.state === 'pending' && touch) {
        if (ends) Page.fingerButtons(gesture.from, 1);
        gesture.state = ends ? 'held' : 'done';
      }
      if (gesture.state === 'held' && touch) {
        Page.locate(touch.clientX, touch.clientY);
        Page.fingerButtons(Page.pictureAt(touch.clientX, touch.clientY), 0);
        gesture.state = 'done';
      } else if (gesture.state === 'two') {
        if (ends) {
          Page.fingerButtons(gesture.from, 2);
          Page.fingerButtons(gesture.from, 0);
        }
        gesture.state = 'done';
      }
      if (event.touches.length > 0) return;
      Page.gesture = null;
      var lifted = event.changedTouches[0];
      Page.lastTouch = {time: event.timeStamp, x: lifted.clientX, y: lifted.clientY};
    },

    // The mouse moves the hand on from (x, y), by its own motion, wherever it is.
    placePointer: function(x, y) {
      Page.latest.x = x;
      Page.latest.y = y;
      ++Page.stamp;
      if (Page.raw) {
        Page.offset = {x: x - Page.raw.x, y: y - Page.raw.y};
      } else {
        Page.anchor = true;
      }
      Page.located = true;
    },

    // The k-th button under the picture presses the k-th button of the game's row, as a mouse
    // would there; only where the board's row is, and the pointer may go.
    rowStops: function() {
      return Page.stops.filter(function(stop) { return stop.row; });
    },

    showControls: function() {
      var row = Page.rowStops();
      Page.controls.forEach(function(button, k) {
        var off = row.length !== Page.controls.length || !row[k].reachable;
        if (button.disabled !== off) button.disabled = off;
      });
    },

    onControl: function(k, event) {
      var row = Page.rowStops();
      if (row.length !== Page.controls.length || !row[k].reachable) return;
      if (event.pointerType === 'touch') Page.touchLast = true;
      else if (event.pointerType === 'mouse') Page.handBack();
      Page.placePointer(row[k].x, row[k].y);
      Page.press(Page.latest.buttons | 1);
      Page.press(Page.latest.buttons & ~1);
    },

    switchFullScreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
      }
    },

    // A reload, a bookmark or a shared address gives the deal in play.
    followDeal: function(deal) {
      var query = new URLSearchParams(location.search);
      if (query.get('deal') === String(deal)) return;
      query.set('deal', String(deal));
      history.replaceState(history.state, '', '?' + query.toString() + location.hash);
    },

    // A release that another window receives must not leave a button held.
    onBlur: function() {
      Page.press(0);
      Page.releaseKeys();
    },

    // Alt+Enter switches full screen as in the window; Escape leaves it as the browser does.
    onKeyDown: function(event) {
      if (!event.altKey || event.key !== 'Enter' || event.repeat) return;
      event.preventDefault();
      Page.switchFullScreen();
    },

    // A hidden tab keeps no timer and no sound; shown again, the waiting game goes on at once.
    onVisibility: function() {
      var hidden = document.visibilityState === 'hidden';
      if (Page.audio) {
        if (hidden) Page.audio.suspend();
        else Page.audio.resume();
      }
      if (!hidden) {
        Page.woken();
      } else if (Page.timer !== null) {
        clearTimeout(Page.timer);
        Page.timer = null;
      }
    },

    // What the page offers once the game has ended. Before its picture opens the game only
    // reads its settings, so an end there with an entry read is that entry's fault, and an end
    // with none read is the refused ?deal=.
    offerNext: function() {
      var offer = Page.screen ? 'ended' : Page.read.length > 0 ? 'reset' : 'fresh';
      var line = document.getElementById(offer);
      if (!line) return;
      line.hidden = false;
      if (offer === 'ended') line.querySelector('a').href = location.href;
      // The picture makes room for the line, and the page scrolls where even that is not enough.
      if (Page.screen) Page.fit();
      line.scrollIntoView({block: 'nearest'});
      if (offer !== 'reset') return;
      var names = Page.read.slice();
      line.querySelector('button').addEventListener('click', function() {
        try {
          names.forEach(function(name) { localStorage.removeItem(name); });
        } catch (e) {}
        location.reload();
      });
    },
  },

  web_open__deps: ['$Page'],
  web_open: function() {
    Page.picture = document.createElement('canvas');
    Page.picture.width = 640;
    Page.picture.height = 350;
    Page.screen = document.getElementById('screen');
    Page.fit();
    var touchOptions = {passive: false};
    // The last picture stays fitted to the window after the game ends, and full screen too.
    window.addEventListener('resize', Page.fit);
    window.addEventListener('keydown', Page.onKeyDown);
    document.addEventListener('visibilitychange', Page.onVisibility);
    ['mousedown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
      Page.listen(window, type, Page.startAudio, true);
    });
    Page.listen(window, 'blur', Page.onBlur);
    Page.listen(window, 'mousemove', Page.onMouseMove);
    Page.listen(window, 'mouseup', Page.onMouseUp);
    Page.listen(Page.screen, 'mousedown', Page.onMouseDown);
    Page.listen(Page.screen, 'contextmenu', function(event) { event.preventDefault(); });
    Page.listen(Page.screen, 'keydown', Page.onKey);
    Page.listen(Page.screen, 'keyup', Page.onKey);
    Page.listen(Page.screen, 'blur', Page.releaseKeys);
    Page.listen(Page.screen, 'touchstart', Page.onTouchStart, touchOptions);
    Page.listen(Page.screen, 'touchmove', Page.onTouchMove, touchOptions);
    Page.listen(Page.screen, 'touchend', Page.onTouchEnd, touchOptions);
    Page.listen(Page.screen, 'touchcancel', Page.onTouchEnd, touchOptions);
    Page.controls = Array.prototype.slice.call(document.querySelectorAll('#controls button'));
    Page.controls.forEach(function(button, k) {
      Page.listen(button, 'click', function(event) { Page.onControl(k, event); });
    });
    var full = document.getElementById('full');
    if (document.fullscreenEnabled) Page.listen(full, 'click', Page.switchFullScreen);
    else full.hidden = true;
    Page.screen.classList.add('playing');
    Page.screen.focus({preventScroll: true});
  },

  web_close__deps: ['$Page', 'web_tone'],
  web_close: function() {
    _web_tone(0, 0);
    Page.listeners.forEach(function(entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    Page.listeners = [];
    Page.controls.forEach(function(button) { button.disabled = true; });
    if (Page.screen) Page.screen.classList.remove('playing');
    Page.offerNext();
  },

  web_put__deps: ['$Page'],
  web_put: function(pixels, x, y, w, h) {
    var data = Page.image && Page.image.data;
    if (!data || data.buffer !== HEAPU8.buffer || data.byteOffset !== pixels) {
      Page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 350 * 4), 640, 350);
    }
    Page.picture.getContext('2d').putImageData(Page.image, 0, 0, x, y, w, h);
    Page.enlarge(x, y, w, h);
  },

  web_input_pending__deps: ['$Page'],
  web_input_pending: function() {
    return Page.queue.length > 0 || Page.moved || Page.roused ? 1 : 0;
  },

  web_take_mouse__deps: ['$Page'],
  web_take_mouse: function(state) {
    var next = Page.queue.length > 0 ? Page.queue.shift() : Page.latest;
    Page.moved = false;
    Page.roused = false;
    if (next.aimAt) {
      var at = Page.aimed(next.aimAt.x, next.aimAt.y);
      next.x = at.x;
      next.y = at.y;
      // The pointer rests where the finger acted until the finger moves again.
      if (next.stamp === Page.stamp) {
        Page.latest.x = at.x;
        Page.latest.y = at.y;
      }
      Page.located = true;
    }
    if (Page.taken && next !== Page.latest) Page.taken.push({x: next.x, y: next.y, buttons: next.buttons});
    HEAP32[state >> 2] = next.x;
    HEAP32[(state >> 2) + 1] = next.y;
    HEAP32[(state >> 2) + 2] = next.buttons;
    HEAP32[(state >> 2) + 3] = next.key || 0;
    HEAP32[(state >> 2) + 4] = next.down || 0;
    return Page.located ? 1 : 0;
  },

  // The mouse moves the hand on from here: by its own motion, wherever it is.
  web_place_pointer__deps: ['$Page'],
  web_place_pointer: function(x, y) {
    Page.placePointer(x, y);
  },

  web_pointer__deps: ['$Page'],
  web_pointer: function(at) {
    HEAP32[at >> 2] = Page.latest.x;
    HEAP32[(at >> 2) + 1] = Page.latest.y;
    return Page.located ? 1 : 0;
  },

  web_wait_input__deps: ['$Page'],
  web_wait_input: function(ms) {
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        Page.roused = false;
        if (ms >= 0 && document.visibilityState !== 'hidden') Page.timer = setTimeout(resolve, ms);
        Page.idle = true;
        Page.wake = function() {
          clearTimeout(Page.timer);
          resolve();
        };
      }).then(function() {
        Page.timer = null;
        Page.idle = false;
        Page.wake = null;
      });
    });
  },

  web_wake__deps: ['$Page'],
  web_wake: function() {
    Page.woken();
  },

  web_tone__deps: ['$Page'],
  web_tone: function(hz, loudness) {
    if (Page.oscillator) {
      Page.oscillator.stop();
      Page.oscillator = null;
    }
    if (hz <= 0) return;
    ++Page.tones;
    if (!Page.audio) return;
    var gain = Page.audio.createGain();
    gain.gain.value = loudness;
    gain.connect(Page.audio.destination);
    Page.oscillator = Page.audio.createOscillator();
    Page.oscillator.type = 'square';
    Page.oscillator.frequency.value = hz;
    Page.oscillator.connect(gain);
    Page.oscillator.start();
  },

  web_set_title__deps: ['$Page'],
  web_set_title: function(text) {
    document.title = UTF8ToString(text);
  },

  web_set_deal__deps: ['$Page'],
  web_set_deal: function(deal) {
    Page.followDeal(deal);
  },

  web_stops__deps: ['$Page'],
  web_stops: function(flat, count) {
    var stops = [];
    for (var i = 0; i < count; ++i) {
      var at = (flat >> 2) + 8 * i;
      stops.push({x: HEAP32[at], y: HEAP32[at + 1], left: HEAP32[at + 2], top: HEAP32[at + 3],
                  right: HEAP32[at + 4], bottom: HEAP32[at + 5], row: (HEAP32[at + 6] & 1) !== 0,
                  reachable: (HEAP32[at + 6] & 2) !== 0, drawnBottom: HEAP32[at + 7]});
    }
    Page.stops = stops;
    Page.showControls();
  },

  web_touch_last__deps: ['$Page'],
  web_touch_last: function() {
    return Page.touchLast ? 1 : 0;
  },

  web_clock_micros: function() {
    return Math.floor((performance.timeOrigin + performance.now()) * 1000);
  },

  // The game in play, kept for the page's address: a reload, or a phone that drops the tab, comes
  // back to it. One game is kept; another address finds none.
  web_keep_game__deps: ['$Page'],
  web_keep_game: function(text) {
    try {
      if (HEAPU8[text] === 0) localStorage.removeItem(Page.keptName);
      else localStorage.setItem(Page.keptName, JSON.stringify({address: Page.address(), game: UTF8ToString(text)}));
    } catch (e) {}
  },

  web_kept_game_size__deps: ['$Page'],
  web_kept_game_size: function() {
    var game = Page.keptGame();
    return game === null ? -1 : game.length;
  },

  web_kept_game_read__deps: ['$Page'],
  web_kept_game_read: function(text) {
    var game = Page.keptGame();
    for (var i = 0; i < game.length; ++i) HEAPU8[text + i] = game.charCodeAt(i) & 127;
  },

  // Each byte of a file is one character 0..255 of the stored string.
  web_store_size: function(name) {
    try {
      var text = localStorage.getItem(UTF8ToString(name));
      return text === null ? -1 : text.length;
    } catch (e) {
      return -1;
    }
  },

  web_store_read__deps: ['$Page'],
  web_store_read: function(name, bytes) {
    var text = localStorage.getItem(UTF8ToString(name));
    Page.read.push(UTF8ToString(name));
    for (var i = 0; i < text.length; ++i) HEAPU8[bytes + i] = text.charCodeAt(i) & 255;
  },

  web_store_write: function(name, bytes, length) {
    var text = '';
    for (var i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[bytes + i]);
    try {
      localStorage.setItem(UTF8ToString(name), text);
      return 0;
    } catch (e) {
      return e && e.name === 'QuotaExceededError' ? 2 : 1;
    }
  },
});
