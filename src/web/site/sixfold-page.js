// The page around the game: its data folder in IndexedDB, the browser's back as the game's back key, the
// safe-area insets, sound started by the first gesture, and window.sixfold.runScript for scripted play.
// Emscripten's script reads the Module object set up here.
'use strict';
(function () {
  const notice = document.getElementById('notice');
  const safeArea = document.getElementById('safe-area');
  let persisting = false;
  let persistAgain = false;
  let started;
  const ready = new Promise(resolve => { started = resolve; });

  // Copies the data folder into IndexedDB; a request made while a copy runs makes one more copy after it.
  function persist() {
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    Module.FS.syncfs(false, error => {
      persisting = false;
      if (error) console.warn('Sixfold could not keep its data in IndexedDB:', error);
      if (persistAgain) { persistAgain = false; persist(); }
    });
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: text => console.log(text),
    printErr: text => console.warn(text),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/data');
      FS.mount(FS.filesystems.IDBFS, {}, '/data');
      Module.addRunDependency('sixfold-data');
      FS.syncfs(true, error => {
        if (error) console.warn('Sixfold could not read its data from IndexedDB:', error);
        Module.removeRunDependency('sixfold-data');
      });
    }],
    onAbort: what => { notice.textContent = 'Sixfold stopped: ' + what; notice.style.display = ''; },
    sixfoldPersist: persist,
    // The safe-area insets in CSS pixels: top, right, bottom, left.
    sixfoldSafeInsets: () => {
      const style = getComputedStyle(safeArea);
      return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
    },
    sixfoldFirstFrame: () => { notice.style.display = 'none'; started(); },
  };

  // The browser's back is the back key: one entry of history stays ahead of the page, and going back to it
  // puts it there again.
  history.pushState({ sixfold: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ sixfold: true }, '');
    Module._sixfold_back();
  });
  // Browsers let sound start only in answer to a gesture, and some count a touch only as it ends: every
  // gesture, until the game's audio context runs, asks it to run (emscripten's own asks once, at a touch's start).
  const gestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
  function startSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state !== 'suspended') return;
    context.resume().then(() => {
      if (context.state === 'running') gestures.forEach(name => window.removeEventListener(name, startSound, true));
    }, () => {});
  }
  gestures.forEach(name => window.addEventListener(name, startSound, true));
  // A tab on its way out keeps what it has.
  document.addEventListener('visibilitychange', () => { if (document.hidden && Module.FS) persist(); });
  window.addEventListener('pagehide', () => { if (Module.FS) persist(); });

  // Installable and playable offline once visited (where the browser has service workers: secure origins).
  if ('serviceWorker' in navigator && window.isSecureContext)
    navigator.serviceWorker.register('service-worker.js').catch(error => console.warn('No offline copy:', error));

  window.sixfold = {
    // Plays `text` (the headless runner's commands, one a line) through the game; resolves with the runner's
    // output lines, rejects with the error that stopped the script.
    runScript(text) {
      return ready.then(() => {
        const address = Module.ccall('sixfold_run_script', 'number', ['string'], [String(text)]);
        const result = JSON.parse(Module.UTF8ToString(address));
        Module._free(address);
        if (result.code !== 0) throw new Error(result.error.trim() || 'the script failed');
        return result.output;
      });
    },
    ready,
  };
})();
