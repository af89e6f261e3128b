// The web build in a real browser: the page loads cleanly, the headless runner's commands play the game
// inside it, a finger drags a figure, and a tab opened again keeps what the game saved. SIXFOLD_SITE names the built
// site (default: build-web/site of the checkout).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { serve, launch, open, states } from './site.mjs';

const site = process.env.SIXFOLD_SITE || join(fileURLToPath(new URL('.', import.meta.url)), '../../build-web/site');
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

// A page of its own (fresh storage) at a phone's shape.
async function phone(problems) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, hasTouch: true });
  return { context, page: await open(context, server.url, problems) };
}

test('the page loads, draws and logs no error', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepEqual(size, [1080, 2220], 'the canvas fills the page in device pixels');
  const [home] = states(await page.evaluate(() => window.sixfold.runScript('frames 1\nstate\n')));
  assert.equal(home.screens.screen, 'home');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a script refused by the runner rejects with its line', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const error = await page.evaluate(() => window.sixfold.runScript('frames 1\nnosuch command\n').then(() => '', e => e.message));
  assert.match(error, /runScript:2: /);
  const screenshot = await page.evaluate(() => window.sixfold.runScript('screenshot /tmp/x.png\n').then(() => '', e => e.message));
  assert.notEqual(screenshot, '', 'screenshot is refused in the page');
  await context.close();
});

// The middle of a slot's bricks, or null for an empty slot.
function middle(slot) {
  if (slot.bricks.length === 0) return null;
  const xs = slot.bricks.map(b => b[0]);
  const ys = slot.bricks.map(b => b[1]);
  return [(Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2];
}

// Runs `text` in the page and returns its last `state`.
async function run(page, text) {
  const output = await page.evaluate(script => window.sixfold.runScript(script), text);
  return states(output).at(-1);
}

// Carries the figure the tutorial's finger shows to where the finger ends, as a player follows it: the
// figure rides above the pointer, so the pointer ends that far below the target.
async function carry(page, finger, press) {
  const [fx, fy] = finger.from;
  const [tx, ty] = finger.to;
  await press(fx, fy, tx, ty);
  const slots = (await run(page, 'state\n')).play.slots.map(middle).filter(Boolean);
  const held = slots.reduce((a, b) => (Math.hypot(a[0] - tx, a[1] - ty) < Math.hypot(b[0] - tx, b[1] - ty) ? a : b));
  return [tx - (held[0] - tx), ty - (held[1] - ty)];
}

const filled = state => state.board.flat(2).filter(colour => colour !== 0).length;

test('a first run plays the tutorial: the runner carries the shown figure into the cube', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const start = await run(page, 'click playButton\nwait 2.6\nstate\n');
  assert.equal(start.screens.screen, 'game');
  assert.ok(start.tutorial.finger, 'the tutorial shows its finger');
  const aim = await carry(page, start.tutorial.finger, (fx, fy, tx, ty) =>
    run(page, `press ${fx} ${fy}\nframes 10\nmove ${tx} ${ty}\nframes 3\n`));
  const after = await run(page, `move ${aim[0]} ${aim[1]}\nframes 3\nrelease ${aim[0]} ${aim[1]}\nwait 1\nstate\n`);
  assert.ok(filled(after) > filled(start), 'the figure landed on the cube');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a finger dragging on the touch screen carries a figure like the runner does', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const start = await run(page, 'click playButton\nwait 2.6\nstate\n');
  const session = await context.newCDPSession(page);
  // Game pixels (origin bottom left, device pixels) as CSS points of the page.
  const ratio = 3;
  const height = 740;
  const point = (x, y) => ({ x: x / ratio, y: height - y / ratio });
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const frames = n => page.evaluate(count => new Promise(done => {
    const step = left => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
  const aim = await carry(page, start.tutorial.finger, async (fx, fy, tx, ty) => {
    await touch('touchStart', [point(fx, fy)]);
    await frames(10);
    for (let i = 1; i <= 6; ++i) {
      await touch('touchMove', [point(fx + (tx - fx) * i / 6, fy + (ty - fy) * i / 6)]);
      await frames(1);
    }
    await frames(3);
  });
  await touch('touchMove', [point(aim[0], aim[1])]);
  await frames(3);
  await touch('touchEnd', []);
  await frames(70);
  const after = await run(page, 'state\n');
  assert.ok(filled(after) > filled(start), 'the figure landed on the cube');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a closed tab reopened keeps the best score and the tutorial passed', async () => {
  const problems = [];
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 });
  let page = await open(context, server.url, problems);
  const before = await run(page, 'click playButton\nwait 2.6\ndev set Tutorial 7\ndev set Score 4321\nwait 0.5\nstate\n');
  assert.equal(before.state.TopScore, 4321);
  // The page copies its data into IndexedDB a quarter of a second after a save; give the copy time to land.
  await page.waitForTimeout(1500);
  await page.close();
  page = await open(context, server.url, problems);
  const kept = await run(page, 'frames 1\nstate\n');
  assert.equal(kept.state.TopScore, 4321);
  assert.equal(kept.state.Tutorial, 7);
  assert.deepEqual(problems, []);
  await context.close();
});

test('once visited, the page opens again offline', { timeout: 120000 }, async () => {
  const problems = [];
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 });
  let page = await open(context, server.url, problems);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.ready.then(() => true)));
  // The worker keeps the files as it installs; it is ready once they are all in.
  await page.close();
  await context.setOffline(true);
  page = await open(context, server.url, problems);
  const [home] = states(await page.evaluate(() => window.sixfold.runScript('frames 1\nstate\n')));
  assert.equal(home.screens.screen, 'home');
  assert.deepEqual(problems, []);
  await context.close();
});
