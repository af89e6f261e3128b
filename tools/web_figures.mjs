// Figures of the web page in Debian's headless Chromium (software WebGL): bytes a first visit downloads
// (gzip -9, as a static host compresses them), page load to the first drawn frame, the CPU the idle home
// screen takes, and the cost of a scripted frame of motion; then, in the same run, the desktop build's
// figures at the same 1080x2220 under Xvfb (software GL): exec to first frame and idle CPU from
// tools/idle_figures.py, and its frame of the same motion. Run from tests/web (for playwright-core):
//   node ../../tools/web_figures.mjs [SITE [DESKTOP_BUILD]]     (default build-web/site and build)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { serve, launch } from '../tests/web/site.mjs';

const site = resolve(process.argv[2] || new URL('../build-web/site', import.meta.url).pathname);
const desktop = resolve(process.argv[3] || new URL('../build', import.meta.url).pathname);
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

// The desktop window's seconds for a script, whole process, the best of three.
function desktopSeconds(script) {
  const folder = mkdtempSync(join(tmpdir(), 'sixfold-figures-'));
  try {
    writeFileSync(join(folder, 'script.txt'), script);
    let best = Infinity;
    for (let i = 0; i < 3; ++i) {
      const start = process.hrtime.bigint();
      execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1080x2400x24', join(desktop, 'sixfold'), '--script',
        join(folder, 'script.txt'), '--size', '1080x2220', '--data-dir', join(folder, `data${i}`)], { stdio: 'ignore' });
      best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
    }
    return best;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

console.log('desktop build, same run:');
const idleFigures = new URL('idle_figures.py', import.meta.url).pathname;
process.stdout.write(execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1080x2400x24 -br', idleFigures, '--game',
  `desktop=${join(desktop, 'sixfold')}`, '--peer', '/nonexistent', '--baseline', '/nonexistent', '--size', '1080x2220',
  '--starts', '3', '--idle', '10'], { encoding: 'utf8' }));
const opened = desktopSeconds('frames 1\nquit\n');
const moved = desktopSeconds(`frames 1\nclick playButton\nframes ${frames}\nquit\n`);
console.log(`a frame of motion (the game screen opening, 1080x2220): ${(1000 * (moved - opened) / frames).toFixed(1)} ms`);
