// The page around the game: the loading bar, the saved state in IndexedDB, the back gesture and
// the automation that tests (and curious players) use: makeover.run(script) plays the same
// commands as --script; every `dump` line lands in makeover.dumps.
(function() {
  'use strict';
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var loading = document.getElementById('loading');
  var canvas = document.getElementById('canvas');

  function showProgress(done, total) {
    var share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    text.textContent = 'Loading… ' + Math.round(share * 100) + '%';
  }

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
    dumps: [], log: [], started: false, firstFrameMs: null,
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

  function print(line) {
    automation.log.push(line);
    if (line.charAt(0) === '{') {
      try { automation.dumps.push(JSON.parse(line)); } catch (e) { /* not a dump */ }
    }
    console.log(line);
  }

  window.Module = {
    canvas: canvas,
    makeoverPrefs: prefs,
    print: print,
    printErr: function(line) { automation.log.push(line); console.warn(line); },
    preRun: [function() {
      Module.addRunDependency('makeover-prefs');
      openPrefs(function() { Module.removeRunDependency('makeover-prefs'); });
    }],
    onRuntimeInitialized: function() {
      automation.started = true;
      // The bar goes with the first frame the game draws.
      requestAnimationFrame(function() {
        requestAnimationFrame(function() {
          automation.firstFrameMs = performance.now();
          loading.classList.add('gone');
        });
      });
    },
    setStatus: function(status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (m) showProgress(parseFloat(m[1]), parseFloat(m[2]));
    },
    monitorRunDependencies: function() {},
  };

  // Back gesture and Escape: the game's back (a Home or Close button where one is shown). The page
  // keeps one history entry of its own so that a back gesture stays in the game.
  history.pushState({game: true}, '');
  window.addEventListener('popstate', function() {
    history.pushState({game: true}, '');
    if (automation.started) Module.ccall('makeover_back', null, [], []);
  });
  window.addEventListener('keydown', function(e) {
    if (e.key === 'Escape' && automation.started) {
      Module.ccall('makeover_back', null, [], []);
      e.preventDefault();
    }
  });
  canvas.focus();
})();
