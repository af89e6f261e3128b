// Figures of the web page in Debian's headless Chromium (software WebGL): bytes a first visit downloads
// (gzip -9, as a static host compresses them), page load to the first drawn frame, the CPU the idle home
// screen takes, and the cost of a scripted frame of motion. Run from tests/web (for playwright-core):
//   node ../../tools/web_figures.mjs [SITE]        (default build-web/site)
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { serve, launch } from '../tests/web/site.mjs';

const site = resolve(process.argv[2] || new URL('../build-web/site', import.meta.url).pathname);
let total = 0;
for (const name of readdirSync(site).sort()) {
  const bytes = gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  total += bytes;
  console.log(`${name.padEnd(28)} ${String(bytes).padStart(9)} bytes gzip`);
}
console.log(`${'first visit'.padEnd(28)} ${String(total).padStart(9)} bytes gzip (${(total / 1e6).toFixed(2)} MB)`);

const server = await serve(site);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 });
const page = await context.newPage();
await page.goto(server.url);
await page.evaluate(() => window.sixfold.ready);
const firstFrame = await page.evaluate(() => performance.now());
console.log(`page load to first drawn frame: ${firstFrame.toFixed(0)} ms`);

// The home screen idles once its cube stands still.
await page.evaluate(() => window.sixfold.runScript('frames 1\ndev rest\nframes 2\n'));
const session = await context.newCDPSession(page);
await session.send('Performance.enable');
const busy = async () => (await session.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
await page.waitForTimeout(1000);
const before = await busy();
const seconds = 10;
await page.waitForTimeout(seconds * 1000);
const idle = (await busy()) - before;
console.log(`idle home screen: ${(100 * idle / seconds).toFixed(1)} % of one core over ${seconds} s`);

const frames = 120;
const spent = await page.evaluate(async count => {
  const start = performance.now();
  await window.sixfold.runScript(`click playButton\nframes ${count}\n`);
  return performance.now() - start;
}, frames);
console.log(`a frame of motion (the game screen opening, 1080x2220): ${(spent / frames).toFixed(1)} ms`);
await browser.close();
await server.close();
