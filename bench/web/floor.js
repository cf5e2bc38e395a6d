// The floor under the game's cost of showing its picture in a page: one
// unchanging 800x600 picture, shown the way the game's page shows a frame
// (library.js): put into an offscreen canvas of the game's size, then drawn
// unsmoothed into the visible canvas at the whole scale just above the
// display's pixels, once every refresh of the display, and nothing else.
// bench/web-cost.js reads window.floorFrames.
(function () {
  'use strict';

  var WIDTH = 800;
  var HEIGHT = 600;
  var canvas = document.getElementById('screen');
  var container = document.getElementById('game');
  var picture = document.createElement('canvas');
  picture.width = WIDTH;
  picture.height = HEIGHT;
  var pictureContext = picture.getContext('2d', {alpha: false});
  var scale = 1;

  // Water darkening with depth under light bands, opaque as the game's:
  // any picture costs the same to put and draw, but not a blank one that
  // a browser might find a shortcut for.
  var image = new ImageData(WIDTH, HEIGHT);
  for (var y = 0; y < HEIGHT; y++) {
    for (var x = 0; x < WIDTH; x++) {
      var i = (y * WIDTH + x) * 4;
      var band = ((x + 2 * y) >> 4) & 1;
      image.data[i] = 20 + 40 * band;
      image.data[i + 1] = 60 + ((x * 7 + y * 3) & 63);
      image.data[i + 2] = 255 - Math.floor(y * 160 / HEIGHT);
      image.data[i + 3] = 255;
    }
  }

  // As the game's page lays out its canvas (WobbinPage.layOut).
  function layOut() {
    var box = document.getElementById('picture').getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.min(box.width, box.height * WIDTH / HEIGHT);
    var height = width * HEIGHT / WIDTH;
    scale = Math.max(1, Math.min(8, Math.ceil(width * ratio / WIDTH - 0.01)));
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    if (canvas.width !== WIDTH * scale || canvas.height !== HEIGHT * scale) {
      canvas.width = WIDTH * scale;
      canvas.height = HEIGHT * scale;
    }
  }

  // As the game's page shows a frame whose every row changed
  // (wobbin_page_show and WobbinPage.draw).
  function show() {
    pictureContext.putImageData(image, 0, 0);
    var context = canvas.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, WIDTH * scale, HEIGHT * scale);
  }

  window.floorFrames = 0;
  function frame() {
    show();
    window.floorFrames++;
    requestAnimationFrame(frame);
  }

  // The game's page enters the browser's full screen with the player's
  // first key (full screen is the game's first display); so does the
  // floor, so both are measured there.
  window.addEventListener('keydown', function () {
    if (!document.fullscreenElement) container.requestFullscreen({navigationUI: 'hide'}).catch(function () {});
  }, {once: true});
  window.addEventListener('resize', layOut);
  layOut();
  requestAnimationFrame(frame);
})();
