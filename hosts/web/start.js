// Run before the program starts (emcc --pre-js): the page's style and its first fit, its
// argument from the address, its console on the page, and the service worker that keeps the page
// for visits without a network.

// The largest 4:3 frame the page's viewport holds (not the zoomed view of a phone, which a
// wider picture would zoom out further), set as the canvas's size in CSS px. What lies under
// the picture (its lines, the buttons on a touch screen) keeps its room, and the full-screen
// button a corner beside or above it. Called here and by the page host (parvenna.js) whenever
// the page may have changed.
Module['fitPicture'] = function() {
  var view = document.documentElement;
  var below = document.getElementById('lines').offsetHeight + document.getElementById('controls').offsetHeight;
  var roomWidth = view.clientWidth, roomHeight = view.clientHeight - below;
  var width = Math.min(roomWidth, roomHeight * 4 / 3);
  var corner = document.getElementById('full').offsetHeight;
  if (corner > 0 && roomWidth - width < 2 * corner && roomHeight - width * 3 / 4 < 2 * corner) {
    width = Math.max(roomWidth - 2 * corner, (roomHeight - 2 * corner) * 4 / 3);
  }
  width = Math.max(Math.floor(width), 160);
  var height = Math.floor(width * 3 / 4);
  var screen = document.getElementById('screen');
  screen.style.width = width + 'px';
  screen.style.height = height + 'px';
  return {width: width, height: height};
};

// The style is loaded without holding up the page's first paint, and the page stays hidden
// until it applies, then is shown fitted, so that nothing on it moves when the game starts,
// which waits for the style.
(function() {
  var waiting = false, styled = false;
  var style = document.createElement('link');
  style.rel = 'stylesheet';
  style.href = 'page.css';
  style.onload = style.onerror = function() {
    styled = true;
    document.body.hidden = false;
    Module['fitPicture']();
    if (waiting) removeRunDependency('page.css');
  };
  Module['preRun'] = [function() {
    if (styled) return;
    waiting = true;
    addRunDependency('page.css');
  }];
  document.head.appendChild(style);
})();

// ?deal=N starts with deal N, as the window's --deal N does; main takes N as its argument.
(function() {
  var deal = new URLSearchParams(location.search).get('deal');
  Module['arguments'] = deal === null ? [] : [deal];
  // What the program says on its console (a start-up failure, say) appears under the picture.
  var say = function(text) {
    document.getElementById('said').textContent += text + '\n';
  };
  Module['print'] = say;
  Module['printErr'] = say;
  // Each visit asks whether the site has a new build, so that the next visit plays it, and
  // tells the service worker which build's script it runs, so that a new build keeps this one's
  // files while the page is open.
  var script = document.currentScript && document.currentScript.src;
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(function(registration) {
      return registration.update();
    }).catch(function() {});
    navigator.serviceWorker.ready.then(function(registration) {
      if (script && registration.active) registration.active.postMessage({pageScript: script.split('/').pop()});
    }).catch(function() {});
  }
})();
