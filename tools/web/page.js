// The page around the game: the loading display, the saved state in IndexedDB, the back gesture,
// the later screens' art fetched in the background, the service worker, and the automation that
// tests (and curious players) use: makeover.run(script) plays the same commands as --script; every
// `dump` line lands in makeover.dumps.
(function() {
  'use strict';
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var loading = document.getElementById('loading');
  var canvas = document.getElementById('canvas');
  // The deployed page names its files by their content (tools/web/deploy.js); a build folder
  // served as it is has the plain names.
  var files = window.makeoverFiles || {};
  var located = function(name) { return files[name] || name; };
  // Lines the game printed, newest last; older ones go so that a long session keeps its memory.
  var kLogLines = 2000;

  // One display from the first byte to the playable menu: the downloads fill the first part of
  // the bar, the game's own loading screen (drawn beneath, hidden) the rest.
  var kDownloadShare = 0.7;
  var shown = 0;
  function showProgress(share) {
    share = Math.max(shown, Math.min(1, share));
    shown = share;
    fill.style.width = (share * 100).toFixed(1) + '%';
    text.textContent = 'Loading… ' + Math.round(share * 100) + '%';
  }

  function showFailure(message) {
    var box = document.getElementById('failed');
    document.getElementById('failed-text').textContent = message;
    box.hidden = false;
    loading.classList.add('gone');
  }
  document.getElementById('failed-retry').addEventListener('click', function() { location.reload(); });

  // The saved state: read whole before the game starts; written a batch per IndexedDB transaction.
  var prefs = {
    entries: [], db: null, pending: 0, written: 0, failed: 0,
    write: function(ops) {
      if (!prefs.db) return;
      var tx = prefs.db.transaction('prefs', 'readwrite');
      var store = tx.objectStore('prefs');
      ops.forEach(function(op) {
        if (op[0] === 'set') store.put({k: op[1], t: op[2], v: op[3]});
        else if (op[0] === 'delete') store.delete(op[1]);
        else if (op[0] === 'clear') store.clear();
      });
      prefs.pending++;
      tx.oncomplete = function() { prefs.pending--; prefs.written++; };
      tx.onerror = tx.onabort = function() {
        prefs.pending--; prefs.failed++;
        console.error('Failed to save the game in the browser: ' + (tx.error ? tx.error.message : 'aborted'));
      };
      // Durable as soon as the browser can: no waiting for the end of the task.
      if (tx.commit) tx.commit();
    },
    flush: function() {},
  };

  function openPrefs(done) {
    var request;
    try { request = indexedDB.open('makeover-days', 1); } catch (e) { request = null; }
    if (!request) {
      console.error('Failed to open the saved state: this browser keeps no IndexedDB; progress lasts until the page closes.');
      return done();
    }
    request.onupgradeneeded = function() { request.result.createObjectStore('prefs', {keyPath: 'k'}); };
    request.onerror = function() {
      console.error('Failed to open the saved state: ' + (request.error ? request.error.message : 'refused') +
                    '; progress lasts until the page closes.');
      done();
    };
    request.onsuccess = function() {
      prefs.db = request.result;
      var all = prefs.db.transaction('prefs', 'readonly').objectStore('prefs').getAll();
      all.onsuccess = function() { prefs.entries = all.result || []; done(); };
      all.onerror = function() { console.error('Failed to read the saved state.'); done(); };
    };
  }

  var automation = {
    dumps: [], log: [], started: false, firstFrameMs: null, menuMs: null, persisted: null,
    // Screen groups of art fetched after the start: name -> 'loading', 'ready' or the failure.
    groups: {},
    // Plays a script; resolves with '' when it ran through, else with the failure.
    run: function(script) {
      var ok = Module.ccall('makeover_run_script', 'number', ['string'], [script]);
      if (!ok) return Promise.resolve(Module.ccall('makeover_script_error', 'string', [], []) || 'not started');
      return new Promise(function(resolve) {
        (function poll() {
          if (Module.ccall('makeover_script_running', 'number', [], [])) return setTimeout(poll, 50);
          resolve(Module.ccall('makeover_script_error', 'string', [], []));
        })();
      });
    },
    prefs: prefs,
  };
  window.makeover = automation;

  function keep(line) {
    automation.log.push(line);
    if (automation.log.length > kLogLines) automation.log.splice(0, automation.log.length - kLogLines);
  }

  function print(line) {
    keep(line);
    if (line.charAt(0) === '{') {
      try { automation.dumps.push(JSON.parse(line)); } catch (e) { /* not a dump */ }
    }
  }

  // The game's log: kept in makeover.log; only its errors reach the console.
  function printErr(line) {
    keep(line);
    if (line.indexOf('error: ') === 0) console.error(line);
  }

  // The later screens' art, a group at a time in the order the game reaches them. Each group is a
  // package of its own (tools/web/pack) that writes its files into the game's file system when
  // it has arrived whole; the game draws a page from the moment its file is there.
  function fetchGroups(names) {
    if (!names.length) return;
    var name = names[0];
    automation.groups[name] = 'loading';
    var script = document.createElement('script');
    script.src = located('art-' + name + '.js');
    script.async = true;
    var next = function() { fetchGroups(names.slice(1)); };
    script.onload = function() {
      (function ready() {
        if (Module.makeoverPackages && Module.makeoverPackages[name]) {
          automation.groups[name] = 'ready';
          return next();
        }
        setTimeout(ready, 50);
      })();
    };
    script.onerror = function() {
      automation.groups[name] = 'failed';
      keep('error: Failed to fetch the art of ' + name + ': the network is gone; that screen shows once it is back.');
      next();
    };
    document.body.appendChild(script);
  }

  // Installed and offline: the deployed page only (a build folder served as it is changes under
  // a worker's cache), once the game runs so that it takes nothing from the first load.
  function registerWorker() {
    if (!window.makeoverFiles || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      keep('warning: No offline play: the service worker was refused (' + e.message + ').');
    });
  }

  // Saves kept even when the browser runs short of space.
  function askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function(granted) { automation.persisted = granted; }, function() {});
  }

  // The page's bar stands over the game's loading screen until that is full. It shows and starts
  // filling a few frames into the game; a game that shows none within a few seconds is ready.
  var splashSeen = false, kSplashWaitMs = 5000;
  function followSplash() {
    var share = Module.ccall('makeover_loading_share', 'number', [], []);
    if (share >= 0 && share < 1) splashSeen = true;
    var waiting = !splashSeen && performance.now() - automation.firstFrameMs < kSplashWaitMs;
    if ((splashSeen && share >= 0 && share < 1) || waiting) {
      showProgress(kDownloadShare + (1 - kDownloadShare) * (splashSeen ? share : 0));
      return requestAnimationFrame(followSplash);
    }
    showProgress(1);
    automation.menuMs = performance.now();
    loading.classList.add('gone');
  }

  // The later pages' stand-ins (their PNG headers, tools/web/pack) go once the scene has read their
  // sizes, before the first frame: until a page arrives its file is missing and the game waits for it.
  function dropStandIns() {
    (window.makeoverLater || []).forEach(function(file) {
      try { Module.FS_unlink(file); } catch (e) { keep('error: Failed to make way for the page ' + file + '.'); }
    });
  }

  window.Module = {
    canvas: canvas,
    makeoverStarted: dropStandIns,
    makeoverPrefs: prefs,
    makeoverPackages: {},
    locateFile: located,
    print: print,
    printErr: printErr,
    preRun: [function() {
      Module.addRunDependency('makeover-prefs');
      openPrefs(function() { Module.removeRunDependency('makeover-prefs'); });
    }],
    onRuntimeInitialized: function() {
      automation.started = true;
      showProgress(kDownloadShare);
      requestAnimationFrame(function() {
        requestAnimationFrame(function() {
          automation.firstFrameMs = performance.now();
          followSplash();
          fetchGroups(window.makeoverGroups || []);
          registerWorker();
          askPersistence();
        });
      });
    },
    setStatus: function(status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (m && parseFloat(m[2]) > 0) showProgress(kDownloadShare * parseFloat(m[1]) / parseFloat(m[2]));
    },
    monitorRunDependencies: function() {},
    onAbort: function(what) {
      showFailure('The game stopped: ' + what + '. Reloading starts it again; your progress is kept.');
    },
  };
  window.addEventListener('error', function(e) {
    // A file the start needs that did not come (offline before the first visit ended).
    if (!automation.started && e.target && (e.target.tagName === 'SCRIPT')) {
      showFailure('Failed to load the game: check the connection, then try again.');
    }
  }, true);

  // Back gesture: the game's own way back (Close, a puzzle's back, Home) where one is shown; on the
  // main menu the game has nothing to go back to, so the page is left, as a phone's back does. The
  // page keeps one history entry of its own above the one it was opened at, made on a touch (the
  // browser's back skips entries a page made without one).
  var armed = !!(history.state && history.state.makeover), leaving = false;
  function arm() {
    if (armed || leaving) return;
    history.pushState({makeover: true}, '');
    armed = true;
  }
  ['touchstart', 'mousedown', 'keydown'].forEach(function(type) { window.addEventListener(type, arm, true); });
  Module.makeoverBackAnswered = function(handled) {
    if (handled) return arm();
    leaving = true;
    history.back();
    // Opened as the first page (an installed app): nothing to go back to; the system's next back leaves.
    setTimeout(function() { leaving = false; }, 1000);
  };
  window.addEventListener('popstate', function() {
    if (leaving) return;
    armed = false;
    if (automation.started) Module.ccall('makeover_back', null, ['number'], [1]);
    else Module.makeoverBackAnswered(false);
  });
  window.addEventListener('keydown', function(e) {
    if (e.key === 'Escape' && automation.started) {
      Module.ccall('makeover_back', null, ['number'], [0]);
      e.preventDefault();
    }
  });
  canvas.focus();

  // The game's WebGL context, made while its files download: a software renderer takes hundreds of
  // milliseconds to make one, which the start would otherwise wait for. The game's own request
  // (WebBackend::Open) then gets this context, so the attributes are the same as its.
  requestAnimationFrame(function() {
    setTimeout(function() {
      if (automation.started) return;
      try {
        canvas.getContext('webgl2', {alpha: false, depth: true, stencil: true, antialias: false, premultipliedAlpha: true,
                                     preserveDrawingBuffer: false, powerPreference: 'low-power'});
      } catch (e) { /* the game reports a browser without WebGL 2 */ }
    }, 0);
  });
})();
