// The page shows the same screens as the desktop window at the same shape: a phone's (360 x 740 points at
// three device pixels a point) and a tablet's (768 x 1024). The desktop's pictures come from its window under
// Xvfb (SIXFOLD_DESKTOP names its build folder, default build of the checkout); both pictures of each case
// are left in build-web/screens/ to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { serve, launch, open } from './site.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const site = process.env.SIXFOLD_SITE || join(here, '../../build-web/site');
const desktop = process.env.SIXFOLD_DESKTOP || join(here, '../../build');
const pictures = join(site, '../screens');
let server;
let browser;

before(async () => {
  server = await serve(site);
  browser = await launch();
  mkdirSync(pictures, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const shapes = [
  { name: 'phone', width: 360, height: 740, ratio: 3 },
  { name: 'tablet', width: 768, height: 1024, ratio: 1 },
];
// Each screen ends still, so that both builds show it at the same moment.
const screens = [
  { name: 'home', script: 'frames 1\ndev init\ndev rest\nframes 30\n' },
  {
    name: 'game',
    script: 'frames 1\ndev set Tutorial 7\nclick playButton\nwait 2.6\ndev rest\ndev offer 0 2 90 1\ndev offer 1 5 0 4\n' +
      'dev offer 2 1 0 6\ndev fill 2 0 0 3\ndev fill 2 1 0 5\nwait 3\n',
  },
];

// The desktop window's picture after `script`, as PNG bytes.
function desktopPicture(script, width, height) {
  const folder = mkdtempSync(join(tmpdir(), 'sixfold-screens-'));
  try {
    const file = join(folder, 'screen.png');
    writeFileSync(join(folder, 'script.txt'), `${script}screenshot ${file}\n`);
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1080x2400x24', join(desktop, 'sixfold'), '--script',
      join(folder, 'script.txt'), '--size', `${width}x${height}`, '--data-dir', join(folder, 'data'), '--seed', '1'],
    { stdio: 'ignore' });
    return readFileSync(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's canvas right after `script`'s last frame, before the browser's next frame can change it.
async function pagePicture(page, script) {
  const url = await page.evaluate(async text => {
    await window.sixfold.runScript(text);
    return document.getElementById('canvas').toDataURL('image/png');
  }, script);
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

// The share of pixels whose colours differ by more than `tolerance` in a channel (0-255), and the pictures'
// sizes; compared in a page of the browser, which decodes the PNGs.
async function difference(page, a, b, tolerance) {
  return page.evaluate(async ([first, second, most]) => {
    const pixels = async base64 => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(first), await pixels(second)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [[x.width, x.height], [y.width, y.height]], share: 1 };
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
        Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > most) ++differing;
    }
    return { sizes: [[x.width, x.height], [y.width, y.height]], share: differing / (x.width * x.height) };
  }, [a.toString('base64'), b.toString('base64'), tolerance]);
}

for (const shape of shapes) {
  for (const screen of screens) {
    test(`the ${screen.name} screen at a ${shape.name}'s shape looks as on the desktop`, { timeout: 120000 }, async t => {
      const [width, height] = [shape.width * shape.ratio, shape.height * shape.ratio];
      const expected = desktopPicture(screen.script, width, height);
      const problems = [];
      const context = await browser.newContext({ viewport: { width: shape.width, height: shape.height },
        deviceScaleFactor: shape.ratio });
      const page = await open(context, server.url, problems);
      const seen = await pagePicture(page, screen.script);
      writeFileSync(join(pictures, `${screen.name}-${shape.name}-desktop.png`), expected);
      writeFileSync(join(pictures, `${screen.name}-${shape.name}-web.png`), seen);
      const { sizes, share } = await difference(page, seen, expected, 48);
      assert.deepEqual(sizes, [[width, height], [width, height]]);
      t.diagnostic(`${(100 * share).toFixed(2)} % of the pixels differ by more than 48 in a channel`);
      // Two software rasterisers (SwiftShader, llvmpipe) differ a little along edges and in the shading.
      assert.ok(share < 0.02, `${(100 * share).toFixed(2)} % of the pixels differ`);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }
}
