// The page's half of the game's drivers (Page.h): the waits, the keyboard,
// the focus, the picture on the canvas, the audio output and the player's
// files in the browser's storage. The page around the game (dist/web/page.js)
// gives the module its canvas, its container, showMessage, keepFiles and
// pictureShown.
mergeInto(LibraryManager.library, {
  $WobbinPage__postset: 'WobbinPage.start();',
  $WobbinPage: {
    // A key released sooner than this after the game saw it go down stays
    // down until then, so the shortest tap a browser sends still counts.
    shortestPressMs: 40,
    events: [],
    seenDownAt: {},
    screen: null,
    audio: null,

    start: function() {
      if (typeof window === 'undefined' || !Module['canvas']) return;
      var page = WobbinPage;
      window.addEventListener('keydown', function(e) { page.key(e, 1); });
      window.addEventListener('keyup', function(e) { page.key(e, 0); });
      // The focus gone lets go of every key the game holds (SystemDriver.cpp):
      // their releases happen elsewhere.
      window.addEventListener('blur', function() { page.events.push({focus: 0}); });
      window.addEventListener('focus', function() { page.events.push({focus: 1}); });
      document.addEventListener('visibilitychange', function() {
        page.events.push({focus: document.visibilityState === 'visible' ? 1 : 0});
      });
      // Browsers start sound and full screen only from a gesture of the player's.
      var gesture = function() { page.gesture(); };
      window.addEventListener('keydown', gesture, true);
      window.addEventListener('pointerdown', gesture, true);
      window.addEventListener('resize', function() { page.layOut(); });
      if (typeof ResizeObserver !== 'undefined') new ResizeObserver(function() { page.layOut(); }).observe(page.box());
      // The pad played with, unplugged: play pauses as when the focus goes
      // (readPad may find it gone first).
      window.addEventListener('gamepaddisconnected', function(e) {
        if (e.gamepad.index === page.padIndex) page.padGone();
      });
      document.addEventListener('fullscreenchange', function() { page.fullScreenChanged(); });
      Module['canvas'].addEventListener('contextmenu', function(e) { e.preventDefault(); });
      Module['canvas'].focus();
      Module['pressAltEnter'] = function() { page.pressAltEnter(); };
      Module['pressAction'] = function(action, down) { page.pressAction(action, down); };
      Module['typeText'] = function(text) { page.typeText(text); };
      Module['pressKey'] = function(code, down) { page.events.push({code: code, character: page.characterOf(code), down: down}); };
      Module['screenIsFull'] = function() { return !!(page.screen && page.screen.full); };
      Module['halt'] = function() { page.halt(); };
    },

    // Whether the game runs: not ended, stopped, or handed to another tab.
    halted: false,
    running: function() { return !ABORT && !runtimeExited && !WobbinPage.halted; },

    // The keys are the game's while it runs and no control of the page (a
    // button, a link) has the focus; the name field types for the game.
    takesKeys: function() {
      var active = document.activeElement;
      return WobbinPage.running() && (!active || active === document.body || active === Module['canvas'] ||
                                      active === Module['nameField']);
    },

    key: function(e, down) {
      var page = WobbinPage;
      if (!page.running() || !page.knowsKey(e.code)) return;
      // A release always reaches the game, whatever else is held or has the
      // focus: a key the game saw go down never stays down.
      if (!down) {
        if (page.takesKeys()) e.preventDefault();
        page.events.push({code: e.code, character: 0, down: 0});
        return;
      }
      // The browser's own shortcuts (reload, its full screen, its tools) stay its own.
      if (e.ctrlKey || e.metaKey || e.code === 'F5' || e.code === 'F11' || e.code === 'F12') return;
      if (!page.takesKeys()) return;
      e.preventDefault();
      var character = 0;
      if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xFFFF)) character = e.key.codePointAt(0);
      else if (e.key === 'Enter') character = 13;
      else if (e.key === 'Backspace') character = 8;
      else if (e.key === 'Tab') character = 9;
      else if (e.key === 'Escape') character = 27;
      else if (/^(Shift|Control|Alt|AltGraph|Meta|CapsLock|NumLock|ScrollLock)$/.test(e.key)) character = -1;
      WobbinPage.events.push({code: e.code, character: character, down: down});
    },

    // Calls fn with the key's code as a C string. The game's exports are
    // called directly: ccall, while the game sleeps, would hand back a
    // promise and keep the runtime from ever ending.
    withCode: function(code, fn) {
      var top = stackSave();
      try {
        return fn(allocateUTF8OnStack(code));
      } finally {
        stackRestore(top);
      }
    },

    knownKeys: {},
    knowsKey: function(code) {
      var page = WobbinPage;
      if (!(code in page.knownKeys)) page.knownKeys[code] = !!page.withCode(code, _wobbin_knows_key);
      return page.knownKeys[code];
    },

    // Alt+Enter, as the player's keys would press it.
    pressAltEnter: function() {
      var events = WobbinPage.events;
      events.push({code: 'AltLeft', character: -1, down: 1});
      events.push({code: 'Enter', character: 13, down: 1});
      events.push({code: 'Enter', character: 13, down: 0});
      events.push({code: 'AltLeft', character: -1, down: 0});
    },

    // What a key types when no layout says otherwise.
    characterOf: function(code) {
      return {Enter: 13, Escape: 27, Space: 32, Backspace: 8, Tab: 9}[code] || 0;
    },

    // A button of the touch screen: the key the player's bindings give the
    // game's action (KeyBindings::Action).
    pressAction: function(action, down) {
      var code = UTF8ToString(_wobbin_action_key(action));
      if (code) WobbinPage.events.push({code: code, character: WobbinPage.characterOf(code), down: down});
    },

    // Text typed on a device's own keyboard, as the keys that type it: the
    // name entry takes letters, digits and spaces.
    typeText: function(text) {
      for (var i = 0; i < text.length; i++) {
        var c = text.charAt(i);
        var code = /[a-z]/i.test(c) ? 'Key' + c.toUpperCase() : /[0-9]/.test(c) ? 'Digit' + c : c === ' ' ? 'Space' : '';
        if (!code) continue;
        WobbinPage.events.push({code: code, character: c.charCodeAt(0), down: 1});
        WobbinPage.events.push({code: code, character: 0, down: 0});
      }
    },

    // The first game pad connected, as Allegro's joystick 0: its left stick
    // or its d-pad steers, its buttons 0 and 1 are the joystick's.
    padIndex: -1,
    readPad: function() {
      var pads = typeof navigator !== 'undefined' && navigator.getGamepads ? navigator.getGamepads() : [];
      var pad = null;
      for (var i = 0; pads && i < pads.length; i++) {
        if (pads[i] && pads[i].connected) {
          pad = pads[i];
          break;
        }
      }
      // A browser drops an unplugged pad from its list before it tells of it.
      if (WobbinPage.padIndex >= 0 && (!pad || pad.index !== WobbinPage.padIndex)) WobbinPage.padGone();
      if (!pad) {
        _wobbin_pad(0, 0, 0, 0);
        return;
      }
      WobbinPage.padIndex = pad.index;
      var held = function(b) { return !!(pad.buttons[b] && pad.buttons[b].pressed); };
      var axis = function(a, less, more) {
        if (held(less)) return -128;
        if (held(more)) return 127;
        var v = pad.axes[a] || 0;
        return Math.abs(v) < 0.2 ? 0 : Math.max(-128, Math.min(127, Math.round(v * 128)));
      };
      _wobbin_pad(axis(0, 14, 15), axis(1, 12, 13), held(0) ? 1 : 0, held(1) ? 1 : 0);
    },

    padGone: function() {
      WobbinPage.padIndex = -1;
      WobbinPage.events.push({focus: 0});
    },

    // In order, except that a key's release waits until the key has been
    // down for shortestPressMs (and that key's later events with it). The
    // focus gone lets go of every key, those waiting with them.
    takeInput: function(now) {
      var page = WobbinPage;
      var waiting = {};
      var left = [];
      for (var i = 0; i < page.events.length; i++) {
        var e = page.events[i];
        if (e.code === undefined) {
          if (!e.focus) {
            waiting = {};
            left = [];
          }
          _wobbin_focus(e.focus);
          continue;
        }
        if (waiting[e.code] || (!e.down && now - (page.seenDownAt[e.code] || -Infinity) < page.shortestPressMs)) {
          waiting[e.code] = true;
          left.push(e);
          continue;
        }
        if (e.down) page.seenDownAt[e.code] = now;
        page.withCode(e.code, function(code) { _wobbin_key(code, e.character, e.down); });
      }
      page.events = left;
      page.readPad();
    },

    gesture: function() {
      var page = WobbinPage;
      if (page.audio && !page.audio.context) page.startAudio();
      if (page.audio && page.audio.context && page.audio.context.state === 'suspended') page.audio.context.resume();
      if (page.screen && page.screen.full && page.screen.fullScreenWaits) page.enterFullScreen();
    },

    // The audio output, made when the player first presses a key or touches
    // the page (browsers play nothing before), not while the game starts:
    // making it holds the page up for up to a tenth of a second.
    startAudio: function() {
      var audio = WobbinPage.audio;
      try {
        audio.context = new AudioContext({sampleRate: audio.rate, latencyHint: 'interactive'});
      } catch (e) {
        err('wobbin: the page\'s audio output could not be opened (' + e.message + '); playing without sound');
        WobbinPage.audio = null;
        return;
      }
      var frames = audio.frames;
      audio.node = audio.context.createScriptProcessor(frames, 0, 2);
      audio.node.onaudioprocess = function(e) {
        var left = e.outputBuffer.getChannelData(0);
        var right = e.outputBuffer.getChannelData(1);
        if (!WobbinPage.running() || WobbinPage.audio !== audio) {
          left.fill(0);
          right.fill(0);
          return;
        }
        var mixed = new Int16Array(HEAPU8.buffer, _wobbin_mix(), frames * 2);
        for (var i = 0; i < frames; i++) {
          left[i] = mixed[2 * i] / 32768;
          right[i] = mixed[2 * i + 1] / 32768;
        }
      };
      audio.node.connect(audio.context.destination);
    },

    stopAudio: function() {
      var audio = WobbinPage.audio;
      WobbinPage.audio = null;
      if (!audio || !audio.context) return;
      audio.node.disconnect();
      audio.context.close();
    },

    // Another tab took the game: this one is never woken again, and its
    // sound stops.
    halt: function() {
      WobbinPage.halted = true;
      WobbinPage.stopAudio();
    },

    enterFullScreen: function() {
      var page = WobbinPage;
      var screen = page.screen;
      var container = Module['container'];
      screen.fullScreenWaits = false;
      if (!container.requestFullscreen || document.fullscreenElement) return;
      container.requestFullscreen({navigationUI: 'hide'}).then(function() {
        // ESC stays the game's (pause, leave); holding it leaves the
        // browser's full screen, as the browser tells.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function() {});
      }, function() {
        // Not from a gesture: the next key or touch asks again.
        if (page.screen === screen && screen.full) screen.fullScreenWaits = true;
      });
    },

    // The player left the browser's full screen (its ESC, its menu): the
    // game goes to its window as with Alt+Enter, and keeps that choice.
    fullScreenChanged: function() {
      var page = WobbinPage;
      page.layOut();
      if (!document.fullscreenElement && page.screen && page.screen.full && !page.screen.leaving) page.pressAltEnter();
    },

    // The picture as large as fits at its own shape, centred on black. Its
    // canvas holds it at the whole scale just above the display's pixels,
    // which the browser's smooth scaling brings down to them: as even as a
    // desktop's full screen, and sharp on a high-density display.
    layOut: function() {
      var screen = WobbinPage.screen;
      if (!screen) return;
      var canvas = Module['canvas'];
      var box = WobbinPage.box().getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var width = Math.min(box.width, box.height * screen.width / screen.height);
      var height = width * screen.height / screen.width;
      var scale = Math.max(1, Math.min(8, Math.ceil(width * ratio / screen.width - 0.01)));
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      if (canvas.width !== screen.width * scale || canvas.height !== screen.height * scale) {
        canvas.width = screen.width * scale;
        canvas.height = screen.height * scale;
      }
      screen.scale = scale;
      WobbinPage.draw();
    },

    // Where the picture may go: the page's box for it, beside the touch
    // screen's buttons, or the whole page.
    box: function() { return Module['pictureBox'] || Module['container']; },

    draw: function() {
      var screen = WobbinPage.screen;
      var context = Module['canvas'].getContext('2d', {alpha: false});
      context.imageSmoothingEnabled = false;
      context.drawImage(screen.picture, 0, 0, screen.width * screen.scale, screen.height * screen.scale);
    }
  },

  // Wakes the game, which runs on until its next wait. When it ends
  // meanwhile, its exit unwinds up to here: that is its end, not an error.
  // Anything else thrown stops the game with a word on the page (onAbort),
  // not a picture frozen without one.
  $wobbinWake__deps: ['$WobbinPage'],
  $wobbinWake: function(wakeUp, value) {
    if (WobbinPage.halted) return;
    try {
      wakeUp(value);
    } catch (e) {
      if (e instanceof ExitStatus) return;
      try {
        abort(e && e.message ? e.message : String(e));
      } catch (aborted) {
        // abort() throws once it has told the page.
      }
    }
  },

  wobbin_page_sleep__deps: ['$WobbinPage', '$wobbinWake'],
  wobbin_page_sleep: function(ms, untilRefresh) {
    return Asyncify.handleSleep(function(wakeUp) {
      var woken = false;
      var wake = function() {
        if (woken) return;
        woken = true;
        wobbinWake(wakeUp);
      };
      if (untilRefresh && typeof requestAnimationFrame !== 'undefined') requestAnimationFrame(wake);
      setTimeout(wake, ms);
    });
  },

  wobbin_page_take_input__deps: ['$WobbinPage'],
  wobbin_page_take_input: function(now) { WobbinPage.takeInput(now); },

  wobbin_page_open_screen__deps: ['$WobbinPage'],
  wobbin_page_open_screen: function(width, height, fullScreen) {
    var page = WobbinPage;
    if (!Module['canvas']) return;
    var picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    var old = page.screen;
    page.screen = {width: width, height: height, full: !!fullScreen, picture: picture,
                   context: picture.getContext('2d', {alpha: false}), scale: 1};
    if (old) old.leaving = true;
    if (fullScreen) {
      page.enterFullScreen();
    } else if (document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function() {});
    }
    page.layOut();
  },

  wobbin_page_close_screen__deps: ['$WobbinPage'],
  wobbin_page_close_screen: function() {
    if (WobbinPage.screen) WobbinPage.screen.leaving = true;
  },

  wobbin_page_show__deps: ['$WobbinPage'],
  wobbin_page_show: function(pixels, width, top, bottom) {
    var screen = WobbinPage.screen;
    if (!screen) return;
    var rows = new Uint8ClampedArray(HEAPU8.buffer, pixels + top * width * 4, (bottom - top) * width * 4);
    screen.context.putImageData(new ImageData(rows, width, bottom - top), 0, top);
    WobbinPage.draw();
    // The canvas shows from the game's first picture on.
    var canvas = Module['canvas'];
    if (canvas.hidden) {
      canvas.hidden = false;
      WobbinPage.layOut();
      if (Module['pictureShown']) Module['pictureShown']();
    }
  },

  wobbin_page_message: function(text) {
    text = UTF8ToString(text);
    if (Module['showMessage']) Module['showMessage'](text);
    else err(text);
  },

  wobbin_page_text_entry: function(on) {
    if (Module['textEntry']) Module['textEntry'](!!on);
  },

  wobbin_page_has_audio: function() {
    return typeof AudioContext !== 'undefined' && typeof window !== 'undefined' ? 1 : 0;
  },

  // The mix's rate and how many frames it gives at a time: the output
  // itself comes with the player's first gesture (startAudio), or, on a
  // page the player has used already, once the picture of this moment is
  // painted.
  wobbin_page_open_audio__deps: ['$WobbinPage'],
  wobbin_page_open_audio: function(rate, frames) {
    var page = WobbinPage;
    var audio = {rate: rate, frames: frames, context: null};
    page.audio = audio;
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) {
      requestAnimationFrame(function() {
        setTimeout(function() { if (page.audio === audio && !audio.context) page.startAudio(); });
      });
    }
    return 0;
  },

  wobbin_page_close_audio__deps: ['$WobbinPage'],
  wobbin_page_close_audio: function() { WobbinPage.stopAudio(); },

  // The files of the folder, whole, into the browser's storage (the page's
  // keepFiles, which ends within a time limit whatever the browser does).
  // Under node (the unit tests) the files stay where they are.
  wobbin_page_keep_folder__deps: ['$wobbinWake'],
  wobbin_page_keep_folder: function(folder) {
    var keepFiles = Module['keepFiles'];
    if (!keepFiles) return 0;
    var files = {};
    try {
      folder = UTF8ToString(folder);
      FS.readdir(folder).forEach(function(name) {
        var path = folder + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) files[path] = FS.readFile(path);
      });
    } catch (e) {
      return {{{ cDefine('EIO') }}};
    }
    return Asyncify.handleSleep(function(wakeUp) {
      keepFiles(folder, files).then(function() {
        wobbinWake(wakeUp, 0);
      }, function(error) {
        var full = error && error.name === 'QuotaExceededError';
        wobbinWake(wakeUp, full ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
      });
    });
  },

  // The world table's requests (HttpLink.cpp), by fetch: each answer waits
  // here until the game takes it. A request is given up after 20 seconds.
  $WobbinHttp: {
    next: 0,
    requests: {},
    timeoutMs: 20000
  },

  wobbin_page_http_start__deps: ['$WobbinHttp'],
  wobbin_page_http_start: function(method, url, body) {
    var number = ++WobbinHttp.next;
    var request = {done: false, status: 0, retryAfter: 0, text: ''};
    WobbinHttp.requests[number] = request;
    var aborter = typeof AbortController !== 'undefined' ? new AbortController() : null;
    request.aborter = aborter;
    var timer = setTimeout(function() { if (aborter) aborter.abort(); }, WobbinHttp.timeoutMs);
    var init = {method: UTF8ToString(method), headers: {'Accept': 'application/json'}, cache: 'no-store',
                credentials: 'omit', signal: aborter ? aborter.signal : undefined};
    var text = UTF8ToString(body);
    if (text) {
      init.body = text;
      init.headers['Content-Type'] = 'application/json';
    }
    fetch(UTF8ToString(url), init).then(function(response) {
      request.status = response.status;
      request.retryAfter = parseInt(response.headers.get('Retry-After') || '0', 10) || 0;
      return response.text();
    }).then(function(answer) {
      request.text = answer;
    }, function(error) {
      request.status = 0;
      request.text = String(error && error.message || error);
    }).then(function() {
      clearTimeout(timer);
      request.done = true;
    });
    return number;
  },

  wobbin_page_http_done__deps: ['$WobbinHttp'],
  wobbin_page_http_done: function(number, status, retryAfter) {
    var request = WobbinHttp.requests[number];
    if (!request || !request.done) return 0;
    {{{ makeSetValue('status', '0', 'request.status', 'i32') }}};
    {{{ makeSetValue('retryAfter', '0', 'request.retryAfter', 'i32') }}};
    return 1;
  },

  wobbin_page_http_text__deps: ['$WobbinHttp'],
  wobbin_page_http_text: function(number) {
    var request = WobbinHttp.requests[number];
    delete WobbinHttp.requests[number];
    return request ? allocateUTF8(request.text) : 0;
  },

  wobbin_page_http_stop__deps: ['$WobbinHttp'],
  wobbin_page_http_stop: function() {
    for (var number in WobbinHttp.requests) {
      var request = WobbinHttp.requests[number];
      if (request.aborter) request.aborter.abort();
    }
    WobbinHttp.requests = {};
  }
});
