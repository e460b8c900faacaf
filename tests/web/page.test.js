// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core. It clicks, types and drags through a plan of every class
// and compares what the page shows with what `skillcalc-cli --script --json`
// answers for the same steps; it checks the red texts, the explanation
// dialog, showing, hiding and closing panels, Exit, the keyboard order,
// accessible names, the layouts of a phone, a tablet and a desktop (text
// and target sizes measured from the rendered page, taps, zoom), the page
// opened from disk or without its core, offline reloads, installability and
// axe-core's accessibility rules. With SKILLCALC_SCREENSHOTS set (tools/
// screenshots.sh --web) it saves screenshots of the picker and some panels
// there; otherwise it writes nothing.
//
// Exits with 77 (CTest's skip) after one line saying why, only where
// Chromium or the browser driver cannot be had.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { launchOrSkip } from './browser.js';
import { serve, TYPES } from './server.js';
import {
  askMoreContrast, assertAxeClean, assertFitsNarrow, fullCatalogue, loadCore, measured, pageDir, requireEnv,
} from './support.js';

const cli = requireEnv('SKILLCALC_CLI');
const screenshots = process.env.SKILLCALC_SCREENSHOTS;
const RED = 'rgb(255, 0, 0)';
const BLACK = 'rgb(0, 0, 0)';
// How long the address waits for a run of changes to stop, and a margin.
const ADDRESS_SETTLES = 400;
const PHONE = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const TABLET = { width: 820, height: 1180, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const DESKTOP = { width: 1000, height: 560 };
const settle = () => new Promise((resolve) => setTimeout(resolve, ADDRESS_SETTLES));

const chromium = await launchOrSkip({ width: 1000, height: 560 }, 'the page tests cannot run here');
const server = await serve(pageDir());
const catalogue = fullCatalogue(await loadCore());
const classOf = (name) => catalogue.classes.find((data) => data.name === name);
const { browser } = chromium;
let page;

async function openPage(fragment = '', viewport = DESKTOP) {
  page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => { throw error; });
  await page.goto(`${server.url}${fragment}`);
  await page.waitForSelector('body[data-ready]');
  return page;
}

function nativeStates(commands) {
  const run = spawnSync(cli, ['--script', '--json'], { input: `${commands.join('\n')}\n`, encoding: 'utf8' });
  const lines = run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  assert.equal(lines.length, commands.length, run.stderr);
  return lines;
}

// Everything the panel of `name` shows, read from the page.
function shown(name) {
  return page.$eval(`#frm${name}`, (panel) => {
    const byName = (controlName) => panel.querySelector(`[data-name="${controlName}"]`);
    const text = (element) => element.textContent;
    const colour = (element) => getComputedStyle(element).color;
    const rows = [...panel.querySelectorAll('input[type=range]')];
    return {
      visible: !panel.hidden,
      field: byName('cmbLevel').value,
      listIndex: panel.querySelector('select').selectedIndex,
      pointsLeft: text(byName('lblPointsLeft')),
      pointsLeftColour: colour(byName('lblPointsLeft')),
      total: text(byName('lblTotalPoints')),
      blockEnabled: !byName('fraStats').disabled,
      sliders: Object.fromEntries(rows.map((slider) => [slider.dataset.name, {
        minimum: Number(slider.min), maximum: Number(slider.max), position: Number(slider.value), enabled: !slider.disabled,
      }])),
      texts: [...panel.querySelectorAll('output, .box')].map((element) => [element.dataset.name, text(element), colour(element)]),
    };
  });
}

// What the panel should show for a state of the plan tool.
function expected(data, state, typed) {
  const sliders = {};
  const texts = [
    ['lblPointsLeft', state.pointsLeftText, state.pointsLeftRed ? RED : BLACK],
    ['lblTotalPoints', state.totalText, BLACK],
  ];
  state.lines.forEach((line, i) => {
    const spec = data.lines[i];
    sliders[spec.sliderName] = { minimum: line.minimum, maximum: line.maximum, position: line.position, enabled: line.enabled };
    texts.push([spec.skillLabelName, line.skillText, BLACK], [spec.usedLabelName, line.usedText, BLACK],
      [spec.percentLabelName, line.percentText, line.percentRed ? RED : BLACK]);
  });
  state.lines.forEach((line, i) => texts.push([data.lines[i].boxName, line.abilityText, null]));
  return {
    visible: true,
    field: state.selectedIndex >= 0 ? String(6 + state.selectedIndex) : typed,
    listIndex: state.selectedIndex,
    pointsLeft: state.pointsLeftText,
    pointsLeftColour: state.pointsLeftRed ? RED : BLACK,
    total: state.totalText,
    blockEnabled: state.blockEnabled,
    sliders,
    texts,
  };
}

function sameAsShown(actual, wanted, context) {
  // Box colours are the class's own; every other text is red or black.
  const withoutBoxColours = (view) => ({
    ...view,
    texts: view.texts.map(([name, text, colour]) => [name, text, colour === null ? null : colour])
      .sort(([a], [b]) => a.localeCompare(b)),
  });
  const boxes = new Set(wanted.texts.filter(([, , colour]) => colour === null).map(([name]) => name));
  const actualView = withoutBoxColours({
    ...actual, texts: actual.texts.map(([name, text, colour]) => [name, text, boxes.has(name) ? null : colour]),
  });
  assert.deepEqual(actualView, withoutBoxColours(wanted), context);
}

async function thumbPoint(selector) {
  return page.$eval(selector, (slider) => {
    const bounds = slider.getBoundingClientRect();
    const min = Number(slider.min);
    const max = Number(slider.max);
    const fraction = max > min ? (Number(slider.value) - min) / (max - min) : 0;
    const scale = bounds.width / slider.offsetWidth;
    return {
      x: bounds.left + (fraction * (slider.offsetWidth - 11) + 5.5) * scale,
      y: bounds.top + bounds.height / 2,
      right: bounds.right,
    };
  });
}

async function dragToEnd(selector) {
  const thumb = await thumbPoint(selector);
  await page.mouse.move(thumb.x, thumb.y);
  await page.mouse.down();
  await page.mouse.move((thumb.x + thumb.right) / 2, thumb.y, { steps: 4 });
  await page.mouse.move(thumb.right + 30, thumb.y, { steps: 4 });
  await page.mouse.up();
}

async function save(name) {
  if (!screenshots) return;
  mkdirSync(screenshots, { recursive: true });
  // The picker and the panel shown, with the page's margin around them.
  const stage = await page.$$eval('#frmMain, .panel:not([hidden])', (windows) => {
    const boxes = windows.map((window) => window.getBoundingClientRect());
    return { right: Math.max(...boxes.map((box) => box.right)), bottom: Math.max(...boxes.map((box) => box.bottom)) };
  });
  await page.screenshot({
    path: `${screenshots}/web-${name}.png`,
    clip: { x: 0, y: 0, width: Math.ceil(stage.right + 8), height: Math.ceil(stage.bottom + 8) },
  });
}

after(async () => {
  await chromium.close();
  await server.close();
});

describe('the picker', () => {
  before(() => openPage());

  test('shows the title, eleven class buttons, Exit and the date, with Exit focused', async () => {
    const view = await page.evaluate(() => ({
      title: document.getElementById('Label1').textContent,
      version: document.getElementById('Label1').title,
      date: document.getElementById('Label2').textContent,
      buttons: [...document.querySelectorAll('#frmMain .client button')].map((b) => [b.textContent, b.disabled]),
      focused: document.activeElement.id,
      panels: document.querySelectorAll('.panel:not([hidden])').length,
      caption: document.title,
      status: document.getElementById('status').textContent,
    }));
    assert.match(view.version, /^skillcalc \d+\.\d+\.\d+$/, 'the version in the title tooltip');
    assert.equal(view.status, '', 'nothing left to say once loaded');
    assert.equal(view.title, 'Skills Calculator');
    assert.equal(view.date, '10/1/01');
    assert.equal(view.caption, 'Hibernia');
    assert.equal(view.focused, 'cmdExit');
    assert.equal(view.panels, 0);
    assert.deepEqual(view.buttons.map(([text]) => text), ['Exit', 'Bard', 'Champion', 'Druid', 'Eldritch',
      'Enchanter', 'Mentalist', 'Nightshade', 'Warden', 'Hero', 'Ranger', 'Blademaster']);
    assert.ok(view.buttons.every(([, disabled]) => !disabled));
    await save('picker');
  });

  test('Tab walks Exit, then the classes in the keyboard order of the windows', async () => {
    const order = [];
    for (let i = 0; i < 12; ++i) {
      order.push(await page.evaluate(() => document.activeElement.id));
      await page.keyboard.press('Tab');
    }
    assert.deepEqual(order, ['cmdExit', 'cmdBard', 'cmdChampion', 'cmdDruid', 'cmdEldritch', 'cmdEnchanter',
      'cmdMentalist', 'cmdNightshade', 'cmdWarden', 'cmdHero', 'cmdRanger', 'cmdBlademaster']);
  });

  test('About, after the classes in the keyboard order, names the licence and opens the notices', async () => {
    const about = await page.$eval('#about', (link) => ({
      text: link.textContent, tip: link.title, href: link.href,
      inCaption: link.getBoundingClientRect().bottom <= document.querySelector('#frmMain .caption').getBoundingClientRect().bottom,
    }));
    assert.equal(about.text, 'About');
    assert.match(about.tip, /^skillcalc \d+\.\d+\.\d+ is free software under the GNU General Public License, version 3 or later/);
    assert.ok(about.inCaption, 'the link stands in the caption bar');
    await page.focus('#cmdBlademaster');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about');
    const served = async (name) => (await fetch(new URL(name, about.href))).text();
    const notices = await served('NOTICES.txt');
    for (const notice of ['GNU General Public License', 'Copyright 2013-2022 Niels Lohmann',
      'Copyright 2010-2022 The Emscripten Authors', 'University of Illinois/NCSA Open Source License']) {
      assert.ok(notices.includes(notice), `NOTICES.txt holds "${notice}"`);
    }
    assert.match(await served('LICENSE'), /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
    await page.focus('#cmdExit');
  });

  test('the buttons stand top to bottom in picker order, as in the windows', async () => {
    const tops = await page.$$eval('#frmMain [data-class]', (buttons) =>
      buttons.map((b) => [b.dataset.class, b.offsetTop]).sort((a, b) => a[1] - b[1]).map(([name]) => name));
    assert.deepEqual(tops, ['Bard', 'Blademaster', 'Champion', 'Druid', 'Eldritch', 'Enchanter', 'Hero',
      'Mentalist', 'Nightshade', 'Ranger', 'Warden']);
  });
});

describe('a plan of every class, step by step, shows what the plan tool answers', () => {
  for (const cls of catalogue.classes) {
    test(cls.name, async () => {
      await openPage();
      const id = `#frm${cls.name}`;
      const slider = (i) => `${id} [data-name="${cls.lines[i].sliderName}"]`;
      const commands = [`open ${cls.name}`];
      const views = [];
      let typed = '';
      const step = async (command, action) => {
        await action();
        commands.push(command);
        views.push([command, typed, await shown(cls.name)]);
      };
      const position = async (i) => (await shown(cls.name)).sliders[cls.lines[i].sliderName];

      await page.click(`#cmd${cls.name}`);
      views.push(['open', typed, await shown(cls.name)]);
      await page.waitForFunction(() => document.activeElement.dataset.name === 'cmbLevel');

      await step('level 50', () => page.select(`${id} select`, '50'));
      const first = await position(0);
      await step(`set 1 ${first.maximum}`, () => dragToEnd(slider(0)));
      // A click beside the thumb moves it by one, towards the click.
      const second = await position(1);
      await step(`set 2 ${Math.min(second.position + 1, second.maximum)}`, async () => {
        const thumb = await thumbPoint(slider(1));
        await page.mouse.click(thumb.right - 2, thumb.y);
      });
      const third = await position(2);
      await step(`set 3 ${Math.min(third.position + 1, third.maximum)}`, async () => {
        await page.focus(slider(2));
        await page.keyboard.press('ArrowRight');
      });
      await step('step -1', () => page.click(`${id} [data-name="cmdLevelDown"]`));
      typed = '4x';
      await step('type 4x', async () => {
        await page.click(`${id} [data-name="cmbLevel"]`, { clickCount: 3 });
        await page.keyboard.type('4x');
      });
      // Typed text selects nothing; + then chooses the first entry.
      typed = '';
      await step('step +1', () => page.click(`${id} [data-name="cmdLevelUp"]`));
      await step('level 7', async () => {
        await page.focus(`${id} [data-name="cmbLevel"]`);
        await page.keyboard.press('ArrowDown');
      });
      await step('level 30', () => page.select(`${id} select`, '30'));
      const last = cls.lines.length - 1;
      const end = await position(last);
      await step(`set ${last + 1} ${end.enabled ? end.maximum : end.position}`, async () => {
        await page.focus(slider(last));
        await page.keyboard.press('End');
      });

      const states = nativeStates(commands);
      views.forEach(([command, typedText, view], i) => {
        sameAsShown(view, expected(cls, states[i], typedText), `${cls.name} after '${command}'`);
      });
      await page.close();
    });
  }
});

// A class button shows its panel, whose level field takes the focus after
// the frame that shows it. Keys and drags wait for that: on a loaded machine
// the late focus would take a key meant for a slider, or end a drag (a
// slider that loses the focus lets go of its thumb).
async function openClass(name) {
  await page.click(`#cmd${name}`);
  await page.waitForFunction((id) => document.activeElement?.id === id, {}, `frm${name}-cmbLevel`);
}

describe('the panels', () => {
  before(() => openPage());

  // Each plan is made with the keyboard; every key press that moves a
  // slider is one command for the plan tool.
  const redPlans = [
    ['Bard', 'over budget at level 50: points left -10 in red', '50', [[0, ['End']], [2, ['End']]], ['lblPointsLeft'],
      null, '-10'],
    ['Druid', 'a line of 19 at level 6: 944 percent and points left -169 in red', '20', [[0, ['End', 'ArrowLeft']]],
      ['lblPointsLeft', 0], '6', '-169'],
  ];
  for (const [name, what, level, moves, red, lastLevel, pointsLeft] of redPlans) {
    test(`red texts: ${name}, ${what}`, async () => {
      const cls = classOf(name);
      await openClass(name);
      await page.select(`#frm${name} select`, level);
      const commands = [`open ${name}`, `level ${level}`];
      for (const [line, keys] of moves) {
        const slider = `#frm${name} [data-name="${cls.lines[line].sliderName}"]`;
        await page.focus(slider);
        for (const key of keys) {
          await page.keyboard.press(key);
          commands.push(`set ${line + 1} ${await page.$eval(slider, (input) => input.value)}`);
        }
      }
      if (lastLevel) {
        await page.select(`#frm${name} select`, lastLevel);
        commands.push(`level ${lastLevel}`);
      }
      const state = nativeStates(commands).at(-1);
      const view = await shown(name);
      sameAsShown(view, expected(cls, state, ''), name);
      assert.equal(view.pointsLeft, pointsLeft);
      const redNames = red.map((item) => (typeof item === 'number' ? cls.lines[item].percentLabelName : item));
      assert.deepEqual(view.texts.filter(([, , colour]) => colour === RED).map(([control]) => control).sort(),
        redNames.sort());
      await save(name.toLowerCase());
      await page.click(`#cmd${name}`);
    });
  }

  test('a dragged thumb recalculates nothing until it is let go, then once', async () => {
    await openClass('Blademaster');
    await page.select('#frmBlademaster select', '50');
    const cls = classOf('Blademaster');
    const slider = `#frmBlademaster [data-name="${cls.lines[0].sliderName}"]`;
    const skill = `#frmBlademaster [data-name="${cls.lines[0].skillLabelName}"]`;
    const thumb = await thumbPoint(slider);
    await page.mouse.move(thumb.x, thumb.y);
    await page.mouse.down();
    let fragment;
    try {
      await page.mouse.move((thumb.x + thumb.right) / 2, thumb.y, { steps: 6 });
      assert.equal(await page.$eval(skill, (box) => box.textContent), '1', 'nothing recalculated while dragging');
      const preview = await page.$eval('#frmBlademaster .preview', (tip) => [getComputedStyle(tip).visibility, tip.textContent]);
      const under = await page.$eval(slider, (input) => Number(input.value));
      assert.deepEqual(preview, ['visible', `${under}: ${(under * (under + 1)) / 2 - 1} points`], 'the drag preview');
      await settle();
      fragment = await page.evaluate(() => location.hash);
    } finally {
      await page.mouse.up();  // a failed check leaves no button held for the next test
    }
    await settle();
    const value = await page.$eval(slider, (input) => input.value);
    assert.notEqual(value, '1');
    assert.equal(await page.$eval(skill, (box) => box.textContent), value);
    assert.notEqual(await page.evaluate(() => location.hash), fragment, 'the release is a change');
    assert.equal(await page.$eval('#frmBlademaster .preview', (tip) => getComputedStyle(tip).visibility), 'hidden');
    await page.click('#cmdBlademaster');
  });

  test('tooltips say what limits each slider and what points left is made of', async () => {
    await openClass('Warden');
    const tip = (control) => page.$eval(`#frmWarden [data-name="${control}"]`, (element) => element.title);
    const lines = classOf('Warden').lines;
    const parry = lines.find((line) => line.caption === 'Parry');
    assert.match(await tip(parry.sliderName), /Opens at character level 15/, 'Parry, closed at level 6');
    assert.match(await tip(lines[0].sliderName), /character level \(6\)/);
    assert.match(await tip('lblPointsLeft'), /23/, 'points left');
    await page.click('#cmdWarden');
  });

  test('a box with an explanation opens a modal dialog with its title and text; OK closes it', async () => {
    await openClass('Bard');
    await page.click(`#frmBard [data-name="${classOf('Bard').lines[0].boxName}"]`);
    await page.waitForSelector('dialog[open]');
    const [explanation] = nativeStates(['open Bard', 'explain 1']).slice(1);
    const dialog = await page.$eval('dialog', (d) => ({
      title: d.querySelector('h2').textContent,
      text: d.querySelector('p').textContent,
      modal: d.matches(':modal'),
    }));
    assert.deepEqual(dialog, { title: 'Bard - Regrowth', text: explanation.text.replaceAll('\r\n', '\n'), modal: true });
    assert.equal(explanation.title, 'Bard - Regrowth');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('dialog', (d) => d.open), false);
  });

  test('a box without an explanation opens nothing', async () => {
    const found = catalogue.classes.flatMap((c) => c.lines.map((line) => [c.name, line]))
      .find(([, line]) => !line.hasExplanation);
    assert.ok(found, 'some line has no explanation');
    const [name, { boxName: box }] = found;
    await openClass(name);
    await page.click(`#frm${name} [data-name="${box}"]`);
    assert.equal(await page.$eval('dialog', (d) => d.open), false);
  });

  test('a class button hides its own panel, another class takes its place, and a hidden plan is kept', async () => {
    await openClass('Bard');
    await page.select('#frmBard select', '50');
    const before = await shown('Bard');
    await page.click('#cmdBard');
    assert.equal((await shown('Bard')).visible, false);
    await openClass('Bard');
    assert.deepEqual(await shown('Bard'), before);
    await openClass('Hero');
    assert.equal((await shown('Bard')).visible, false);
    assert.equal(await page.$$eval('.panel:not([hidden])', (list) => list.length), 1);
    const place = await page.evaluate(() => {
      const picker = document.getElementById('frmMain').getBoundingClientRect();
      const panel = document.getElementById('frmHero').getBoundingClientRect();
      return [Math.round(panel.left - picker.right), Math.round(panel.top - picker.top)];
    });
    assert.deepEqual(place, [0, 0], 'against the picker, tops aligned');
  });

  test("a panel's close button discards its plan; its class starts again at level 6", async () => {
    await openClass('Bard');
    const closed = await page.$('#frmBard');
    await page.click('#frmBard .close');
    assert.equal(await closed.evaluate((panel) => panel.isConnected), false);
    await openClass('Bard');
    const view = await shown('Bard');
    assert.equal(view.field, '6');
    assert.equal(view.total, '23');
  });

  test('Enter with the focus on no control of a panel keeps every plan: a panel has no default button', async () => {
    if (!(await shown('Bard')).visible) await openClass('Bard');
    const label = await page.$$eval('#frmBard .label', (labels) => labels.findIndex((l) => l.textContent === 'Skills Available'));
    await (await page.$$('#frmBard .label'))[label].click();
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
    await page.keyboard.press('Enter');
    assert.equal((await shown('Bard')).visible, true);
  });

  test('Exit discards every plan and leaves the picker alone; so do Enter on Exit and Alt+X', async () => {
    const visible = () => page.$$eval('.panel:not([hidden])', (list) => list.length);
    await page.click('#cmdExit');
    assert.equal(await visible(), 0);
    await openClass('Bard');
    assert.equal((await shown('Bard')).field, '6');
    await page.click('#cmdBard');
    await page.focus('#cmdExit');
    await page.keyboard.press('Enter');
    assert.equal(await visible(), 0);
    await openClass('Hero');
    await page.focus('#cmdBard');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyX');
    await page.keyboard.up('Alt');
    assert.equal(await visible(), 0);
    await page.close();
  });
});

describe('plans as links and on the clipboard', () => {
  const fragmentCode = async () => {
    await settle();
    return page.evaluate(() => decodeURIComponent(location.hash.slice(1)));
  };
  const visiblePanels = () => page.$$eval('.panel:not([hidden])', (list) => list.map((panel) => panel.id));
  const pressWithControl = async (key, command, shift = false) => {
    await page.keyboard.down('Control');
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key, { commands: [command] });
    if (shift) await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
  };
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  const setClipboard = (text) => page.evaluate((value) => navigator.clipboard.writeText(value), text);

  before(async () => {
    await openPage();
    await browser.defaultBrowserContext().overridePermissions(server.url.replace(/\/$/, ''),
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  });

  test('the fragment follows every change, and opening the link shows the same plan', async () => {
    await openClass('Warden');
    assert.equal(await fragmentCode(), 'Warden 6 Regrowth=1 Nurture=1 Blades=1 Blunts=1', 'Parry is closed at 6');
    await page.select('#frmWarden select', '40');
    await page.focus('#frmWarden [data-name="sldBlades"]');
    await page.keyboard.press('End');
    await page.click('#frmWarden [data-name="cmdLevelDown"]');
    const code = await fragmentCode();
    assert.match(code, /^Warden 39 /);
    const view = await shown('Warden');
    const address = page.url();
    await page.click('#cmdWarden');
    await settle();
    assert.equal(await page.evaluate(() => location.hash), '', 'no panel shown, no fragment');

    const linked = await browser.newPage();
    const first = page;
    page = linked;
    await page.goto(address);
    await page.waitForSelector('body[data-ready]');
    assert.deepEqual(await shown('Warden'), view);
    assert.equal(await fragmentCode(), code);
    await linked.close();
    page = first;
  });

  // The message of each, at its start; on a phone the whole message fits one line.
  const badLinks = [
    ['an unknown class', '#Paladin%2050', "No plan in this link: Not a plan code: it starts with 'Paladin', not with a class name."],
    ['a level outside the list', '#Bard%2051', "No plan in this link: Word 2 '51': bad level '51'"],
    ['a line the class lacks', '#Bard%2050%20Lute=5', "No plan in this link: Word 3 'Lute=5': Bard has no line 'Lute'."],
    ['an address that is not well formed', '#Bard%E0%A4', 'No plan in this link: its address is not well formed.'],
    ['a class name in other letters', '#B%C3%A4rd%2010', "No plan in this link: Not a plan code: it starts with 'Bärd', not with a class name."],
    ['control and invalid bytes', '#%1B%5B31m%FF', 'No plan in this link: its address is not well formed.'],
    ['control bytes', '#%1B%5B31mBard', "No plan in this link: Not a plan code: it starts with '\\x1B[31mBard', not with a class name."],
  ];
  for (const [what, fragment, message] of badLinks) {
    test(`a link with ${what} opens the picker alone and says in one line what was wrong`, async () => {
      const linked = await browser.newPage();
      await linked.setViewport(PHONE);
      await linked.goto(`${server.url}${fragment}`);
      await linked.waitForSelector('body[data-ready]');
      await new Promise((resolve) => setTimeout(resolve, ADDRESS_SETTLES));
      const view = await linked.evaluate(() => {
        const line = document.getElementById('message');
        return {
          panels: document.querySelectorAll('.panel:not([hidden])').length,
          message: line.textContent,
          shown: getComputedStyle(line).display !== 'none',
          lines: Math.round(line.getBoundingClientRect().height / parseFloat(getComputedStyle(line).lineHeight)),
          hash: location.hash,
        };
      });
      assert.equal(view.panels, 0);
      assert.ok(view.message.startsWith(message), view.message);
      assert.ok(view.shown && !view.message.includes('\n'), view.message);
      assert.equal(view.lines, 1, `one line at 390 px: ${view.message}`);
      assert.equal(view.hash, '', 'the address follows the page: no plan shown');
      // A tap on the line shows all of it.
      await linked.tap('#message');
      await linked.waitForSelector('dialog[open]');
      assert.equal(await linked.$eval('dialog p', (text) => text.textContent), view.message);
      await linked.close();
    });
  }

  test('a reload or a way back right after a change shows the changed plan', async () => {
    const opened = page;
    page = await browser.newPage();
    await page.goto(`${server.url}#Bard%2020%20Music=10`);
    await page.waitForSelector('body[data-ready]');
    const step = async () => {
      await page.focus('#frmBard [data-name="sldMusic"]');
      await page.keyboard.press('ArrowRight');
      return shown('Bard');
    };
    // Within the address's delay, before it follows the change.
    let changed = await step();
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    assert.deepEqual(await shown('Bard'), changed, 'reloaded');
    assert.match(await fragmentCode(), /^Bard 20 .*Music=11\b/);

    changed = await step();
    await page.goto(`${server.url}icon.svg`);
    await page.goBack();
    await page.waitForSelector('body[data-ready]');
    assert.deepEqual(await shown('Bard'), changed, 'back');
    assert.match(await fragmentCode(), /^Bard 20 .*Music=12\b/);
    await page.close();
    page = opened;
    await page.bringToFront();
  });

  test('a bad fragment typed into the open page keeps the plan and the address; a cleared one clears the message', async () => {
    const opened = page;
    page = await browser.newPage();
    await page.goto(`${server.url}#Bard%2020%20Music=10`);
    await page.waitForSelector('body[data-ready]');
    const before = await shown('Bard');
    const code = await fragmentCode();
    for (const fragment of ['#Bard%E0%A4', '#Bard%2099', '#Paladin']) {
      await page.evaluate((hash) => { location.hash = hash; }, fragment);
      await page.waitForFunction(() => document.getElementById('message').textContent !== '');
      assert.deepEqual(await shown('Bard'), before, fragment);
      assert.equal(await fragmentCode(), code, `${fragment}: the address names the plan shown`);
      await page.evaluate(() => { location.hash = ''; });
      await page.waitForFunction(() => document.getElementById('message').textContent === '');
      await page.evaluate((hash) => { location.hash = hash; }, `#${encodeURIComponent(code)}`);
      await page.waitForFunction(() => document.querySelector('#frmBard:not([hidden])'));
    }
    await page.close();
    page = opened;
    await page.bringToFront();
  });

  test('Ctrl+C copies the code, Ctrl+Shift+C the table; Ctrl+V in the picker shows the copied plan', async () => {
    await openClass('Bard');
    await page.select('#frmBard select', '20');
    await page.focus('#frmBard [data-name="sldMusic"]');
    await page.keyboard.press('End');
    await pressWithControl('KeyC', 'Copy');
    const code = await clipboard();
    assert.equal(code, await fragmentCode());
    await pressWithControl('KeyC', 'Copy', true);
    const table = await clipboard();
    assert.match(table, /^Bard, level 20\nPoints left: /);
    await setClipboard(code);
    const view = await shown('Bard');
    await page.click('#cmdExit');
    assert.deepEqual(await visiblePanels(), []);
    await page.focus('#cmdDruid');
    await pressWithControl('KeyV', 'Paste');
    assert.deepEqual(await visiblePanels(), ['frmBard']);
    assert.deepEqual(await shown('Bard'), view);
  });

  test('Ctrl+V of a code replaces the plan of its class; a bad code changes nothing and says why', async () => {
    await setClipboard('Bard 50 Regrowth=50 Music=35');
    await page.focus('#frmBard [data-name="sldNurture"]');
    await pressWithControl('KeyV', 'Paste');
    assert.equal((await shown('Bard')).pointsLeft, '-10');
    const before = await shown('Bard');
    await setClipboard('Bard 50 Regrowth=99');
    await pressWithControl('KeyV', 'Paste');
    await page.waitForSelector('dialog[open]');
    const said = await page.$eval('dialog', (d) => [d.querySelector('h2').textContent, d.querySelector('p').textContent]);
    assert.equal(said[0], 'Plan code not applied');
    assert.match(said[1], /Regrowth[^]*\n\nNothing was changed\.$/);
    await page.keyboard.press('Escape');
    assert.deepEqual(await shown('Bard'), before);
  });

  test('Ctrl+Z undoes a pasted plan and each step before it, Ctrl+Shift+Z and Ctrl+Y redo them', async () => {
    const pressed = async (key, shift = false) => {
      await page.keyboard.down('Control');
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press(key);
      if (shift) await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
      return shown('Bard');
    };
    const pasted = await shown('Bard');  // Bard 50 Regrowth=50 Music=35, pasted over Bard 20 Music at its end
    await page.click('#frmBard [data-name="cmdLevelDown"]');
    const stepped = await shown('Bard');
    assert.equal(stepped.field, '49');
    assert.deepEqual(await pressed('KeyZ'), pasted);
    const beforePaste = await pressed('KeyZ');
    assert.equal(beforePaste.field, '20');
    assert.deepEqual(await pressed('KeyZ', true), pasted);
    assert.deepEqual(await pressed('KeyY'), stepped);
    assert.deepEqual(await pressed('KeyY'), stepped, 'nothing more to redo');
  });

  test('undo brings back the typed text of a plan with no level selected; typing is no step', async () => {
    await page.click('#frmBard [data-name="cmbLevel"]', { clickCount: 3 });
    await page.keyboard.type('ab');
    const typed = await shown('Bard');
    await page.click('#frmBard [data-name="cmdLevelUp"]');
    assert.equal((await shown('Bard')).field, '6');
    await page.focus('#frmBard [data-name="cmbLevel"]');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    assert.deepEqual(await shown('Bard'), typed);
  });

  test('in the level field, a pasted text that names no class is typed there', async () => {
    await setClipboard('forty');
    await page.select('#frmBard select', '30');
    const before = await shown('Bard');
    await page.click('#frmBard [data-name="cmbLevel"]', { clickCount: 3 });
    await pressWithControl('KeyV', 'Paste');
    const view = await shown('Bard');
    assert.deepEqual(view, { ...before, field: 'forty', listIndex: -1 }, 'typed, no entry selected, nothing else changed');
    await page.close();
  });
});

describe('keyboard and screen readers', () => {
  before(() => openPage());

  const orders = [
    ['Bard', ['cmbLevel', 'cmdLevelDown', 'cmdLevelUp', 'sldRegrowth', 'sldNurture', 'sldMusic', 'sldBlades', 'sldBlunts']],
    ['Druid', ['cmbLevel', 'Text1', 'cmdLevelUp', 'cmdLevelDown']],
  ];
  for (const [name, start] of orders) {
    test(`${name}: Tab follows the window's keyboard order from the level field`, async () => {
      await page.click(`#cmd${name}`);
      // The focus moves to the level field after the frame that shows the panel.
      await page.waitForFunction((id) => document.activeElement?.id === id, {}, `frm${name}-cmbLevel`);
      const order = [];
      for (let i = 0; i < start.length; ++i) {
        order.push(await page.evaluate(() => document.activeElement.dataset.name));
        await page.keyboard.press('Tab');
      }
      assert.deepEqual(order, start);
    });
  }

  test('controls carry the names the windows give them, values and warnings included', async () => {
    await page.click('#cmdBard');
    const named = async (query) => (await page.$$(`aria/${query}`)).length === 1;
    const names = ['Character level[role="combobox"]', 'Level down[role="button"]', 'Level up[role="button"]',
      'Points per level', 'Regrowth[role="slider"]', 'Blunts[role="slider"]', 'Points left: 23', 'Total points: 23',
      'Regrowth spec level: 1', 'Regrowth points used: 0', 'Regrowth percent of total: 0', 'Regrowth abilities: none',
      'Music abilities: Concussive Shout(1)', 'Bard[role="button"]', 'Exit[role="button"]'];
    for (const query of names) assert.ok(await named(query), query);
    await page.select('#frmBard select', '50');
    await page.focus('#frmBard [data-name="sldRegrowth"]');
    await page.keyboard.press('End');
    await page.focus('#frmBard [data-name="sldMusic"]');
    await page.keyboard.press('End');
    assert.ok(await named('Points left: -10 (over budget)'));
    // F1 on a slider opens its line's explanation.
    await page.keyboard.press('F1');
    await page.waitForSelector('dialog[open]');
    assert.equal(await page.$eval('dialog h2', (title) => title.textContent), 'Bard - Music');
    await page.keyboard.press('Escape');
    await page.close();
  });
});


// The page's buttons, fields, lists and notes, but a class panel's level list.
const pageControls = () => [...document.querySelectorAll('button, input, select, [role=note]')]
  .filter((control) => control.tabIndex >= -1)
  .filter((control) => control.tagName !== 'SELECT' || control.closest('.level') === null)
  .map((control) => [control, control.dataset.name ?? control.id ?? control.className]);

// The narrow layout's promises, over the whole page as shown.
const fitsNarrowScreen = (what) => assertFitsNarrow(page, pageControls, what);

async function tabOrder(count) {
  const order = [];
  for (let i = 0; i < count; ++i) {
    order.push(await page.evaluate(() => document.activeElement.dataset.name ?? document.activeElement.id));
    await page.keyboard.press('Tab');
  }
  return order;
}

// A tap or click in the slider's track near its right end, beside the thumb.
async function besideThumb(selector) {
  const thumb = await thumbPoint(selector);
  return { x: thumb.right - 4, y: thumb.y };
}

describe('phones, tablets and desktops', () => {
  test('a phone lays the controls out for its screen: texts of 12 px and more, targets of 24 x 24 and more', async () => {
    await openPage('', PHONE);
    await save('phone-picker');
    await page.click('#cmdNightshade');
    await page.waitForFunction(() => document.activeElement.dataset.name === 'cmbLevel');
    await page.select('#frmNightshade select', '50');
    await assertFitsNarrow(page, pageControls);
    // Each line's caption, slider and values stand together, its abilities under them.
    const rows = await page.$$eval('#frmNightshade fieldset input[type=range]', (sliders) => sliders.map((slider) => {
      const panel = slider.closest('.panel');
      const name = (box) => panel.querySelector(`[data-name="${box}"]`).getBoundingClientRect();
      const caption = panel.querySelector(`label[for="${slider.id}"]`).getBoundingClientRect();
      const own = slider.getBoundingClientRect();
      return { caption: caption.bottom <= own.top + 1, slider: own.top };
    }));
    assert.ok(rows.every((row) => row.caption), 'each caption above its slider');
    assert.ok(rows.every((row, i) => i === 0 || row.slider > rows[i - 1].slider), 'lines top to bottom in line order');
    for (const line of [0, 2]) {
      await page.focus(`#frmNightshade [data-name="${classOf('Nightshade').lines[line].sliderName}"]`);
      await page.keyboard.press('End');
    }
    await save('phone-nightshade');
    // The Path panel under it, by a tap on its button in the caption bar.
    await page.tap('#frmNightshade .path-open');
    await page.waitForSelector('#frmNightshadePath:not([hidden])');
    await fitsNarrowScreen('the Path panel open');
    await page.close();
  });

  test('narrow or wide, the same Tab stops in the same order, and the same values', async () => {
    const orders = [];
    const views = [];
    for (const viewport of [PHONE, DESKTOP]) {
      await openPage('#Bard%2030%20Regrowth=10', viewport);
      await page.waitForFunction(() => document.activeElement.dataset.name === 'cmbLevel');
      orders.push(await tabOrder(12));
      views.push(await shown('Bard'));
      await page.close();
    }
    assert.deepEqual(orders[0], orders[1]);
    assert.deepEqual(views[0], views[1]);
  });

  for (const [device, viewport] of [['a phone', PHONE], ['a tablet', TABLET]]) {
    test(`on ${device}, a tap beside a slider's thumb moves it one level: one recalculation, one undo step`, async () => {
      await openPage('', viewport);
      await page.tap('#cmdBard');
      await page.select('#frmBard select', '50');
      const slider = '#frmBard [data-name="sldRegrowth"]';
      const point = await besideThumb(slider);
      await page.touchscreen.tap(point.x, point.y);
      await settle();
      const after = await shown('Bard');
      assert.equal(after.sliders.sldRegrowth.position, 2);
      assert.equal(await page.$eval('#frmBard [data-name="lblSpec1"], #frmBard output.bold', (box) => box.textContent), '2');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      assert.equal((await shown('Bard')).sliders.sldRegrowth.position, 1, 'one step back');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
      assert.equal((await shown('Bard')).field, '6', 'the step before it is the level chosen');
      // A drag by touch recalculates once, when the finger lifts.
      await page.select('#frmBard select', '50');
      const thumb = await thumbPoint(slider);
      await page.touchscreen.touchStart(thumb.x, thumb.y);
      await page.touchscreen.touchMove((thumb.x + thumb.right) / 2, thumb.y);
      await page.touchscreen.touchMove(thumb.right - 10, thumb.y);
      assert.equal((await shown('Bard')).texts.find(([name]) => name === 'lblPointsLeft')[1], '1893',
        'nothing recalculated while the finger moves');
      await page.touchscreen.touchEnd();
      const dragged = await shown('Bard');
      assert.ok(dragged.sliders.sldRegrowth.position > 2, 'moved with the finger');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
      assert.equal((await shown('Bard')).sliders.sldRegrowth.position, 1, 'the drag was one step');
      await page.close();
    });
  }

  test('a tablet and a desktop show the exact picture of the windows, at scale 1', async () => {
    for (const viewport of [TABLET, DESKTOP]) {
      await openPage('#Hero%2020', viewport);
      const place = await page.evaluate(() => {
        const picker = document.getElementById('frmMain').getBoundingClientRect();
        const panel = document.getElementById('frmHero');
        const box = panel.getBoundingClientRect();
        return { gap: Math.round(box.left - picker.right), top: Math.round(box.top - picker.top),
          scale: box.width / panel.offsetWidth, width: panel.offsetWidth };
      });
      const width = Math.round(classOf('Hero').layout.clientWidth / 15) + 2;  // and its border
      assert.deepEqual(place, { gap: 0, top: 0, scale: 1, width }, `${viewport.width} px wide`);
      if (viewport === DESKTOP) {
        await page.click('#cmdNightshade');
        await save('nightshade');
        // The Compare and Path buttons fit in the caption bar of every class
        // panel between the title, shown whole, and the close button.
        await page.waitForFunction((count) => document.querySelectorAll('.panel').length === count, {}, catalogue.classes.length);
        const captions = await page.$$eval('.panel', (panels) => panels.map((panel) => {
          const box = (selector) => panel.querySelector(selector).getBoundingClientRect();
          const title = panel.querySelector('.caption .text');
          return { name: panel.id, whole: title.scrollWidth <= title.clientWidth,
            clear: title.getBoundingClientRect().right <= box('.compare-open').left && box('.compare-open').right <= box('.path-open').left
              && box('.path-open').right <= box('.close').left };
        }));
        assert.deepEqual(captions.filter((caption) => !caption.whole || !caption.clear), []);
      }
      await page.close();
    }
  });

  test('at 400 % zoom (320 CSS px) the narrow layout serves: nothing scaled down, no sideways scrolling', async () => {
    await openPage('#Champion%2040', { width: 320, height: 180, deviceScaleFactor: 4 });
    const { texts, overflow } = await measured(page, pageControls);
    assert.equal(overflow, 0);
    assert.deepEqual(texts.filter(([, size]) => size < 12), []);
    const drawn = await page.$eval('#frmChampion', (panel) => panel.getBoundingClientRect().width / panel.offsetWidth);
    assert.equal(drawn, 1, 'not shrunk by the page');
    await page.click('#frmChampion .path-open');
    await page.waitForSelector('#frmChampionPath:not([hidden])');
    await fitsNarrowScreen('the Path panel open');
    await page.close();
  });
});

describe('never a blank page', () => {
  test('opened from disk, the page says in one line how to serve it, naming no script, and its class buttons are disabled', async () => {
    page = await browser.newPage();
    await page.goto(`file://${pageDir()}/index.html`);
    await page.waitForFunction(() => /serve this folder with any web server/.test(document.getElementById('status').textContent));
    const view = await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      classes: [...document.querySelectorAll('#frmMain [data-class]')].map((button) => button.disabled),
      exit: document.getElementById('cmdExit').disabled,
    }));
    assert.equal(view.status, 'Opened from disk, the calculator cannot load: serve this folder with any web server.');
    assert.deepEqual(view.classes, Array(11).fill(true), 'the class buttons cannot work');
    assert.equal(view.exit, false);
    assert.equal(await page.$eval('#cmdBard', (button) => button.textContent), 'Bard', 'the picker is drawn');
    await page.close();
  });

  test('before any script runs the page says what is loading; without its core it says how to fix it', async () => {
    const html = readFileSync(`${pageDir()}/index.html`, 'utf8');
    assert.match(html, /<p id="status"[^>]*>Loading the calculator/);
    // A context of its own, where no service worker of the earlier pages serves the core.
    const context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.setRequestInterception(true);
    page.on('request', (request) => (request.url().endsWith('.wasm') ? request.respond({ status: 404, body: '' }) : request.continue()));
    await page.goto(server.url);
    await page.waitForSelector('body[data-failed]');
    const view = await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      disabled: [...document.querySelectorAll('#frmMain button')].every((button) => button.disabled),
    }));
    assert.match(view.status, /could not load its core.*serve this folder with any web server, and reload\.$/);
    assert.doesNotMatch(view.status, /tools\//, 'the bundle has no project scripts');
    assert.ok(view.disabled, 'buttons that cannot work are disabled');
    await context.close();
  });
});

describe('installable and offline', () => {
  test('Chromium finds the page installable, and a reload without network works', async () => {
    // Only a profile that keeps what it stores can install: the default one.
    page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'standalone');
    assert.ok(manifest.icons.some((icon) => icon.src === 'icon.svg'));
    // The service worker takes over at the first reload; offline after it.
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    await page.click('#cmdBard');
    assert.equal((await shown('Bard')).total, '23');
    // Every file of the page comes from the cache (the service worker itself
    // is the browser's to fetch), and the Path panel opens with its style sheet.
    const files = readdirSync(pageDir()).filter((name) => name !== 'sw.js');
    const missing = await page.evaluate(async (names) => {
      const answers = await Promise.all(names.map((name) => fetch(name).then((response) => response.ok, () => false)));
      return names.filter((_, i) => !answers[i]);
    }, files);
    assert.deepEqual(missing, [], 'offline');
    await page.click('#frmBard .path-open');
    await page.waitForSelector('#frmBardPath tbody tr');
    assert.equal(await page.$eval('#frmBardPath .path-table', (table) => getComputedStyle(table).overflow), 'auto');
    await page.setOfflineMode(false);
    await page.close();
  });
});

// The service worker of the page served as `url`, once it controls the page.
async function controlled(url) {
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => { throw error; });
  await tab.goto(url);
  await tab.waitForSelector('body[data-ready]');
  await tab.evaluate(() => navigator.serviceWorker.ready);
  await tab.reload();
  await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await tab.waitForSelector('body[data-ready]');
  return tab;
}

// The page's service worker as built, and as a later build would be: the
// same files under another build name.
const builtWorker = () => readFileSync(`${pageDir()}/sw.js`, 'utf8');
const laterWorker = () => builtWorker().replace(/(const CACHE = `\$\{PREFIX\})([^`]*)`/, '$1$2-later`');

describe('new builds and copies side by side', () => {
  test('two copies on one origin keep each other\'s offline copy, a new build of one included', async () => {
    const copies = await serve(pageDir(), { '/b/sw.js': { type: TYPES['.js'], body: laterWorker } }, ['/a/', '/b/']);
    const first = await controlled(`${copies.url}a/`);
    const second = await controlled(`${copies.url}b/`);
    const names = await first.evaluate(() => caches.keys());
    assert.equal(names.filter((name) => name.includes(`${copies.url}a/`)).length, 1, names.join(', '));
    assert.equal(names.filter((name) => name.includes(`${copies.url}b/`)).length, 1, names.join(', '));
    for (const tab of [first, second]) {
      await tab.bringToFront();  // a tab behind another is not drawn, so it cannot be clicked
      await tab.setOfflineMode(true);
      await tab.reload();
      await tab.waitForSelector('body[data-ready]');
      await tab.click('#cmdBard');
      await tab.waitForSelector('#frmBard:not([hidden])');
      await tab.setOfflineMode(false);
      await tab.close();
    }
    await copies.close();
  });

  test('a new build says "A new version is ready"; its Reload button takes it over, keeping the plan', async () => {
    let worker = builtWorker;
    const site = await serve(pageDir(), { '/sw.js': { type: TYPES['.js'], body: () => worker() } });
    const tab = await controlled(`${site.url}#Bard%2020%20Regrowth=12`);
    assert.equal(await tab.$('#new-version'), null, 'nothing new yet');
    worker = laterWorker;
    await tab.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await tab.waitForSelector('#new-version button');
    assert.equal(await tab.$eval('#new-version', (line) => line.textContent), 'A new version is ready Reload');
    assert.equal(await tab.$eval('#new-version', (line) => line.getAttribute('role')), 'status');
    await Promise.all([tab.waitForNavigation(), tab.click('#new-version button')]);
    await tab.waitForSelector('body[data-ready]');
    const after = await tab.evaluate(async () => ({
      names: (await caches.keys()).filter((name) => name.includes(location.origin)),
      level: document.querySelector('#frmBard [data-name="cmbLevel"]')?.value,
      offered: document.getElementById('new-version') !== null,
    }));
    assert.equal(after.names.length, 1, `the old build's cache is gone: ${after.names.join(', ')}`);
    assert.match(after.names[0], /-later$/);
    assert.equal(after.level, '20', 'the plan in the address stays');
    assert.equal(after.offered, false);
    await tab.close();
    await site.close();
  });
});

// axe-core's rules over the page: nothing but colour contrast on the colours
// the windows prescribe; with more contrast asked for, nothing at all.
describe('accessibility rules (axe-core)', () => {
  const check = (what, strict) => assertAxeClean(page, what, strict);

  for (const [mode, strict] of [['as the windows colour it', false], ['with more contrast asked for', true]]) {
    test(`the picker, every panel at level 6 and 50, over budget, an explanation and a phone: ${mode}`, async () => {
      await openPage();
      if (strict) await askMoreContrast(page);
      await check('the picker', strict);
      for (const { name } of catalogue.classes) {
        await page.click(`#cmd${name}`);
        await check(`${name} at 6`, strict);
        await page.select(`#frm${name} select`, '50');
        await check(`${name} at 50`, strict);
        await page.click(`#cmd${name}`);
      }
      await page.goto(`${server.url}#Druid%2020%20Regrowth=19%206`);
      await page.waitForSelector('body[data-ready]');
      await check('over budget', strict);
      await page.click(`#frmDruid [data-name="${classOf('Druid').lines[0].boxName}"]`);
      await page.waitForSelector('dialog[open]');
      await check('the explanation open', strict);
      await page.keyboard.press('Escape');
      await page.setViewport(PHONE);
      await check('the narrow layout', strict);
      // The Path panel of that plan (no path: over budget), then of a plan with one, narrow and wide.
      await page.click('#frmDruid .path-open');
      await page.waitForSelector('#frmDruidPath:not([hidden])');
      await check('the Path panel, no path, narrow', strict);
      await page.select('#frmDruid select', '50');
      await page.waitForSelector('#frmDruidPath tbody tr');
      await check('the Path panel, narrow', strict);
      await page.setViewport(DESKTOP);
      await check('the Path panel, wide', strict);
      await page.close();
    });
  }
});
