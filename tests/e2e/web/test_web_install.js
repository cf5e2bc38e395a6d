// The page can be installed from the browser as an app: Chromium finds
// nothing in the way (the DevTools protocol's Page.getInstallabilityErrors),
// the manifest says what the game is and how it shows, with addresses that
// work in any folder, and its icons load as PNGs of the sizes it gives: the
// bubble on a clear ground, and the bubble in the deep water, opaque, kept
// inside the middle circle a launcher may cut the icon to.
'use strict';
const assert = require('assert');
const {seen, unpackSite, run} = require('./harness.js');

run(async (session, work) => {
  const page = await session.open(unpackSite(work));
  await session.waitPicture(20, seen.titleCard, 'the title card');

  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, [], 'Chromium would not install the page');
  const {url, errors, data} = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(errors, [], 'the manifest\'s errors');
  assert.strictEqual(url, `${session.url}manifest.webmanifest`);
  const manifest = JSON.parse(data);
  const expected = {
    name: 'Wobbin', short_name: 'Wobbin', start_url: './', scope: './', display: 'fullscreen',
    orientation: 'landscape', background_color: '#000000', theme_color: '#000000',
  };
  for (const [field, value] of Object.entries(expected)) assert.strictEqual(manifest[field], value, field);
  assert.strictEqual(await page.$eval('meta[name="theme-color"]', (m) => m.content), manifest.theme_color);

  const purposes = manifest.icons.map((icon) => `${icon.purpose} ${icon.sizes}`).sort();
  assert.deepStrictEqual(purposes, ['any 192x192', 'any 512x512', 'maskable 192x192', 'maskable 512x512']);
  for (const icon of manifest.icons) {
    const seenIcon = await page.evaluate(async (src) => {
      const response = await fetch(src);
      const bytes = await response.arrayBuffer();
      const header = new DataView(bytes);
      const bitmap = await createImageBitmap(new Blob([bytes]));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const {width, height, data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
      // Outside the middle circle of 80% of the side: the pixels see-through
      // and those of anything but the water's blue, which is opaque.
      let clear = 0;
      let notWater = 0;
      let outside = 0;
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= 0.4 * width) continue;
          const i = (y * width + x) * 4;
          const [r, g, b, a] = data.slice(i, i + 4);
          outside++;
          if (a === 0) clear++;
          if (a < 255 || b < r + 40 || b < g + 40) notWater++;
        }
      }
      const middle = (height / 2 * width + width / 2) * 4;
      return {
        type: response.headers.get('Content-Type'),
        signature: Array.from(new Uint8Array(bytes, 0, 8)),
        size: `${header.getUint32(16)}x${header.getUint32(20)}`,
        drawn: `${width}x${height}`,
        middleOpaque: data[middle + 3] === 255,
        clear, notWater, outside,
      };
    }, new URL(icon.src, url).href);
    const what = `${icon.purpose} icon ${icon.src}`;
    assert.strictEqual(seenIcon.type, 'image/png', what);
    assert.deepStrictEqual(seenIcon.signature, [137, 80, 78, 71, 13, 10, 26, 10], `${what}: not a PNG`);
    assert.strictEqual(seenIcon.size, icon.sizes, what);
    assert.strictEqual(seenIcon.drawn, icon.sizes, what);
    assert(seenIcon.middleOpaque, `${what}: no bubble in the middle`);
    if (icon.purpose === 'maskable') {
      assert.strictEqual(seenIcon.notWater, 0, `${what}: something but the water outside the middle circle`);
    } else {
      // The corners are clear; the bubble reaches past the middle circle.
      assert(seenIcon.clear > seenIcon.outside * 0.5 && seenIcon.clear < seenIcon.outside, `${what}: ${JSON.stringify(seenIcon)}`);
    }
  }

  // The icons to look at: as they are, and cut to a circle as launchers do.
  await page.evaluate((icons) => {
    document.body.replaceChildren();
    document.body.style.cssText = 'background: #888; display: flex; gap: 16px; padding: 16px; align-items: center;';
    for (const icon of icons) {
      const image = document.createElement('img');
      image.src = icon.src;
      image.width = Number(icon.sizes.split('x')[0]) / 2;
      if (icon.purpose === 'maskable') image.style.borderRadius = '50%';
      document.body.append(image);
    }
  }, manifest.icons.map((icon) => ({...icon, src: new URL(icon.src, url).href})));
  await page.waitForFunction(() => Array.from(document.images).every((image) => image.complete));
  await session.shot('icons');
});
