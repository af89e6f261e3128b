// What the page's backend takes from the browser: the safe-area insets as the game's safe area, fullscreen
// on the game's key, sound at the first touch, and a save made by the desktop game.
// SIXFOLD_DESKTOP names the desktop build folder (default: build of the checkout).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { serve, launch, open, ready, states } from './site.mjs';
import { stateAfter, located } from './round.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const site = process.env.SIXFOLD_SITE || join(here, '../../build-web/site');
const desktop = process.env.SIXFOLD_DESKTOP || join(here, '../../build');
let server;
let browser;

before(async () => {
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function phone(problems, options = {}) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, ...options });
  return { context, page: await open(context, server.url, problems) };
}

const script = page => text => page.evaluate(lines => window.sixfold.runScript(lines), text);

test('the safe-area insets of the page are the safe area the game lays itself out in', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const play = script(page);
  const top = output => { const [, y, , h] = located(output, 'pauseButton').rect; return y + h; };
  const whole = await play('click playButton\nwait 2.6\nlocate pauseButton\n');
  // A notch above and rounded corners at the sides, in CSS pixels, as a phone's browser reports them.
  await page.addStyleTag({ content: '#safe-area { padding: 40px 10px 30px 10px !important; }' });
  const inset = await play('frames 2\nlocate pauseButton\nstate\n');
  const ratio = 3;
  assert.deepEqual(states(inset).at(-1).state.AnchorMax.map(v => v.toFixed(4)),
    [(1080 - 10 * ratio) / 1080, (2220 - 40 * ratio) / 2220].map(v => v.toFixed(4)));
  assert.ok(top(inset) <= 2220 - 40 * ratio, 'the top bar stands below the notch');
  assert.ok(top(inset) < top(whole));
  await page.addStyleTag({ content: '#safe-area { padding: 0 !important; }' });
  assert.equal(top(await play('frames 2\nlocate pauseButton\n')), top(whole), 'without insets the whole page again');
  assert.deepEqual(problems, []);
  await context.close();
});

test('F11 puts the page in fullscreen and takes it out again', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const fullscreen = () => page.evaluate(() => document.fullscreenElement === document.documentElement);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.ok(await fullscreen());
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(problems, []);
  await context.close();
});

// Headless Chromium plays sound without a gesture whatever its switches say, so the page gets a phone
// browser's rule: an audio context starts suspended and runs only when resumed in answer to a gesture (the
// browser's own user activation).
const gestureRule = () => {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : new Promise(() => {});
    }
  };
};

test('sound starts at the first touch, as browsers allow it', async () => {
  const problems = [];
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true });
  await context.addInitScript(gestureRule);
  const page = await open(context, server.url, problems);
  const sound = () => page.evaluate(() => window.Module.SDL2.audioContext.state);
  // The context starts running and the rule suspends it at once after.
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'suspended');
  const session = await context.newCDPSession(page);
  // On the empty middle of the home screen, between the cube and the buttons.
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
  assert.equal(await sound(), 'suspended', 'no sound before a gesture');
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 20, y: 370 }] });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state !== 'suspended');
  assert.equal(await sound(), 'running');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a save made by the desktop game opens in the page', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'sixfold-desktop-save-'));
  try {
    execFileSync(join(desktop, 'sixfold'), ['--headless', '--data-dir', folder, '--script', '-'], {
      input: 'frames 1\nclick playButton\nwait 2.6\ndev set Tutorial 7\ndev set Score 2468\nwait 0.5\n',
      stdio: ['pipe', 'ignore', 'ignore'],
    });
    const sealed = readFileSync(join(folder, 'save.dat'));
    const problems = [];
    const { context, page } = await phone(problems);
    await page.evaluate(bytes => new Promise((done, fail) => {
      window.Module.FS.writeFile('/data/save.dat', new Uint8Array(bytes));
      window.Module.FS.syncfs(false, error => (error ? fail(error) : done()));
    }), [...sealed]);
    await page.reload({ waitUntil: 'commit' });
    await ready(page);
    const state = await stateAfter(script(page), 'frames 1\n');
    assert.equal(state.state.TopScore, 2468);
    assert.equal(state.state.Tutorial, 7);
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
