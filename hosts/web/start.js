// Run before the program starts (emcc --pre-js): its argument from the address, its console on
// the page, and the service worker that keeps the page for visits without a network.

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
  // Each visit asks whether the site has a new build, so that the next visit plays it.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').then(function(registration) {
      return registration.update();
    }).catch(function() {});
  }
})();
