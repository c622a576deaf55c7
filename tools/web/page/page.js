// Runs inside trivora.js before the game: the data folder on the browser's
// IndexedDB, the served trivora.json, sound after the first gesture, and the
// page's own gestures kept off the game. The page (index.html) has made
// `Module` with the canvas, the progress display and the log.

Module.trivoraPage = Module.trivoraPage || {};

// Copies the data folder into IndexedDB. One copy at a time: a request
// while one runs is served by one more copy right after it.
Module.trivoraPage.sync = function () {
  var page = Module.trivoraPage;
  if (page.syncing) {
    page.syncAgain = true;
    return;
  }
  page.syncing = true;
  var run = function () {
    FS.syncfs(false, function (error) {
      if (error) console.warn('WebPage: the data folder could not be stored: ' + error);
      Module._trivora_page_sync_finished(error ? 0 : 1);
      if (page.syncAgain) {
        page.syncAgain = false;
        run();
      } else {
        page.syncing = false;
      }
    });
  };
  run();
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder: loaded from the browser's storage before main() runs,
  // copied back after every atomic write (WebPage), every few seconds (the
  // leaderboard's database and the event logs write in place) and when the
  // page is hidden or closed.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('trivora-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('WebPage: the stored data folder could not be read: ' + error);
    removeRunDependency('trivora-data');
  });

  // The deployment's settings, served beside the page (optional).
  addRunDependency('trivora-config');
  fetch('trivora.json', {cache: 'no-cache'})
    .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
    .then(function (buffer) {
      if (!buffer) return;
      FS.mkdir('/config');
      FS.writeFile('/config/trivora.json', new Uint8Array(buffer));
    })
    .catch(function () {})
    .then(function () { removeRunDependency('trivora-config'); });
});

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  var store = function () { Module.trivoraPage.sync(); };
  setInterval(store, 5000);
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') store(); });
  window.addEventListener('pagehide', store);
});

(function () {
  // Browsers keep sound off until the player touches or clicks: the first
  // gesture wakes SDL's audio context (made suspended at start).
  var wake = function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') {
      ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
        window.removeEventListener(name, wake, true);
      });
    }
  };
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, wake, true);
  });

  // Over the game, a finger pans and pinches the map, never the page.
  var canvas = Module.canvas;
  var stop = function (event) { event.preventDefault(); };
  ['touchmove', 'wheel', 'gesturestart', 'gesturechange', 'contextmenu', 'dblclick'].forEach(function (name) {
    canvas.addEventListener(name, stop, {passive: false});
  });
  document.addEventListener('touchmove', stop, {passive: false});
})();
