// The web build in a real browser: the page loads cleanly, the headless runner's commands play the game
// inside it, a finger drags a figure, and a tab opened again keeps what the game saved. SIXFOLD_SITE names the built
// site (default: build-web/site of the checkout).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { serve, launch, open, ready, states } from './site.mjs';
import { stateAfter, located, field, centre, drop, allButCorners, followTutorial } from './round.mjs';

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

// A page of its own (fresh storage) at a phone's shape; long plays take one device pixel a point, since the
// software renderer pays for every pixel.
async function phone(problems, ratio = 3) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: ratio, hasTouch: true });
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

test('a first run plays the tutorial to its end by doing what it shows', { timeout: 600000 }, async () => {
  const problems = [];
  const { context, page } = await phone(problems, 1);
  const play = script => page.evaluate(text => window.sixfold.runScript(text), script);
  const start = await stateAfter(play, 'click playButton\nwait 2.6\n');
  assert.equal(start.screens.screen, 'game');
  assert.equal(start.state.Tutorial, 0);
  assert.ok(start.tutorial.finger, 'the tutorial shows its finger');
  const end = await followTutorial(play, await field(play));
  assert.equal(end.state.Tutorial, 7, 'the tutorial is over');
  assert.equal(filled(end), 0, 'normal play starts on an empty board');
  assert.equal(end.play.slots.filter(slot => slot.bricks.length > 0).length, 3, 'with three figures on offer');
  assert.deepEqual(problems, []);
  await context.close();
});

// A finger drags the figure while a second finger taps the pause button: one finger plays, the others rest,
// and the browser makes no mouse events of the touches.
test('a finger dragging on the touch screen carries a figure like the runner does', async () => {
  const problems = [];
  const { context, page } = await phone(problems);
  const start = await run(page, 'click playButton\nwait 2.6\nstate\n');
  await page.evaluate(() => {
    window.mouseEvents = [];
    for (const name of ['mousedown', 'mousemove', 'mouseup', 'click'])
      window.addEventListener(name, () => window.mouseEvents.push(name), true);
    window.fingers = 0;
    window.addEventListener('touchstart', event => { window.fingers = Math.max(window.fingers, event.touches.length); }, true);
  });
  const session = await context.newCDPSession(page);
  // Game pixels (origin bottom left, device pixels) as CSS points of the page.
  const ratio = 3;
  const height = 740;
  const point = (x, y, id = 0) => ({ x: x / ratio, y: height - y / ratio, id });
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const frames = n => page.evaluate(count => new Promise(done => {
    const step = left => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
    step(count);
  }), n);
  const pause = located(await page.evaluate(() => window.sixfold.runScript('locate pauseButton\n')), 'pauseButton').rect;
  const second = point(pause[0] + pause[2] / 2, pause[1] + pause[3] / 2, 1);
  const aim = await carry(page, start.tutorial.finger, async (fx, fy, tx, ty) => {
    await touch('touchStart', [point(fx, fy)]);
    await frames(10);
    for (let i = 1; i <= 6; ++i) {
      const now = point(fx + (tx - fx) * i / 6, fy + (ty - fy) * i / 6);
      // The second finger comes down halfway and lifts again.
      await touch(i === 3 ? 'touchStart' : 'touchMove', i === 3 ? [now, second] : [now]);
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
  assert.equal(await page.evaluate(() => window.fingers), 2, 'the second finger touched the page');
  assert.deepEqual(after.screens.popups, [], 'the second finger pressed nothing');
  assert.deepEqual(await page.evaluate(() => window.mouseEvents), []);
  assert.deepEqual(problems, []);
  await context.close();
});

// A round in play with a score past any earlier best; resolves with the state the round was kept at, its last
// drop (a turn of the cube after it is the one move a closed tab may lose).
async function someRound(page) {
  const play = script => page.evaluate(text => window.sixfold.runScript(text), script);
  await play('click playButton\nwait 2.6\ndev set Tutorial 7\ndev rest\nframes 2\ndev set Score 4321\n');
  const grid = await field(play);
  return drop(play, grid, 0, [2, 90, 4], [1, 1]);
}

// What a kept round must give back.
const roundOf = state => ({ board: state.board, score: state.state.Score, sides: state.cube.SideNumber,
  figures: state.play.figures });

const leavings = [
  { how: 'reloaded', leave: async (context, page) => { await page.reload({ waitUntil: 'commit' }); return ready(page); } },
  {
    how: 'closed and opened again',
    leave: async (context, page, problems) => { await page.close(); return open(context, server.url, problems); },
  },
];
for (const { how, leave } of leavings) {
  test(`a tab ${how} keeps the best score, the tutorial passed and the round in play`, async () => {
    const problems = [];
    const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 3 });
    let page = await open(context, server.url, problems);
    const before = await someRound(page);
    assert.ok(before.state.Score > 4321, 'the drop scored');
    assert.equal(before.state.TopScore, before.state.Score);
    // The page copies its data into IndexedDB a quarter of a second after a save; give the copy time to land.
    await page.waitForTimeout(1500);
    page = await leave(context, page, problems);
    const output = await page.evaluate(() => window.sixfold.runScript('frames 1\nlocate newGameButton\nstate\n'));
    const home = states(output).at(-1);
    assert.ok(located(output, 'newGameButton').visible, 'the home screen offers the kept round');
    assert.equal(home.state.TopScore, before.state.Score);
    assert.equal(home.state.Tutorial, 7);
    assert.equal(home.screens.screen, 'home');
    const resumed = await run(page, 'click playButton\nwait 2.6\nstate\n');
    assert.deepEqual(roundOf(resumed), roundOf(before), 'play resumes the kept round');
    assert.deepEqual(problems, []);
    await context.close();
  });
}

// A round played through every move a player has: a figure placed, the cube turned, a face filled and
// cleared, a cell struck by the hammer an advert earned, the last figure that fits, and the game continued
// through the continue advert.
test('a game places, swipes, clears, strikes with a hammer through its advert, ends and continues', { timeout: 600000 }, async () => {
  const problems = [];
  const { context, page } = await phone(problems, 1);
  const play = script => page.evaluate(text => window.sixfold.runScript(text), script);
  let state = await stateAfter(play, 'frames 1\ndev set Tutorial 7\nclick playButton\nwait 2.6\ndev rest\nframes 2\n');
  assert.equal(state.screens.screen, 'game');
  const grid = await field(play);

  state = await drop(play, grid, 0, [0, 0, 3], [0, 0]);
  assert.equal(state.board[2][0][0], 3, 'placed where it was let go');
  assert.equal(state.state.Score, 1);

  let fill = '';
  for (let x = 0; x < 4; ++x) for (let y = 0; y < 4; ++y) if (x !== 3 || y !== 3) fill += `dev fill 2 ${x} ${y} 5\n`;
  await play(fill);
  state = await drop(play, grid, 1, [0, 0, 6], [3, 3]);
  assert.equal(state.state.DeletedSide, 1, 'the full face cleared');
  assert.equal(filled(state), 0);

  state = await stateAfter(play, 'wait 1\ndev fill 2 1 1 4\nclick hammerButton\nframes 2\n');
  assert.equal(state.ads.overlay?.kind, 'hammer', 'the hammer button shows its advert');
  state = await stateAfter(play, 'wait 5.5\nclick advertCloseButton\nframes 5\n');
  assert.ok(state.hammer.canUse, 'the advert watched to its end arms the hammer');
  const [hx, hy] = centre(grid, 1, 1);
  state = await stateAfter(play, `tap ${hx} ${hy}\nwait 1\n`);
  assert.equal(state.board[2][1][1], 0, 'the hammer struck the cell');
  assert.equal(state.hammer.canUse, false);

  const sides = state.cube.SideNumber;
  state = await stateAfter(play, 'swipe right\nwait 0.6\n');
  assert.notDeepEqual(state.cube.SideNumber, sides, 'the swipe turned the cube');

  await play('dev rest\nframes 2\n' + allButCorners() + 'dev offer 1 1 0 2\ndev offer 2 6 0 3\n');
  state = await drop(play, grid, 0, [0, 0, 3], [0, 0]);
  assert.equal(state.state.EndGame, true, 'nothing on offer fits any more');
  state = await stateAfter(play, 'wait 3.1\n');
  assert.deepEqual(state.screens.popups, ['gameOverPopup']);
  state = await stateAfter(play, 'click ContinueButton\nframes 2\n');
  assert.equal(state.ads.overlay?.kind, 'continue');
  state = await stateAfter(play, 'wait 5.5\nclick advertCloseButton\nwait 1\n');
  assert.equal(state.state.EndGame, false, 'the game goes on');
  assert.equal(state.state.ContinueCount, 1);
  assert.deepEqual(state.screens.popups, []);
  assert.equal(state.screens.screen, 'game');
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
