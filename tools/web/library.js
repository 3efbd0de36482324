// C functions of the page that only JavaScript can do: the IndexedDB store (read whole by
// page.js before the game starts) and the sound unlock that browsers ask for.
mergeInto(LibraryManager.library, {
  makeover_store_entries: function() {
    var prefs = Module['makeoverPrefs'];
    var text = JSON.stringify(prefs ? prefs.entries : []);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  makeover_store_write: function(opsJson) {
    var prefs = Module['makeoverPrefs'];
    if (prefs) prefs.write(JSON.parse(UTF8ToString(opsJson)));
  },

  // 1 when there is no IndexedDB or a write of it failed.
  makeover_store_failed: function() {
    var prefs = Module['makeoverPrefs'];
    return !prefs || !prefs.db || prefs.failed > 0 ? 1 : 0;
  },

  // The scene is loaded and the first frame comes next (page.js).
  makeover_page_started: function() {
    if (Module['makeoverStarted']) Module['makeoverStarted']();
  },

  // Whether the game had a way back shown for the page's back gesture (page.js).
  makeover_back_answered: function(handled) {
    if (Module['makeoverBackAnswered']) Module['makeoverBackAnswered'](handled !== 0);
  },

  makeover_store_flush: function() {
    var prefs = Module['makeoverPrefs'];
    if (prefs) prefs.flush();
  },

  // Browsers start sound stopped until the player touches the page; it starts on the release of
  // that touch (a touchstart is not enough), a click or a key, unless the game is away.
  makeover_audio_unlock__deps: ['$AL'],
  makeover_audio_unlock: function() {
    var unlock = function() {
      if (AL.paused) return;
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id].audioCtx;
        if (ctx && ctx.state !== 'running') ctx.resume();
      }
    };
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    Module['makeoverAudioState'] = function() {
      for (var id in AL.contexts) return AL.contexts[id].audioCtx.state;
      return 'none';
    };
  },
});
