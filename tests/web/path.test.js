// SPDX-License-Identifier: GPL-3.0-or-later
// The page's Path panel in headless Chromium: on random plans of every
// class, in random priorities, its rows are the rows `skillcalc-cli --path
// --json` prints for the same plan, and its goal answers are those of
// `skillcalc-cli --goal --json`; Apply gives the goal's plan as one step.
// Also: the shown class panel's Path panel is prepared hidden and out of
// reach while idle and shows the plan of the moment it opens; Ctrl+L and
// the Path button open it from the keyboard, Ctrl+C copies
// the plan tool's table, and on a narrow screen the table scrolls in its box
// and Apply brings the class panel into view with a confirmation.
//
// Exits with 77 (CTest's skip) after one line saying why, only where
// Chromium cannot start.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import { launchOrSkip } from './browser.js';
import { serve } from './server.js';
import { assertAxeClean, fullCatalogue, loadCore, mulberry32, pageDir, requireEnv } from './support.js';

const cli = requireEnv('SKILLCALC_CLI');
const PLANS_PER_CLASS = 3;

const chromium = await launchOrSkip({ width: 1000, height: 800 });
const server = await serve(pageDir());
const catalogue = fullCatalogue(await loadCore());
const { browser } = chromium;
let page;

// The tool run through a shell, so a plan code's quoting is read as a user's shell reads it.
function tool(words) {
  const run = spawnSync('sh', ['-c', `"$0" ${words}`, cli], { encoding: 'utf8' });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// A new tab on the page, so that no Path panel of an earlier test (with the
// priority it was left in) is there.
async function openPage(fragment = '') {
  await page?.close();
  page = await browser.newPage();
  page.on('pageerror', (error) => { throw error; });
  await page.goto(`${server.url}${fragment}`);
  await page.waitForSelector('body[data-ready]');
  await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ''),
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

async function pressWithControl(key, command) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key, command ? { commands: [command] } : {});
  await page.keyboard.up('Control');
}

// Opens the Path panel of the shown class panel with Ctrl+L from its level field.
async function openPath(name) {
  await page.focus(`#frm${name} [data-name="cmbLevel"]`);
  await pressWithControl('KeyL');
  await page.waitForSelector(`#frm${name}Path:not([hidden])`);
}

// What the Path panel shows: the priority, the rows, the message and the goal answer.
function shownPath(name) {
  return page.$eval(`#frm${name}Path`, (panel) => ({
    priority: [...panel.querySelectorAll('select[size] option')].map((option) => Number(option.value)),
    rows: [...panel.querySelectorAll('tbody tr')].map((row) => {
      const cells = [...row.children].map((cell) => cell.textContent);
      return { level: Number(cells[0]), skills: cells.slice(1, -2).map(Number), pointsLeft: Number(cells.at(-2)),
        arrives: cells.at(-1), rises: [...row.querySelectorAll('td.rises')].length };
    }),
    message: panel.querySelector('.path-message').hidden ? '' : panel.querySelector('.path-message').textContent,
    answer: panel.querySelectorAll('.path-answer output')[0].textContent,
    keepingAnswer: panel.querySelectorAll('.path-answer output')[1].textContent,
    applyDisabled: panel.querySelectorAll('.path-answer button')[0].disabled,
    keepingDisabled: panel.querySelectorAll('.path-answer button')[1].disabled,
  }));
}

const fragmentCode = () => page.evaluate(() => decodeURIComponent(location.hash.slice(1)));

// The address follows a run of changes once they stop: the code there once it has.
async function settledCode(expected) {
  await page.waitForFunction((code) => decodeURIComponent(location.hash.slice(1)) === code, { timeout: 2000 }, expected)
    .catch(() => {});
  return fragmentCode();
}

// The Arrives text of a row of the tool's JSON: each line's arrivals in turn,
// "Parry opens", "Music: Concussive Yell(3), Befuddling Cadence(2)", or both
// at once as "Celtic Dual opens: Celtic Dual styles 1->2".
function expectedArrives(row) {
  const parts = [];
  for (const arrival of row.opens) {
    const last = parts.at(-1);
    if (last?.line !== arrival.line) parts.push({ line: arrival.line, opens: Boolean(arrival.opens), abilities: [] });
    if (arrival.ability) parts.at(-1).abilities.push(arrival.ability);
  }
  return parts.map(({ line, opens, abilities }) =>
    `${line}${opens ? ' opens' : ''}${abilities.length ? `: ${abilities.join(', ')}` : ''}`).join('; ');
}

before(() => openPage());
after(async () => {
  await chromium.close();
  server.close();
});

describe('the Path panel shows what the plan tool answers', () => {
  const random = mulberry32(20261225);
  const pick = (low, high) => low + Math.floor(random() * (high - low + 1));
  for (const data of catalogue.classes) {
    test(`${data.name}: random plans and priorities give the tool's rows and goals`, async () => {
      for (let n = 0; n < PLANS_PER_CLASS; ++n) {
        const level = pick(6, 50);
        const moves = data.lines.map((_, i) => `${i + 1}=${pick(1, Math.max(1, Math.floor(level / (1 + (n % 3)))))}`);
        const code = tool(`${data.name} ${level} ${moves.join(' ')} --code`).out.trim();
        await page.goto(`${server.url}#${encodeURIComponent(code)}`);
        await page.waitForSelector('body[data-ready]');
        await openPath(data.name);
        // A random priority, moved with Alt+Up and Alt+Down in the list.
        for (let k = 0; k < 3; ++k) {
          const list = `#frm${data.name}Path select[size]`;
          const at = pick(0, data.lines.length - 1);
          await page.$eval(list, (select, index) => { select.selectedIndex = index; }, at);
          await page.focus(list);
          await page.keyboard.down('Alt');
          await page.keyboard.press(random() < 0.5 ? 'ArrowUp' : 'ArrowDown');
          await page.keyboard.up('Alt');
        }
        const shown = await shownPath(data.name);
        const priority = shown.priority.map((line) => line + 1).join(',');
        const run = tool(`--path --json --priority ${priority} ${code}`);
        if (run.status !== 0) {
          assert.equal(run.status, 1, run.err);
          assert.deepEqual(shown.rows, []);
          assert.equal(`skillcalc-cli: ${shown.message}`.replace('No path', 'no path'), run.err.trim());
        } else {
          const rows = JSON.parse(run.out);
          assert.equal(shown.message, '');
          // The table is redrawn in place from plan to plan: the bold cells (a
          // line's rise since the level before) must follow as well.
          const rises = (row, r) => row.skills.filter((skill, line) => skill > (r === 0 ? 1 : rows[r - 1].skills[line])).length;
          assert.deepEqual(shown.rows,
            rows.map((row, r) => ({ level: row.level, skills: row.skills, pointsLeft: row.pointsLeft, arrives: expectedArrives(row), rises: rises(row, r) })),
            `${code} in priority ${priority}`);
        }

        // A random goal: one ability row of one or two lines, the others "any".
        for (let line = 0; line < data.lines.length; ++line) await page.select(`#frm${data.name}Path-goal${line + 1}`, '0');
        const wanted = [];
        for (const line of [pick(0, data.lines.length - 1), pick(0, data.lines.length - 1)]) {
          const select = `#frm${data.name}Path-goal${line + 1}`;
          const values = await page.$$eval(`${select} option`, (options) => options.map((option) => option.value));
          if (values.length < 2) continue;
          const value = values[pick(1, values.length - 1)];
          await page.select(select, value);
          wanted[line] = value;
        }
        const goalWords = wanted.map((skill, line) => (skill ? `${line + 1}=${skill}` : '')).filter(Boolean);
        if (goalWords.length === 0) continue;
        const goal = tool(`--goal --json ${data.name} ${goalWords.join(' ')}`);
        const kept = tool(`--goal --json ${data.name} ${goalWords.join(' ')} --keeping "${code.replaceAll('"', '\\"')}"`);
        const answer = await shownPath(data.name);
        if (kept.status !== 0) {
          assert.equal(`skillcalc-cli: ${answer.keepingAnswer}`.replace('Apply, keeping the plan: not reachable', 'Not reachable'),
            kept.err.trim());
          assert.ok(answer.keepingDisabled);
        } else {
          assert.match(answer.keepingAnswer, new RegExp(`^Apply, keeping the plan: level ${JSON.parse(kept.out).level}, `));
          assert.ok(!answer.keepingDisabled);
        }
        if (goal.status !== 0) {
          assert.equal(`skillcalc-cli: ${answer.answer}`, goal.err.trim());
          assert.ok(answer.applyDisabled);
          continue;
        }
        const expected = JSON.parse(goal.out);
        assert.match(answer.answer, new RegExp(`^Apply: level ${expected.level}, `));
        await page.click(`#frm${data.name}Path .path-answer button`);
        assert.equal(await settledCode(expected.code), expected.code);
        // The path follows the applied plan.
        assert.equal((await shownPath(data.name)).rows.length, expected.level - 5);
      }
    });
  }
});

describe('the Path panel prepared while idle', () => {
  test('built hidden and out of reach for the shown class panel; opened at once after a change, it shows the plan of that moment', async () => {
    await openPage(`#${encodeURIComponent('Bard 12 Regrowth=8 Music=8')}`);
    await page.waitForSelector('#frmBardPath[hidden]');
    assert.equal((await page.$$('aria/Levelling path[role="table"]')).length, 0, 'not read out while hidden');
    assert.equal(await page.$eval('#frmBardPath-priority', (list) => { list.focus(); return document.activeElement === list; }), false,
      'not focusable while hidden');
    await assertAxeClean(page, 'a prepared Path panel', false);
    // The level changed and the panel opened in one task, before any idle moment.
    await page.$eval('#frmBard select', (select) => {
      select.value = '20';
      select.dispatchEvent(new Event('input', { bubbles: true }));
      select.dispatchEvent(new Event('change', { bubbles: true }));
      document.querySelector('#frmBard .path-open').click();
    });
    const code = await settledCode('Bard 20 Regrowth=8 Music=8');
    const rows = JSON.parse(tool(`--path --json ${code}`).out);
    assert.ok(rows.length > 7, code);
    assert.deepEqual((await shownPath('Bard')).rows.map(({ level, skills, pointsLeft }) => ({ level, skills, pointsLeft })),
      rows.map(({ level, skills, pointsLeft }) => ({ level, skills, pointsLeft })));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'frmBardPath-priority');
    assert.equal((await page.$$('aria/Levelling path[role="table"]')).length, 1);
  });
});

describe('the Path panel by keyboard', () => {
  test('the Path button opens it from the keyboard; Escape closes it; Ctrl+C copies the table', async () => {
    await openPage(`#${encodeURIComponent('Bard 12 Regrowth=8 Music=8')}`);
    await page.focus('#frmBard [data-name="cmbLevel"]');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Path');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#frmBardPath:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'frmBardPath-priority');
    assert.equal(await page.$eval('#frmBardPath h2', (title) => title.textContent), 'Bard Path');
    // A table to a screen reader: named, with a header per column and per level.
    assert.equal((await page.$$('aria/Levelling path[role="table"]')).length, 1);
    assert.equal((await page.$$('aria/Music[role="columnheader"]')).length, 1);
    assert.equal((await page.$$('aria/12[role="rowheader"]')).length, 1);
    await pressWithControl('KeyC', 'Copy');
    const table = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(table, tool('--path Bard 12 Regrowth=8 Music=8').out);
    // A step and its undo in the class panel: the path follows both.
    await page.focus('#frmBard [data-name="sldRegrowth"]');
    await page.keyboard.press('ArrowLeft');
    assert.equal((await shownPath('Bard')).rows.at(-1).skills[0], 7);
    await pressWithControl('KeyZ');
    assert.equal((await shownPath('Bard')).rows.at(-1).skills[0], 8);
    await page.focus('#frmBardPath-priority');
    await page.keyboard.press('Escape');
    assert.ok(await page.$eval('#frmBardPath', (panel) => panel.hidden));
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'cmbLevel');
  });

  test('hidden with its class panel and discarded when the class panel is closed', async () => {
    await openPage(`#${encodeURIComponent('Warden 20 Regrowth=10')}`);
    await openPath('Warden');
    await page.click('#cmdWarden');
    assert.ok(await page.$eval('#frmWardenPath', (panel) => panel.hidden));
    await page.click('#cmdWarden');
    assert.ok(!(await page.$eval('#frmWardenPath', (panel) => panel.hidden)));
    await page.click('#frmWarden > .close');
    assert.equal(await page.$('#frmWardenPath'), null);
  });
});

describe('the link and the empty path', () => {
  test('a link starts the history: Ctrl+Z right after it keeps the linked plan', async () => {
    const code = 'Bard 30 Regrowth=20 Nurture=1 Music=10 Blades=1 Blunts=1';
    await openPage(`#${encodeURIComponent(code)}`);
    await page.focus('#frmBard [data-name="sldRegrowth"]');
    await pressWithControl('KeyZ');
    assert.equal(await settledCode(code), code);
    assert.equal(await page.$eval('#frmBard [data-name="cmbLevel"]', (field) => field.value), '30');
  });

  test('with no path the table has no header row', async () => {
    await openPage(`#${encodeURIComponent('Bard 50 Regrowth=50 Music=35')}`);
    await openPath('Bard');
    assert.ok(await page.$eval('#frmBardPath thead', (head) => head.hidden));
    assert.notEqual((await shownPath('Bard')).message, '');
  });
});

describe('the goals', () => {
  test('nothing wanted: both buttons off and the answer asks for abilities; lines without any say so', async () => {
    await openPage(`#${encodeURIComponent('Warden 20 Regrowth=10')}`);
    await openPath('Warden');
    const shown = await shownPath('Warden');
    assert.equal(shown.answer, 'Choose the abilities you want');
    assert.ok(shown.applyDisabled && shown.keepingDisabled);
    const blades = await page.$eval('#frmWardenPath-goal4', (select) => ({
      texts: [...select.options].map((option) => option.text), disabled: select.disabled }));
    // Warden Blades has styles to choose; Parry's only choice is its gate text.
    assert.ok(blades.texts.length > 2 && !blades.disabled);
    const parry = await page.$eval('#frmWardenPath-goal3', (select) => [...select.options].map((option) => option.text));
    assert.deepEqual(parry, ['any', 'spec 1 (path level 15): Parry']);
  });

  test('a line without abilities says "no abilities to choose"', async () => {
    await openPage(`#${encodeURIComponent('Druid 20 Regrowth=10')}`);
    await openPath('Druid');
    const lists = await page.$$eval('#frmDruidPath .path-goal select', (selects) => selects.map((select) => ({
      texts: [...select.options].map((option) => option.text), disabled: select.disabled })));
    for (const list of lists.filter((each) => each.disabled)) assert.deepEqual(list.texts, ['no abilities to choose']);
  });

  test('Apply, keeping the plan: one step that Ctrl+Z takes back; again it changes nothing', async () => {
    const code = 'Bard 40 Regrowth=1 Nurture=22 Music=1 Blades=1 Blunts=1';
    await openPage(`#${encodeURIComponent(code)}`);
    await openPath('Bard');
    const values = await page.$$eval('#frmBardPath-goal1 option', (options) => options.map((option) => option.value));
    await page.select('#frmBardPath-goal1', values.find((value) => Number(value) >= 16));
    const wanted = await page.$eval('#frmBardPath-goal1', (select) => select.value);
    const expected = JSON.parse(tool(`--goal --json Bard 1=${wanted} --keeping "${code}"`).out);
    const before = await shownPath('Bard');
    assert.match(before.answer, /; Nurture falls from 22 to 1$/);
    await page.click('#frmBardPath .path-answer:nth-of-type(2) button, #frmBardPath .path-answer + .path-answer button');
    assert.equal(await settledCode(expected.code), expected.code);
    const after = await shownPath('Bard');
    assert.match(after.keepingAnswer, /Apply changes nothing$/);
    await page.click('#frmBardPath .path-answer + .path-answer button');
    await page.focus('#frmBard [data-name="sldRegrowth"]');
    await pressWithControl('KeyZ');
    assert.equal(await settledCode(code), code);
  });
});

describe('the Path panel on a narrow screen', () => {
  test('the level column stays in view while the table scrolls sideways', async () => {
    await openPage(`#${encodeURIComponent('Nightshade 40 Stealth=30 Blades=20 Crit=20')}`);
    await page.setViewport({ width: 360, height: 640 });
    await openPath('Nightshade');
    const shift = await page.$eval('#frmNightshadePath .path-table', (scroller) => {
      const level = scroller.querySelector('tbody th');
      const before = level.getBoundingClientRect().left;
      scroller.scrollLeft = 200;
      return { scrolled: scroller.scrollLeft, moved: level.getBoundingClientRect().left - before };
    });
    assert.ok(shift.scrolled > 0, 'the table scrolls sideways');
    assert.equal(shift.moved, 0, 'the level column moved with the scroll');
    await page.setViewport({ width: 1000, height: 800 });
  });

  test('after Apply the class panel that changed is scrolled into view with a short confirmation', async () => {
    const code = 'Bard 40 Regrowth=1 Nurture=22 Music=1 Blades=1 Blunts=1';
    await openPage(`#${encodeURIComponent(code)}`);
    await page.setViewport({ width: 360, height: 640 });
    await openPath('Bard');
    const values = await page.$$eval('#frmBardPath-goal1 option', (options) => options.map((option) => option.value));
    await page.select('#frmBardPath-goal1', values.find((value) => Number(value) >= 16));
    // The Apply button in view, so the class panel above it is not.
    await page.$eval('#frmBardPath .path-answer button', (button) => button.scrollIntoView({ block: 'end' }));
    const inView = () => page.$eval('#frmBard', (panel) => {
      const box = panel.getBoundingClientRect();
      return box.top >= 0 && box.top < innerHeight;
    });
    assert.equal(await inView(), false, 'the class panel starts out of view');
    assert.equal(await page.$('#frmBard .path-applied:not([hidden])'), null);
    await page.click('#frmBardPath .path-answer button');
    await page.waitForFunction(() => {
      const box = document.getElementById('frmBard').getBoundingClientRect();
      return box.top >= 0 && box.top < innerHeight;
    }, { timeout: 2000 });
    const note = await page.$eval('#frmBard .path-applied', (output) => ({
      text: output.textContent, role: output.getAttribute('role'), hidden: output.hidden }));
    assert.deepEqual(note, { text: 'Plan applied', role: 'status', hidden: false });
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Apply', 'the focus stays on Apply');
    await page.setViewport({ width: 1000, height: 800 });
  });

  test('on a wide screen with the class panel in view, Apply scrolls nothing and adds no confirmation', async () => {
    await openPage(`#${encodeURIComponent('Bard 40 Regrowth=1 Nurture=22 Music=1 Blades=1 Blunts=1')}`);
    await page.setViewport({ width: 1600, height: 1200 });
    await openPath('Bard');
    const values = await page.$$eval('#frmBardPath-goal1 option', (options) => options.map((option) => option.value));
    await page.select('#frmBardPath-goal1', values.find((value) => Number(value) >= 16));
    const before = await page.evaluate(() => scrollY);
    await page.click('#frmBardPath .path-answer button');
    assert.equal(await page.evaluate(() => scrollY), before);
    assert.equal(await page.$('#frmBard .path-applied'), null);
    await page.setViewport({ width: 1000, height: 800 });
  });

  test('fits the screen and its table scrolls inside its box', async () => {
    await openPage(`#${encodeURIComponent('Nightshade 40 Stealth=30 Blades=20 Crit=20')}`);
    await page.setViewport({ width: 360, height: 640 });
    await openPath('Nightshade');
    const box = await page.$eval('#frmNightshadePath', (panel) => {
      const scroller = panel.querySelector('.path-table');
      return { right: panel.getBoundingClientRect().right, viewport: document.documentElement.clientWidth,
        overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
        scrollWidth: scroller.scrollWidth, clientWidth: scroller.clientWidth,
        scrollHeight: scroller.scrollHeight, clientHeight: scroller.clientHeight };
    });
    assert.ok(box.right <= box.viewport, 'the panel fits the screen');
    assert.equal(box.overflow, 0, 'no sideways scrolling');
    assert.ok(box.scrollWidth > box.clientWidth && box.scrollHeight > box.clientHeight, 'the table scrolls in its box');
  });
});
