// The page around the game: it loads the game's files, starts the module
// (wobbin.js, wobbin.wasm) and shows what the game tells the player. Every
// text shown comes from the game or from here and is shown as text, never
// as markup: the address's parameters come from whoever sent the link.
(function () {
  'use strict';

  var DATA_URL = 'data/wobbin.dat';
  var PLAYER_FOLDER = '/player';
  var RECORDING = '/recordings/wobbin.wbr';

  var canvas = document.getElementById('screen');
  var container = document.getElementById('game');
  var messageBox = document.getElementById('message');
  var status = document.getElementById('status');
  var ended = document.getElementById('ended');
  var recordingLink = document.getElementById('recording');
  var fullScreenButton = document.getElementById('full-screen');
  var complaints = [];
  var statusTimer = 0;
  var game = null;

  function showMessage(text) {
    messageBox.textContent = text;
    messageBox.hidden = false;
    status.textContent = '';
  }

  // One line at a time, for a few seconds.
  function tell(line) {
    if (!messageBox.hidden) return;
    status.textContent = line;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(function () { status.textContent = ''; }, 8000);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('Wobbin cannot run in this browser: it needs WebAssembly, which this browser ' +
                'does not have or has switched off.');
    fullScreenButton.hidden = true;
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = [];
  var replay = params.get('replay');
  if (replay !== null) args.push('--replay', replay);
  if (params.has('record')) args.push('--record', RECORDING);

  // Only files of this page's own host are fetched; anything else is left
  // for the game to find missing.
  function sameHostUrl(name) {
    try {
      var url = new URL(name, location.href);
      return url.origin === location.origin ? url : null;
    } catch (e) {
      return null;
    }
  }

  function fetchInto(module, url, path, then) {
    module.addRunDependency(path);
    var done = function () { module.removeRunDependency(path); };
    if (!url) {
      done();
      return;
    }
    fetch(url, {cache: 'no-cache'}).then(function (response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      var FS = module.FS;
      var folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, new Uint8Array(bytes));
      if (then) then();
    }).catch(function () {}).then(done);
  }

  // The data file, read-only like an installed game's, so the player's
  // files go to the player's folder; that folder is kept in the browser's
  // storage (IndexedDB) and loaded before the game starts.
  function prepareFiles(module) {
    var FS = module.FS;
    FS.mkdir('/data');
    fetchInto(module, sameHostUrl(DATA_URL), '/data/wobbin.dat', null);
    module.addRunDependency('player');
    FS.mkdir(PLAYER_FOLDER);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, PLAYER_FOLDER);
      FS.syncfs(true, function (error) {
        if (error) tell('This browser keeps no files for this page: scores and settings last only until it is closed.');
        module.removeRunDependency('player');
      });
    } catch (e) {
      tell('This browser keeps no files for this page: scores and settings last only until it is closed.');
      module.removeRunDependency('player');
    }
    if (params.has('record')) FS.mkdir(RECORDING.substring(0, RECORDING.lastIndexOf('/')));
    if (replay !== null) {
      var path = replay.charAt(0) === '/' ? replay : '/' + replay;
      fetchInto(module, sameHostUrl(replay), path, null);
    }
  }

  // After fetchInto's writes: the data folder read-only.
  function sealData(module) { module.FS.chmod('/data', 365); }  // 0555

  function offerRecording(line) {
    if (line.indexOf('recorded ' + RECORDING + ':') !== 0) return;
    var bytes = game.FS.readFile(RECORDING);
    if (recordingLink.href) URL.revokeObjectURL(recordingLink.href);
    recordingLink.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    recordingLink.download = 'wobbin-' + new Date().toISOString().replace(/[-:]/g, '').slice(0, 15) + '.wbr';
    recordingLink.hidden = false;
  }

  function finished(code) {
    fullScreenButton.hidden = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    if (code !== 0 && messageBox.hidden && complaints.length)
      showMessage(complaints[complaints.length - 1].replace(/^wobbin: /, ''));
    ended.hidden = false;
    document.getElementById('again').focus();
  }

  // The touch screen's buttons: shown on a device with touch (or from its
  // first touch), each pressing its action's key while a finger is on it.
  // Several may be held at once, and a finger sliding from one button to
  // the next takes the press with it.
  var steering = document.getElementById('steering');
  var actions = document.getElementById('actions');
  function showTouchControls() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    steering.hidden = false;
    actions.hidden = false;
    actions.appendChild(fullScreenButton);
  }
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) showTouchControls();
  window.addEventListener('touchstart', showTouchControls, {passive: true});

  var fingers = new Map();  // pointer -> the button under it
  var pressedBy = new Map();  // button -> how many fingers
  function buttonAt(x, y) {
    var element = document.elementFromPoint(x, y);
    var button = element && element.closest('.controls button');
    return button && button !== fullScreenButton ? button : null;
  }
  function touch(button, by) {
    if (!button) return;
    var count = (pressedBy.get(button) || 0) + by;
    pressedBy.set(button, count);
    if (count === 1 && by > 0 || count === 0) {
      button.classList.toggle('pressed', count > 0);
      if (game && game.pressAction) game.pressAction(Number(button.dataset.action), count > 0 ? 1 : 0);
    }
  }
  function fingerMoved(e) {
    if (!fingers.has(e.pointerId)) return;
    var now = buttonAt(e.clientX, e.clientY);
    var was = fingers.get(e.pointerId);
    if (now === was) return;
    touch(was, -1);
    touch(now, 1);
    fingers.set(e.pointerId, now);
  }
  function fingerLifted(e) {
    if (!fingers.has(e.pointerId)) return;
    touch(fingers.get(e.pointerId), -1);
    fingers.delete(e.pointerId);
  }
  [steering, actions].forEach(function (group) {
    group.addEventListener('pointerdown', function (e) {
      var button = buttonAt(e.clientX, e.clientY);
      if (!button) return;
      e.preventDefault();
      // The finger's moves reach the page wherever it goes.
      if (group.releasePointerCapture) group.releasePointerCapture(e.pointerId);
      fingers.set(e.pointerId, button);
      touch(button, 1);
    });
  });
  window.addEventListener('pointermove', fingerMoved);
  window.addEventListener('pointerup', fingerLifted);
  window.addEventListener('pointercancel', fingerLifted);
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The name entry on a touch screen: the device's own keyboard types into
  // an unseen field, whose text reaches the game as typed keys.
  var nameField = document.getElementById('name-field');
  function textEntry(on) {
    if (!document.body.classList.contains('touch')) return;
    nameField.hidden = !on;
    if (on) nameField.focus();
    else nameField.blur();
  }
  nameField.addEventListener('input', function (e) {
    if (!game) return;
    if (e.inputType === 'deleteContentBackward') {
      game.pressKey('Backspace', 1);
      game.pressKey('Backspace', 0);
    } else {
      game.typeText(nameField.value);
    }
    nameField.value = '';
  });
  // A tap on the picture while a name is typed brings the keyboard back.
  canvas.addEventListener('pointerdown', function () { if (!nameField.hidden) nameField.focus(); });

  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  fullScreenButton.addEventListener('click', function () {
    if (!game || !game.pressAltEnter) return;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (!game.screenIsFull()) game.pressAltEnter();
    canvas.focus();
  });
  container.addEventListener('pointerdown', function () { if (nameField.hidden) canvas.focus(); });

  // The build the browser keeps (sw.js) starts a page visited before with no
  // connection. At each visit the browser looks for a new version; one found
  // is installed beside the game and takes over once whole, for the next
  // visit. A game that has its files keeps its version meanwhile; a page
  // still loading loads again, whole, from the new one.
  var workers = null;
  var gameHasItsFiles = false;
  try {
    workers = navigator.serviceWorker || null;  // none over plain HTTP but on localhost
  } catch (e) {}  // a sandboxed frame's refusal
  if (workers) {
    workers.addEventListener('controllerchange', function () {
      if (gameHasItsFiles) return;
      // Nor does a game start meanwhile from files of two versions.
      if (game) game.addRunDependency('a newer version');
      else script.onload = null;
      location.reload();
    });
  }

  // The game has every file it needs: a new version can no longer mix with
  // it. A first visit's worker is registered now, so that it fills its
  // cache after the game's own download, not beside it (a host that says
  // when its files changed lets the browser answer it from what it has).
  function haveAllFiles() {
    gameHasItsFiles = true;
    if (workers && !workers.controller) workers.register('sw.js', {updateViaCache: 'none'}).catch(function () {});
  }

  var script = document.createElement('script');
  script.src = 'wobbin.js';
  script.onerror = function () { showMessage('The game could not be loaded: wobbin.js is missing from this page.'); };
  script.onload = function () {
    /* global createWobbin */
    // The module is this object itself, once wobbin.js has filled it in.
    game = {
      arguments: args,
      canvas: canvas,
      container: container,
      pictureBox: document.getElementById('picture'),
      textEntry: textEntry,
      showMessage: showMessage,
      preRun: [function () {
        prepareFiles(game);
        // The frames and ticks a second of the menu and of play, on the
        // console when each is left (the speed script reads them).
        if (params.has('frame-stats')) game.ENV.WOBBIN_FRAME_STATS = '1';
      }],
      onRuntimeInitialized: function () {
        sealData(game);
        haveAllFiles();
      },
      print: function (line) {
        console.log(line);
        offerRecording(line);
      },
      printErr: function (line) {
        console.error(line);
        complaints.push(line);
        tell(line);
      },
      onExit: finished,
      onAbort: function (what) {
        showMessage('Wobbin stopped: ' + what);
        finished(1);
      }
    };
    createWobbin(game).catch(function (error) { showMessage('Wobbin could not start: ' + error); });
  };
  document.body.appendChild(script);
})();
