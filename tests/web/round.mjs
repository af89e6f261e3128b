// Moves of a round as a player makes them, through any `run(text)` that plays the headless runner's commands
// and resolves with their output: the page's window.sixfold.runScript in the browser tests.
import { states } from './site.mjs';

// The last `state` of the game after `text`.
export async function stateAfter(run, text = '') {
  return states(await run(text + 'state\n')).at(-1);
}

// The `locate` line of the object `name` in a script's output, parsed.
export function located(output, name) {
  return states(output).find(line => line.name === name);
}

// The front face's cells on the screen: the field's bottom left corner and a cell's side, in game pixels.
export async function field(run) {
  const [x, y, width] = located(await run('locate fieldTransform\n'), 'fieldTransform').rect;
  return { x, y, pitch: width / 4 };
}

// The middle of the front face's cell (x, y) on the screen.
export function centre(grid, x, y) {
  return [grid.x + (x + 0.5) * grid.pitch, grid.y + (y + 0.5) * grid.pitch];
}

// The lowest brick corner of a slot's figure (least x, least y), or null for an empty slot.
function lowest(slot) {
  if (slot.bricks.length === 0) return null;
  return [Math.min(...slot.bricks.map(b => b[0])), Math.min(...slot.bricks.map(b => b[1]))];
}

// Where a press lifts the figure of `slot`: the middle of its bricks.
function grip(slot) {
  const [x, y] = lowest(slot);
  return [(x + Math.max(...slot.bricks.map(b => b[0]))) / 2, (y + Math.max(...slot.bricks.map(b => b[1]))) / 2];
}

// Offers `figure` at `rotation` in `colour` in `slot`, lifts it and lets it go with its lowest brick over the
// front face's cell `cell`; the figure rides above the pointer, so the pointer follows until it sits there.
export async function drop(run, grid, slot, [figure, rotation, colour], [cx, cy]) {
  // A slot sliding back from an earlier release could leave the press to what lies beside it.
  let state = await stateAfter(run, `frames 8\ndev offer ${slot} ${figure} ${rotation} ${colour}\n`);
  let pointer = grip(state.play.slots[slot]);
  state = await stateAfter(run, `press ${pointer[0]} ${pointer[1]}\nframes 10\n`);
  const [tx, ty] = centre(grid, cx, cy);
  for (let step = 0; step < 3; ++step) {
    const [bx, by] = lowest(state.play.slots[slot]);
    pointer = [pointer[0] + tx - bx, pointer[1] + ty - by];
    state = await stateAfter(run, `move ${pointer[0]} ${pointer[1]}\nframes 3\n`);
  }
  return stateAfter(run, `release ${pointer[0]} ${pointer[1]}\nwait 1\n`);
}

// Fills every cell of the cube but the corners of its faces (in the colours the round's tests use).
export function allButCorners() {
  const lines = [];
  for (let face = 0; face < 6; ++face)
    for (let x = 0; x < 4; ++x)
      for (let y = 0; y < 4; ++y)
        if (!((x === 0 || x === 3) && (y === 0 || y === 3))) lines.push(`dev fill ${face} ${x} ${y} ${1 + (face + x + y) % 7}`);
  return lines.join('\n') + '\n';
}

// Lifts the figure of `slot` and lets it go over the first cell of the front face where the game would take
// it (as a player tries where it fits); resolves with the state after, or null when it fits nowhere.
export async function placeWhereItFits(run, grid, slot) {
  let state = await stateAfter(run, 'frames 8\n');
  let pointer = grip(state.play.slots[slot]);
  state = await stateAfter(run, `press ${pointer[0]} ${pointer[1]}\nframes 10\n`);
  for (let x = 0; x < 4; ++x) {
    for (let y = 0; y < 4; ++y) {
      const [tx, ty] = centre(grid, x, y);
      const [bx, by] = lowest(state.play.slots[slot]);
      pointer = [pointer[0] + tx - bx, pointer[1] + ty - by];
      state = await stateAfter(run, `move ${pointer[0]} ${pointer[1]}\nframes 3\n`);
      if (state.play.preview?.accepted) return stateAfter(run, `release ${pointer[0]} ${pointer[1]}\nwait 1\n`);
    }
  }
  await run(`release ${pointer[0]} ${pointer[1]}\n`);
  return null;
}

// Plays a first run's tutorial by doing only what it shows: the drag the hand makes, a swipe the way the arrow
// points, a press of a rotation button when the line asks for one, and where nothing points, a figure put
// where it fits. Resolves with the state once the tutorial is over (or after 80 steps).
export async function followTutorial(run, grid) {
  const swipes = ['up', 'down', 'left', 'right'];
  let state = await stateAfter(run);
  for (let step = 0; step < 80 && state.state.Tutorial < 7; ++step) {
    const { finger, arrow, text, stage } = state.tutorial;
    if (finger) {
      await run(`press ${finger.from[0]} ${finger.from[1]}\nframes 10\nmove ${finger.to[0]} ${finger.to[1]}\nframes 3\n` +
        `release ${finger.to[0]} ${finger.to[1]}\n`);
    } else if (arrow) {
      await run(`swipe ${swipes[arrow.state]}\n`);
    } else if (text === 'Touch the rotation button.') {
      await run('click LeftRotationButton\n');
    } else if (stage === 5.5) {
      await placeWhereItFits(run, grid, 1);
    }
    state = await stateAfter(run, 'wait 0.5\n');
  }
  return state;
}
