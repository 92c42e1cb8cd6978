// Runs before the game's main, in the page and in the node build.
//  node: the caller's environment reaches getenv (ICU_DATA, XDG_DATA_HOME, LANG).
//  page: the player's progress lives in IndexedDB, mounted at /data; the
//        browser's language is the game's locale; the ICU data is in the
//        preloaded content. A storage the browser refuses (private windows of
//        some browsers) leaves /data in memory, with one notice on the page.
// Browsers start sound only after a tap or a key; SDL's audio hands its
// context here when it opens, and it is resumed on the first one.
var autoResumeAudioContext = function (context) {
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function resume() {
      if (context.state !== 'running') context.resume();
      document.removeEventListener(type, resume, true);
    }, true);
  });
};

// SDL's audio calls its mixing callback through dynCall, which this
// toolchain leaves out unless asked for; the table lookup is all it needs.
var dynCall = function (signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var isNode = typeof process === 'object' && process.versions && process.versions.node;
  if (isNode) {
    for (var name in process.env) ENV[name] = process.env[name];
    return;
  }
  ENV.XDG_DATA_HOME = '/data';
  ENV.ICU_DATA = '/content/icu';
  var language = (navigator.language || 'en').replace('-', '_');
  ENV.LANG = language + '.UTF-8';

  FS.mkdir('/data');
  var saved = { synced: -1, busy: false, again: false, failed: false, persistent: false };
  Module.rbStorage = saved;

  function refuse(why) {
    saved.persistent = false;
    if (saved.failed) return;
    saved.failed = true;
    console.warn('riddlebox: the browser refused its storage (' + why + '); progress is kept only until the page closes');
    if (Module.rbNotice) Module.rbNotice('storage');
  }

  // The store's files' last change, as a number that moves with every write.
  function lastChange() {
    var stamp = 0;
    try {
      var dir = '/data/riddlebox';
      FS.readdir(dir).forEach(function (file) {
        if (file === '.' || file === '..') return;
        var stat = FS.stat(dir + '/' + file);
        stamp = Math.max(stamp, stat.mtime.getTime()) + stat.size;
      });
    } catch (e) {}
    return stamp;
  }

  function sync(done) {
    if (!saved.persistent) { if (done) done(); return; }
    if (saved.busy) { saved.again = true; return; }
    saved.busy = true;
    var stamp = lastChange();
    FS.syncfs(false, function (err) {
      saved.busy = false;
      if (err) refuse(err.message || String(err)); else saved.synced = stamp;
      if (saved.again) { saved.again = false; sync(); }
      if (done) done(err);
    });
  }
  Module.rbSync = sync;

  // After every frame: a write to the store since the last sync is synced now.
  var frameHook = Module.rbAfterFrame;
  Module.rbAfterFrame = function () {
    if (saved.persistent && !saved.busy && lastChange() !== saved.synced) sync();
    if (frameHook) frameHook();
  };
  // And when the page goes away or into the background.
  addEventListener('pagehide', function () { sync(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') sync();
  });

  addRunDependency('rb-storage');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    refuse(e.message);
    removeRunDependency('rb-storage');
    return;
  }
  FS.syncfs(true, function (err) {
    if (err) {
      try { FS.unmount('/data'); } catch (e) {}
      refuse(err.message || String(err));
    } else {
      saved.persistent = true;
      saved.synced = lastChange();
    }
    removeRunDependency('rb-storage');
  });
});
