// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly core against the native one: for every class, a seeded
// random sequence of the operations the page uses is run through the wasm
// planner and, as a script, through `skillcalc-cli --script --json`; after
// every step both must answer with the same JSON text, key for key, plan
// codes included. Codes written along the way are read back by the wasm core
// and replayed, step for step, by the plan tool: both must build the same
// state.
//
// SKILLCALC_WEB_PAGE: the built page folder (skillcalc.js, skillcalc.wasm).
// SKILLCALC_CLI: the native plan tool. SKILLCALC_SEED: another seed to try.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { fullCatalogue, loadCore, mulberry32, requireEnv } from './support.js';

const cli = requireEnv('SKILLCALC_CLI');
const core = await loadCore();
const catalogue = fullCatalogue(core);
const baseSeed = Number(process.env.SKILLCALC_SEED ?? 20011001);
const STEPS = 250;

// A written code as the plan tool's script: open the class, choose the
// level, then each LINE=N moves that slider and each later number chooses
// that level, in the code's order. Written codes quote only whole words.
function codeAsScript(code) {
  const words = [...code.matchAll(/"([^"]*)"|(\S+)/g)].map((match) => match[1] ?? match[2]);
  const [name, level, ...steps] = words;
  return [`open ${name}`, `level ${level}`, ...steps.map((word) => {
    const cut = word.lastIndexOf('=');
    return cut < 0 ? `level ${word}` : `set ${word.slice(0, cut)} ${word.slice(cut + 1)}`;
  })];
}

function runScript(commands) {
  const run = spawnSync(cli, ['--script', '--json'], { input: `${commands.join('\n')}\n`, encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `skillcalc-cli failed (${run.status}): ${run.stderr}`);
  return run.stdout.split('\n').slice(0, -1);
}

// One random step: its script command and the same operation on the wasm
// planner, answering the JSON text the tool should print for it.
function randomStep(random, planner, data) {
  const state = JSON.parse(planner.state());
  const pick = (n) => Math.floor(random() * n);
  const lineCount = data.lines.length;
  const roll = random();
  if (roll < 0.15) {
    const level = 6 + pick(45);
    return { command: `level ${level}`, run: () => (planner.chooseLevel(level - 6), planner.state()) };
  }
  if (roll < 0.3) {
    const direction = random() < 0.5 ? -1 : 1;
    return { command: `step ${direction > 0 ? '+1' : '-1'}`, run: () => (planner.stepLevel(direction), planner.state()) };
  }
  if (roll < 0.35) return { command: 'type x', run: () => (planner.typeLevelText(), planner.state()) };
  if (roll < 0.38) return { command: 'code', run: () => JSON.stringify({ code: planner.code() }) };
  if (roll < 0.42) {
    const line = pick(lineCount);
    return { command: `explain ${line + 1}`, run: () => planner.explanation(line) };
  }
  // Mostly moves within the slider's range, biased to its ends, and now and
  // then one outside it or on a disabled slider, which both must refuse.
  const line = pick(lineCount);
  const { maximum } = state.lines[line];
  const choices = [maximum, maximum, 1, 1 + pick(maximum), 1 + pick(maximum), maximum + 1 + pick(3), 0];
  const value = choices[pick(choices.length)];
  const name = random() < 0.5 ? String(line + 1) : data.lines[line].caption;
  return {
    command: `set ${name} ${value}`,
    run: () => {
      const before = planner.state();
      if (planner.moveSlider(line, value)) return planner.state();
      return { refused: true, unchanged: planner.state() === before };
    },
  };
}

for (const [index, data] of catalogue.classes.entries()) {
  const seed = baseSeed + index;
  test(`${data.name}: ${STEPS} random steps (seed ${seed}) answer as the plan tool does`, () => {
    const random = mulberry32(seed);
    const planner = new core.Planner();
    try {
      assert.equal(planner.open(data.name), true);
      const commands = [`open ${data.name}`];
      const answers = [planner.state()];
      const codes = [];
      let firstStepFrom = null;  // the plan before the first step that changed it
      for (let i = 0; i < STEPS; ++i) {
        const step = randomStep(random, planner, data);
        const before = planner.state();
        commands.push(step.command);
        answers.push(step.run());
        if (firstStepFrom === null && planner.recorded()) firstStepFrom = before;
        if (i % 50 === 49) codes.push(planner.code());
      }
      const native = runScript(commands);
      assert.equal(native.length, commands.length);
      commands.forEach((command, i) => {
        const context = `step ${i} '${command}' after: ${commands.slice(Math.max(0, i - 5), i).join(' / ')}`;
        const answer = answers[i];
        if (typeof answer !== 'string') {
          // Refused by the wasm planner, changing nothing: the tool refuses too.
          assert.equal(answer.unchanged, true, `${context}: a refused move changed the state`);
          assert.match(native[i], /^\{"error":/, context);
          return;
        }
        assert.deepEqual(JSON.parse(answer), JSON.parse(native[i]), context);
        assert.equal(answer, native[i], `${context}: same values, different key order`);
      });
      // Every step undone gives the plan before the first step back, every
      // step redone the last plan.
      const last = planner.state();
      while (planner.undo());
      assert.equal(planner.state(), firstStepFrom, 'all undone');
      while (planner.redo());
      assert.equal(planner.state(), last, 'all redone');
      for (const code of codes) {
        const reader = new core.Planner();
        try {
          assert.equal(reader.loadCode(code), '', code);
          const replay = runScript(codeAsScript(code));
          assert.ok(replay.every((answer) => !answer.startsWith('{"error"')), `${code}: ${replay.join('\n')}`);
          assert.equal(reader.state(), replay.at(-1), `the plan of '${code}'`);
        } finally {
          reader.delete();
        }
      }
    } finally {
      planner.delete();
    }
  });
}

test('the catalogue lists the classes and lines of the plan tool, in picker order', () => {
  const run = spawnSync(cli, ['--list', '--json'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const native = JSON.parse(run.stdout);
  const wasm = catalogue.classes.map((data) => ({ class: data.name, lines: data.lines.map((line) => line.caption) }));
  assert.deepEqual(wasm, native);
  assert.deepEqual(catalogue.levelEntries, Array.from({ length: 45 }, (_, i) => String(6 + i)));
});

test('a code that cannot be applied exactly changes nothing and says what was wrong', () => {
  const planner = new core.Planner();
  try {
    assert.equal(planner.open('Warden'), true);
    planner.chooseLevel(20);
    const before = planner.state();
    const cases = [
      ['', /empty/],
      ['Paladin 50', /Paladin/],
      ['Bard 51', /51/],
      ['Bard 50 Lute=3', /Lute/],
      ['Bard 6 Regrowth=40', /Regrowth/],
      ['Bard "50', /quote/],
      ['Bard 50\nBard 6', /one line/],
      [`Bard ${'6 '.repeat(600)}`, /long|words/],
    ];
    for (const [code, reason] of cases) {
      assert.match(planner.loadCode(code), reason, JSON.stringify(code));
      assert.equal(planner.state(), before, JSON.stringify(code));
    }
    assert.equal(core.startsWithClass('bard 50'), true);
    assert.equal(core.startsWithClass('50'), false);
  } finally {
    planner.delete();
  }
});

test('the planner refuses what the windows cannot do and changes nothing', () => {
  const planner = new core.Planner();
  try {
    assert.equal(planner.state(), 'null');
    assert.equal(planner.open('Bard'), true);
    const fresh = planner.state();
    const cases = [
      ['an unknown class', () => planner.open('Paladin'), false],
      ['a level entry below the list', () => planner.chooseLevel(-1), undefined],
      ['a level entry past the list', () => planner.chooseLevel(45), undefined],
      ['a step of two', () => planner.stepLevel(2), undefined],
      ['a slider that does not exist', () => planner.moveSlider(5, 2), false],
      ['a negative line', () => planner.moveSlider(-1, 2), false],
      ['a value past the maximum', () => planner.moveSlider(0, 7), false],
      ['a value below the minimum', () => planner.moveSlider(0, 0), false],
    ];
    for (const [what, operation, answer] of cases) {
      assert.equal(operation(), answer, what);
      assert.equal(planner.state(), fresh, what);
    }
    assert.deepEqual(JSON.parse(planner.explanation(9)), { title: null, text: null });
    assert.equal(core.classWindow('Paladin'), 'null');
  } finally {
    planner.delete();
  }
});

test('the Path calls read their line lists as JSON arrays of integers, whatever the spacing', () => {
  const planner = new core.Planner();
  try {
    assert.equal(planner.loadCode('Bard 20 Regrowth=10 Music=12 Blunts=5'), '');
    const path = (priority) => planner.path(priority);
    // Written as JSON.stringify writes them, spaced out, or with elements that are no integers left out.
    const asMusicThenBlunts = ['[2,4]', ' [ 2 ,\n4 ] ', '[2,null,4]', '[2,1.5,4]', '[2,"1",4]', '[2,-0.5,4]'];
    const music = path('[2]');
    const musicThenBlunts = path('[2,4]');
    assert.notEqual(musicThenBlunts, path('[]'), 'the priority is read');
    assert.notEqual(musicThenBlunts, music, 'every line of it');
    for (const priority of asMusicThenBlunts) assert.equal(path(priority), musicThenBlunts, JSON.stringify(priority));
    // Anything but an array is no priority at all.
    for (const priority of ['', '2,4', '{"0":2}', '[2,4', 'null']) assert.equal(path(priority), path('[]'), JSON.stringify(priority));
    // The same for a goal's specialization levels, one per line.
    const goal = planner.goal('[0,0,10]');
    assert.notEqual(goal, planner.goal('[]'));
    assert.equal(planner.goal(' [ 0 , 0 , 10 ] '), goal);
  } finally {
    planner.delete();
  }
});
