// The page around the game: it loads the game's files, starts the module
// (wobbin.js, wobbin.wasm) and shows what the game tells the player. Every
// text shown comes from the game or from here and is shown as text, never
// as markup: the address's parameters come from whoever sent the link.
(function () {
  'use strict';

  var DATA_URL = 'data/wobbin.dat';
  var PLAYER_FOLDER = '/player';
  var RECORDING = '/recordings/wobbin.wbr';
  // A replay named by the address is read from here, whatever its name;
  // what the game says of it names it as the address gave it.
  var REPLAY = '/replays/from-the-address.wbr';
  // The bytes of wobbin.wasm and the data file together, which web.sh
  // writes in: the whole the loading sign counts towards.
  var DOWNLOAD_BYTES = 0;
  // Every step with the browser's storage ends within this, whatever the
  // browser does (an abort, a full quota, a database another page blocks).
  var STORAGE_LIMIT_MS = 5000;
  // The world table this build sends its games to, when web.sh was given
  // one elsewhere (BOARD=URL); else the page's own host's, if it has one.
  var BOARD = '';
  // How long the game waits, at most, to learn whether the host has one.
  var BOARD_ASK_MS = 3000;

  var canvas = document.getElementById('screen');
  var container = document.getElementById('game');
  var messageBox = document.getElementById('message');
  var status = document.getElementById('status');
  var ended = document.getElementById('ended');
  var loading = document.getElementById('loading');
  var loadingBar = document.getElementById('loading-bar');
  var loadingText = document.getElementById('loading-text');
  var elsewhere = document.getElementById('elsewhere');
  var recordingLink = document.getElementById('recording');
  var fullScreenButton = document.getElementById('full-screen');
  var complaints = [];
  var statusTimer = 0;
  var game = null;

  function showMessage(text) {
    messageBox.textContent = text;
    messageBox.hidden = false;
    loading.hidden = true;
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
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = [];
  var replay = params.get('replay');
  if (replay !== null) args.push('--replay', REPLAY);
  if (params.has('record')) args.push('--record', RECORDING);

  // Only files of this page's own host are fetched (and a replay from its
  // world table's); anything else is left for the game to find missing.
  function sameHostUrl(name, orBoard) {
    try {
      var url = new URL(name, location.href);
      var fromBoard = orBoard && BOARD && url.origin === new URL(BOARD).origin;
      return url.origin === location.origin || fromBoard ? url : null;
    } catch (e) {
      return null;
    }
  }

  // The loading sign counts the bytes of the module and the data file as
  // they come.
  var received = 0;
  function countBytes(chunk) {
    received += chunk.byteLength;
    var megabytes = function (bytes) { return (bytes / 1e6).toFixed(1); };
    loadingBar.value = Math.min(received / DOWNLOAD_BYTES, 1);
    loadingText.textContent = megabytes(Math.min(received, DOWNLOAD_BYTES)) + ' of ' +
      megabytes(DOWNLOAD_BYTES) + ' MB';
  }

  // The body of a file of this host, counted into the loading sign.
  function download(url) {
    if (!url) return Promise.reject(new Error('not on this page\'s host'));
    return fetch(url, {cache: 'no-cache'}).then(function (response) {
      if (!response.ok) throw new Error(url.pathname.split('/').pop() + ': ' + response.status + ' ' + response.statusText);
      return response.body.pipeThrough(new TransformStream({
        transform: function (chunk, stream) {
          countBytes(chunk);
          stream.enqueue(chunk);
        }
      }));
    });
  }

  // The files wanted, side by side from the start: the module, compiled as
  // it comes (instantiateWasm below), the data file, a replay the address
  // names, and the player's folder once this tab has the game.
  var wasm = download(sameHostUrl('wobbin.wasm'));
  var bytesOf = function (body) { return new Response(body).arrayBuffer(); };
  var data = download(sameHostUrl(DATA_URL)).then(bytesOf).catch(function () { return null; });
  var replayUrl = replay === null ? null : sameHostUrl(replay, true);
  var replayBytes = replay === null ? null : !replayUrl ? Promise.resolve(null) :
    fetch(replayUrl, {cache: 'no-cache'}).then(function (response) {
      return response.ok ? response.arrayBuffer() : null;
    }).catch(function () { return null; });

  // --- The world table ---
  // A game played on the page is sent to the board named above or, when
  // the page's own host serves one (wobbin-board --site), to that one; the
  // host is asked while the game loads. A replay sends nothing.
  var board = replay !== null ? Promise.resolve('') : BOARD ? Promise.resolve(BOARD) : new Promise(function (resolve) {
    setTimeout(function () { resolve(''); }, BOARD_ASK_MS);
    fetch(new URL('api/board', location.href), {cache: 'no-store'}).then(function (response) {
      return response.ok ? response.json() : null;
    }).then(function (answer) {
      resolve(answer && answer.board === 'wobbin' ? new URL('./', location.href).href : '');
    }).catch(function () { resolve(''); });
  });

  // --- The player's folder in the browser's storage (IndexedDB) ---
  // Whole files by path in one object store, in the database and store
  // emscripten's file system made for it before, so a player's scores stay.
  var STORE = 'FILE_DATA';
  var FILE_MODE = 33188;  // a file, 0644, as that file system recorded it
  var opened = null;
  var keeping = false;  // whether saves go to the storage: once it was read

  function withinLimit(promise, what) {
    return new Promise(function (resolve, reject) {
      var timer = setTimeout(function () {
        reject(new Error(what + ': the browser did not answer within ' + STORAGE_LIMIT_MS / 1000 + ' s'));
      }, STORAGE_LIMIT_MS);
      promise.then(function (value) {
        clearTimeout(timer);
        resolve(value);
      }, function (error) {
        clearTimeout(timer);
        reject(error);
      });
    });
  }

  function openStore() {
    if (!opened) {
      opened = new Promise(function (resolve, reject) {
        var request = indexedDB.open(PLAYER_FOLDER, 21);
        request.onupgradeneeded = function () {
          if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
        };
        request.onsuccess = function () {
          var db = request.result;
          // A newer page wants the database: it has it.
          db.onversionchange = function () {
            db.close();
            opened = null;
          };
          resolve(db);
        };
        request.onerror = function () { reject(request.error); };
      });
      opened.catch(function () { opened = null; });
    }
    return opened;
  }

  // Runs one transaction of the store: fill(store) asks, and the promise
  // settles with the transaction, with what fill's last answer gave.
  function transact(mode, fill, what) {
    return withinLimit(openStore().then(function (db) {
      return new Promise(function (resolve, reject) {
        var transaction = db.transaction(STORE, mode);
        var result;
        transaction.oncomplete = function () { resolve(result); };
        transaction.onabort = function () { reject(transaction.error || new Error(what + ': cut short')); };
        fill(transaction.objectStore(STORE), function (value) { result = value; });
      });
    }), what);
  }

  function loadPlayerFiles() {
    return transact('readonly', function (store, give) {
      var files = [];
      give(files);
      var cursor = store.openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        if (at.value && at.value.contents && String(at.key).indexOf(PLAYER_FOLDER + '/') === 0) {
          files.push({path: at.key, contents: at.value.contents});
        }
        at.continue();
      };
    }, 'reading the player\'s files').then(function (files) {
      keeping = true;
      return files;
    }, function (error) {
      tell('This browser keeps no files for this page (' + error.message + '): scores and settings ' +
           'last only until the page is closed.');
      return [];
    });
  }

  // Keeps a folder as it stands (its files, path -> bytes), all in one
  // transaction: its files are put, and the stored ones it no longer holds
  // (a run the world table has taken) are removed. Its folders are kept
  // on their own.
  function keepPlayerFiles(folder, files) {
    if (!keeping) return Promise.reject(new Error('no storage for this page'));
    return transact('readwrite', function (store) {
      var inside = IDBKeyRange.bound(folder + '/', folder + '/\uffff');
      var cursor = store.openCursor(inside);
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return;
        var path = String(at.key);
        if (path.indexOf('/', folder.length + 1) < 0 && !(path in files)) at.delete();
        at.continue();
      };
      Object.keys(files).forEach(function (path) {
        store.put({timestamp: new Date(), mode: FILE_MODE, contents: files[path]}, path);
      });
    }, 'keeping the player\'s files');
  }

  // --- One tab plays at a time ---
  // Each tab's game holds the player's whole folder and writes it back
  // whole: two at once would each overwrite the other's scores. The tab
  // that has the game holds a lock (Web Locks) while it lives; another tab
  // offers to play there, and taking it stops the first tab's game.
  var LOCK = 'wobbin';
  var TAKE_OVER = 'wobbin: play here';
  var stopped = false;

  function offer(text, playHere) {
    loading.hidden = true;
    elsewhere.querySelector('span').textContent = text;
    elsewhere.hidden = false;
    var button = elsewhere.querySelector('button');
    button.onclick = function () {
      elsewhere.hidden = true;
      loading.hidden = false;
      playHere();
    };
    button.focus();
  }

  // Another tab took the game: this one writes and plays nothing more.
  function movedAway() {
    stopped = true;
    keeping = false;
    if (game && game.halt) game.halt();
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    fullScreenButton.hidden = true;
    offer('Wobbin moved to another tab.', function () {
      try {
        sessionStorage.setItem(TAKE_OVER, '1');
      } catch (e) {}  // no storage: this tab asks again
      location.reload();
    });
  }

  // Resolves once this tab has the game. The lock is asked for in turn: a
  // tab that reloads has it from the page before it in a moment. Asked for
  // longer than that, the page offers to take it from the other tab; and
  // when that tab closes, this one has it anyway.
  function haveTheGame() {
    if (!navigator.locks) return Promise.resolve();
    var steal = false;
    try {
      steal = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
    } catch (e) {}
    return new Promise(function (resolve) {
      var held = false;
      var waiting = new AbortController();
      var take = function () {
        held = true;
        if (!elsewhere.hidden) {
          elsewhere.hidden = true;
          loading.hidden = false;
        }
        resolve();
        return new Promise(function () {});  // kept while the page lives
      };
      var ask = function (options) {
        var got = false;
        navigator.locks.request(LOCK, options, function () {
          got = true;
          return take();
        }).catch(function (error) {
          if (got) movedAway();
          else if (error.name !== 'AbortError') resolve();  // no locks here (a sandboxed frame): this tab plays
        });
      };
      if (steal) {
        ask({steal: true});
        return;
      }
      ask({signal: waiting.signal});
      setTimeout(function () {
        if (held) return;
        offer('Wobbin is open in another tab.', function () {
          waiting.abort();
          ask({steal: true});
        });
      }, 1000);
    });
  }

  var playerFiles = haveTheGame().then(loadPlayerFiles);

  // Settles with the promise's value: the module waits for it to start.
  function whenReady(module, what, promise, use) {
    module.addRunDependency(what);
    promise.then(function (value) {
      if (stopped) return;
      use(value);
      module.removeRunDependency(what);
    });
  }

  // The data file read-only, like an installed game's, so the player's
  // files go to the player's folder.
  function prepareFiles(module) {
    var FS = module.FS;
    FS.mkdir('/data');
    whenReady(module, 'the data file', data, function (bytes) {
      if (bytes) FS.writeFile('/data/wobbin.dat', new Uint8Array(bytes));
      FS.chmod('/data', 365);  // 0555
    });
    FS.mkdir(PLAYER_FOLDER);
    whenReady(module, 'the player\'s folder', playerFiles, function (files) {
      files.forEach(function (file) {
        FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf('/')));
        FS.writeFile(file.path, file.contents);
      });
    });
    if (params.has('record')) FS.mkdir(RECORDING.substring(0, RECORDING.lastIndexOf('/')));
    whenReady(module, 'the world table', board, function (url) {
      if (url) args.push('--board', url);
    });
    if (replayBytes) {
      whenReady(module, 'the replay', replayBytes, function (bytes) {
        if (!bytes) return;
        FS.mkdirTree(REPLAY.substring(0, REPLAY.lastIndexOf('/')));
        FS.writeFile(REPLAY, new Uint8Array(bytes));
      });
    }
  }

  // What the game says of the replay names it as the address gave it.
  function asGiven(line) {
    return replay === null ? line : line.split(REPLAY).join(replay);
  }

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
    loading.hidden = true;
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

  // Playing again plays: a replay the address named is not played again.
  document.getElementById('again').addEventListener('click', function () {
    params.delete('replay');
    var query = params.toString();
    location.assign(location.pathname + (query ? '?' + query : ''));
  });
  fullScreenButton.addEventListener('click', function () {
    if (!game || !game.pressAltEnter) return;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (!game.screenIsFull()) game.pressAltEnter();
    canvas.focus();
  });
  container.addEventListener('pointerdown', function (e) {
    if (nameField.hidden && !e.target.closest('button, a')) canvas.focus();
  });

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
    // Why the worker could not keep this build for playing offline.
    workers.addEventListener('message', function (e) {
      if (e.data && e.data.notKept) console.warn('Wobbin is not kept for playing offline: ' + e.data.notKept);
    });
    if (workers.controller) workers.controller.postMessage('visit');
  }

  // The game has every file it needs: a new version can no longer mix with
  // it. The worker is registered once the title card shows, so that a first
  // visit's fills its cache after the game's own download, not beside it (a
  // host that says when its files changed lets the browser answer it from
  // what it has).
  function haveAllFiles() {
    gameHasItsFiles = true;
  }
  function pictureShown() {
    loading.hidden = true;
    fullScreenButton.hidden = false;
    if (workers) keepForOffline();
  }

  // Registers the worker, or, registered, has the browser look for a new
  // version. A host whose sw.js is gone has retired it: it goes, with this
  // folder's caches (named as sw.js names them).
  function keepForOffline() {
    workers.register('sw.js', {updateViaCache: 'none'}).then(function (registration) {
      return registration.update();
    }).catch(function () {
      return fetch('sw.js', {method: 'HEAD', cache: 'no-store'}).then(function (response) {
        if (response.status !== 404 && response.status !== 410) return null;
        var prefix = 'wobbin ' + new URL('./', location.href).href + ' ';
        return workers.getRegistration().then(function (registration) {
          return registration && registration.unregister();
        }).then(function () {
          return caches.keys();
        }).then(function (keys) {
          return Promise.all(keys.filter(function (key) { return key.indexOf(prefix) === 0; })
            .map(function (key) { return caches.delete(key); }));
        });
      });
    }).catch(function () {});  // no connection: nothing to learn now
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
      nameField: nameField,
      textEntry: textEntry,
      showMessage: showMessage,
      keepFiles: keepPlayerFiles,
      pictureShown: pictureShown,
      instantiateWasm: function (imports, receive) {
        wasm.then(function (body) {
          var response = new Response(body, {headers: {'Content-Type': 'application/wasm'}});
          return WebAssembly.instantiateStreaming(response, imports);
        }).then(function (made) {
          receive(made.instance, made.module);
        }, function (error) {
          showMessage('Wobbin could not be loaded: ' + error.message);
        });
        return {};
      },
      preRun: [function () {
        prepareFiles(game);
        // The frames and ticks a second of the menu and of play, on the
        // console when each is left (the speed script reads them).
        if (params.has('frame-stats')) game.ENV.WOBBIN_FRAME_STATS = '1';
      }],
      onRuntimeInitialized: haveAllFiles,
      print: function (line) {
        line = asGiven(line);
        console.log(line);
        offerRecording(line);
      },
      printErr: function (line) {
        line = asGiven(line);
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
