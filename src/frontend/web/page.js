// The page around the game: the canvas full screen, the game's saved files kept in the
// browser's storage, full screen and sound started by the first touch (browsers allow both only
// from a person's gesture), and what the tests read of the game's state.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var failed = document.getElementById('failed');
  // Where the game keeps its saved files (the platform's data folder in this build).
  var SAVE_FOLDER = '/drivetown-data';

  // The page's address chooses the scene: index.html?scene=CamperVanMode.
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  if (params.get('mute') === '1') args.push('--mute');
  // The tests play offline: no request leaves the machine.
  if (params.get('offline') === '1') args.push('--set', 'net.offline=true');
  var ratio = Math.min(window.devicePixelRatio || 1, 2);
  args.push('--set', 'window.width=' + Math.round(innerWidth * ratio),
            '--set', 'window.height=' + Math.round(innerHeight * ratio));

  // What the tests and the figures read: the first frame's time, the saves acknowledged.
  var page = window.drivetownPage = {
    loadStart: performance.now(), firstFrameAt: 0, frames: 0, frameMs: [],
    savesAcknowledged: 0, savesRequested: 0, syncing: false, syncAgain: false, errors: []
  };

  function showFailure(text) {
    failed.textContent = text;
    failed.style.display = 'flex';
    page.errors.push(text);
  }

  // Saved files are flushed to the browser's storage after each write the game makes; writes
  // that come while a flush runs are flushed together after it. A write is acknowledged once
  // its flush has finished: a reload after that finds it.
  function flushSaves() {
    if (page.syncing) { page.syncAgain = true; return; }
    page.syncing = true;
    var upTo = page.savesRequested;
    Module.FS.syncfs(false, function (err) {
      page.syncing = false;
      if (err) page.errors.push('save flush failed: ' + err);
      else page.savesAcknowledged = upTo;
      if (page.syncAgain) { page.syncAgain = false; flushSaves(); }
    });
  }

  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    // Saved files come back from the browser's storage before the game starts.
    preRun: [function () {
      var fs = Module.FS;
      fs.mkdir(SAVE_FOLDER);
      fs.mount(fs.filesystems.IDBFS, {}, SAVE_FOLDER);
      Module.addRunDependency('saved-files');
      fs.syncfs(true, function (err) {
        if (err) page.errors.push('saved files could not be read: ' + err);
        Module.removeRunDependency('saved-files');
      });
    }],
    drivetownSaved: function () { page.savesRequested++; flushSaves(); },
    drivetownFrame: function (ms) {
      page.frameMs.push(ms);
      if (page.frameMs.length > 600) page.frameMs.shift();
      if (!page.frames++) {
        page.firstFrameAt = performance.now();
        loading.classList.add('done');
      }
    },
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      document.getElementById('progress').textContent =
        m ? 'Loading… ' + Math.round(100 * m[1] / m[3]) + '%' : 'Loading…';
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onAbort: function (what) { showFailure('The game stopped: ' + what); }
  };

  if (!document.createElement('canvas').getContext('webgl2'))
    showFailure('This browser has no WebGL 2, which the game draws with.');

  // The first touch or click: full screen (landscape where the phone allows it) and sound.
  function firstGesture() {
    var el = document.documentElement;
    var fs = el.requestFullscreen || el.webkitRequestFullscreen;
    if (fs) {
      try {
        var p = fs.call(el);
        if (p && p.then) p.then(function () {
          if (screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(function () {});
        }).catch(function () {});
      } catch (e) {}
    }
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    page.gestured = true;
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, function handler() {
      firstGesture();
      if (page.gestured) window.removeEventListener(kind, handler, true);
    }, true);
  });
  // Sound created before the gesture is held by the browser: started again on every touch
  // until it runs.
  window.addEventListener('pointerup', function () {
    var sdl = window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }, true);
})();
