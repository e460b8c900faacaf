// SPDX-License-Identifier: GPL-3.0-or-later
// The page's Compare panel in headless Chromium: Ctrl+D opens it on a class
// panel's plan; pasted codes and saved plans are added; its columns are the
// plan tool's `--compare --json` answer for the same plans, and follow the
// class panel's plan as it changes; a column is removed or made the first;
// Copy for a forum puts the plan tool's `--format markdown|bbcode` texts on
// the clipboard, for the plan and for the comparison; on a 320 px phone each
// plan is a table of its own and the panel fits; axe-core finds nothing.
// Each test runs in a browser context of its own, so its storage starts
// empty. The plans file the plan tool reads goes into compare/ of this
// build folder.
//
// Exits with 77 (CTest's skip) after one line saying why, only where
// Chromium cannot start.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, describe, test } from 'node:test';
import { launchOrSkip } from './browser.js';
import { serve } from './server.js';
import { askMoreContrast, assertAxeClean, assertFitsNarrow, pageDir, requireEnv } from './support.js';

const cli = requireEnv('SKILLCALC_CLI');
const DESKTOP = { width: 1000, height: 800 };
const PHONE = { width: 320, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

const chromium = await launchOrSkip(DESKTOP);
const server = await serve(pageDir());
const { browser } = chromium;
after(async () => {
  await chromium.close();
  server.close();
});

// The shown plan is over budget; the saved ones are a Bard plan whose name
// needs escaping in both markups, one with a long name and one of another class.
const SHOWN = 'Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1';
const SAVED = 'Bard [healer] *1*';
const LONG = 'A long name '.repeat(5).trim();
const PLANS_TEXT = [
  '# skillcalc plans 1',
  `"${SAVED}" Bard 50 Regrowth=40 Nurture=1 Music=30 Blades=1 Blunts=1`,
  'fighter Warden 20 Blades=20',
  `"${LONG}" Bard 30 Music=25`,
  '',
].join('\n');
const folder = resolve('compare');
mkdirSync(folder, { recursive: true });
const library = join(folder, 'plans.txt');
writeFileSync(library, PLANS_TEXT);

function tool(...args) {
  const run = spawnSync(cli, ['--library', library, ...args], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout;
}

async function freshContext() {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  return context;
}

// A tab on the page showing `code`, with the plans file's text in its storage
// (read when a Compare panel opens).
async function openTab(context, code, viewport = DESKTOP) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => { throw error; });
  await page.goto(`${server.url}#${encodeURIComponent(code)}`);
  await page.waitForSelector('body[data-ready]');
  await page.evaluate((given) => new Promise((done, fail) => {
    const request = indexedDB.open(`skillcalc plans ${new URL('.', location.href).pathname}`, 1);
    request.onupgradeneeded = () => request.result.createObjectStore('plans');
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction('plans', 'readwrite');
      transaction.objectStore('plans').put(given, 'text');
      transaction.oncomplete = () => { request.result.close(); done(); };
      transaction.onabort = () => fail(transaction.error);
    };
  }), PLANS_TEXT);
  await page.waitForSelector('#frmBard:not([hidden])');
  return page;
}

async function withControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

const waitFor = (page, test, ...args) => page.waitForFunction(test, { timeout: 5000, polling: 50 }, ...args);

async function openCompare(page) {
  await page.focus('#frmBard [data-name="cmbLevel"]');
  await withControl(page, 'KeyD');
  await page.waitForSelector('#frmBardCompare:not([hidden])');
  await waitFor(page, () => document.querySelector('#frmBardCompare-saved').options[0]?.value !== undefined
    && !document.querySelector('#frmBardCompare-saved').disabled);
}

const status = (page) => page.$eval('#frmBardCompare .compare-status', (line) => line.textContent);

async function addCode(page, code) {
  await page.$eval('#frmBardCompare-code', (field) => { field.value = ''; });
  await page.type('#frmBardCompare-code', code);
  await page.keyboard.press('Enter');
  return status(page);
}

async function addSaved(page, name) {
  await page.$eval('#frmBardCompare-saved', (list, wanted) => {
    list.selectedIndex = [...list.options].findIndex((option) => option.text.startsWith(`${wanted},`));
  }, name);
  await page.click('#frmBardCompare-saved + button');
  return status(page);
}

// What the wide table shows: the column titles, then per line its caption
// and per plan the spec level (with its sign), whether it is bold, what a
// screen reader says, the points and the abilities held only there.
function shownTable(page) {
  return page.$eval('#frmBardCompare .compare-table', (box) => {
    const titles = [...box.querySelectorAll('.compare-title')].map((title) => title.textContent);
    const lines = [];
    for (const row of box.querySelectorAll('.compare-lines tr')) {
      const [caption, ...cells] = row.children;
      if (row.classList.contains('compare-only')) {
        lines.at(-1).onlyIn = cells.map((cell) => cell.textContent);
        continue;
      }
      const plans = [];
      for (let i = 0; i < cells.length; i += 3) {
        plans.push({ spec: cells[i].textContent, bold: cells[i].classList.contains('differs'),
          spoken: cells[i].getAttribute('aria-label'), points: cells[i + 1].textContent });
      }
      lines.push({ caption: caption.textContent, plans, onlyIn: plans.map(() => '') });
    }
    return { titles, lines };
  });
}

// The plan tool's comparison of the same plans, as the table writes it: the
// spec level with its difference from the first plan, bold where it differs.
function expectedTable(...plans) {
  const answer = JSON.parse(tool('--compare', ...plans, '--json'));
  return answer.lines.map((line) => ({
    caption: line.caption,
    plans: line.skills.map((skill, p) => {
      const first = line.skills[0];
      const difference = p > 0 && skill !== null && first !== null ? skill - first : 0;
      return { spec: skill === null ? 'absent' : `${skill}${difference ? ` (${difference > 0 ? '+' : ''}${difference})` : ''}`,
        bold: p > 0 && (skill !== first), points: line.used[p] === null ? '' : String(line.used[p]) };
    }),
    onlyIn: line.onlyIn.map((abilities) => abilities.join(', ')),
  }));
}

function sameAsTool(shown, ...plans) {
  const withoutSpoken = shown.lines.map((line) => ({ ...line,
    plans: line.plans.map(({ spec, bold, points }) => ({ spec, bold, points: points.replace(/ \(.*\)$/, '') })) }));
  assert.deepEqual(withoutSpoken, expectedTable(...plans));
}

const shownCode = (page) => page.evaluate(() => decodeURIComponent(location.hash.slice(1)));

describe('the Compare panel', () => {
  test('Ctrl+D opens it; pasted codes and saved plans are the plan tool\'s comparison; it follows the plan; columns are removed and made first', async () => {
    const context = await freshContext();
    const page = await openTab(context, SHOWN);
    await openCompare(page);
    assert.equal(await page.$eval('#frmBardCompare h2', (title) => title.textContent), 'Bard Compare');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'frmBardCompare-code');
    // Alone, the plan asks for others; the comparison's copies wait for them.
    assert.ok(await page.$eval('#frmBardCompare .compare-note', (note) => !note.hidden));
    assert.deepEqual(await page.$$eval('#frmBardCompare .compare-forum button', (buttons) => buttons.map((each) => each.disabled)),
      [false, false, true, true]);
    // The class's saved plans only, in the Plans panel's words.
    assert.deepEqual(await page.$$eval('#frmBardCompare-saved option', (options) => options.map((option) => option.text)),
      [`${SAVED}, Bard level 50, 610 points left`, `${LONG}, Bard level 30, 359 points left`]);

    assert.equal(await addCode(page, 'nonsense'), "Not a plan code: it starts with 'nonsense', not with a class name.");
    assert.equal(await page.$eval('#frmBardCompare-code', (field) => field.value), 'nonsense');
    assert.equal(await addCode(page, 'Bard 45 Music=40'), 'Added B.');
    assert.equal(await page.$eval('#frmBardCompare-code', (field) => field.value), '');
    assert.equal(await addSaved(page, SAVED), `Added ${SAVED}.`);
    let shown = await shownTable(page);
    assert.deepEqual(shown.titles, ['A (this plan)', 'B', SAVED]);
    sameAsTool(shown, SHOWN, 'Bard 45 Music=40', `@${SAVED}`);
    const music = shown.lines.find((line) => line.caption === 'Music');
    assert.deepEqual(music.plans.map((plan) => plan.spoken), ['Music: 35', 'Music: 40 against 35, 5 more', 'Music: 30 against 35, 5 fewer']);
    assert.deepEqual(music.plans.map((plan) => plan.points), ['629', '819 (+190)', '464 (-165)']);

    // A step in the class panel, and its undo: the comparison follows both.
    await page.focus('#frmBard [data-name="sldMusic"]');
    await page.keyboard.press('ArrowLeft');
    shown = await shownTable(page);
    assert.equal(shown.lines.find((line) => line.caption === 'Music').plans[1].spec, '40 (+6)');
    await waitFor(page, () => location.hash.includes('Music=34'));
    sameAsTool(shown, await shownCode(page), 'Bard 45 Music=40', `@${SAVED}`);
    await withControl(page, 'KeyZ');
    sameAsTool(await shownTable(page), SHOWN, 'Bard 45 Music=40', `@${SAVED}`);

    // Remove B: the focus stays on a Remove button; the panel's own plan has none.
    await page.click('.compare-table [data-kind=remove][data-column="1"]');
    assert.equal(await status(page), 'Removed B.');
    assert.deepEqual((await shownTable(page)).titles, ['A (this plan)', SAVED]);
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), `Remove ${SAVED}`);
    // The saved plan first: the class panel's plan is set against it.
    await page.click('.compare-table [data-kind=first][data-column="1"]');
    assert.equal(await status(page), `Made ${SAVED} first: the others are set against it.`);
    shown = await shownTable(page);
    assert.deepEqual(shown.titles, [SAVED, 'B (this plan)']);
    sameAsTool(shown, `@${SAVED}`, SHOWN);
    assert.deepEqual(await page.$$eval('.compare-table [data-kind]', (buttons) => buttons.map((each) => each.getAttribute('aria-label'))),
      [`Remove ${SAVED}`, 'Make B first']);
    await page.click('.compare-table [data-kind=first][data-column="1"]');
    assert.deepEqual((await shownTable(page)).titles, ['A (this plan)', SAVED]);

    // At most four plans.
    await addCode(page, 'Druid 20');
    await addCode(page, 'Hero 50');
    assert.equal(await addCode(page, 'Ranger 50'), 'Four plans are compared: remove one to add another.');
    assert.equal((await shownTable(page)).titles.length, 4);

    // Escape closes it; hidden with its class panel, discarded with it.
    await page.keyboard.press('Escape');
    assert.ok(await page.$eval('#frmBardCompare', (panel) => panel.hidden));
    assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'cmbLevel');
    await page.click('#frmBard .compare-open');
    await page.click('#cmdBard');
    assert.ok(await page.$eval('#frmBardCompare', (panel) => panel.hidden));
    await page.click('#cmdBard');
    assert.ok(!(await page.$eval('#frmBardCompare', (panel) => panel.hidden)));
    assert.equal((await shownTable(page)).titles.length, 4);
    await page.click('#frmBard > .close');
    assert.equal(await page.$('#frmBardCompare'), null);
    await context.close();
  });

  test('Copy for a forum: the plan and the comparison as the plan tool writes them in Markdown and BBCode', async () => {
    const context = await freshContext();
    const page = await openTab(context, SHOWN);
    await openCompare(page);
    const copied = async (text) => {
      const [button] = await page.$$(`xpath/.//fieldset[contains(@class, "compare-forum")]//button[text()="${text}"]`);
      await page.evaluate(() => navigator.clipboard.writeText(''));
      await button.click();
      await waitFor(page, (what) => document.querySelector('#frmBardCompare .compare-status').textContent === `Copied for a forum: ${what}.`, text);
      return page.evaluate(() => navigator.clipboard.readText());
    };
    const words = SHOWN.split(' ');
    assert.equal(await copied('Plan as Markdown'), tool(...words, '--format', 'markdown'));
    assert.equal(await copied('Plan as BBCode'), tool(...words, '--format', 'bbcode'));
    // Another class's plan and a saved plan, then the saved one first.
    await addCode(page, 'Druid 20 Regrowth=19 6');
    await addSaved(page, SAVED);
    const plans = [SHOWN, 'Druid 20 Regrowth=19 6', `@${SAVED}`];
    assert.equal(await copied('Comparison as Markdown'), tool('--compare', ...plans, '--format', 'markdown'));
    assert.equal(await copied('Comparison as BBCode'), tool('--compare', ...plans, '--format', 'bbcode'));
    await page.click('.compare-table [data-kind=first][data-column="2"]');
    assert.equal(await copied('Comparison as Markdown'), tool('--compare', `@${SAVED}`, SHOWN, 'Druid 20 Regrowth=19 6', '--format', 'markdown'));
    await context.close();
  });
});

// The Compare panel's controls and the Compare button, for the narrow layout's checks.
const compareControls = () => [...document.querySelectorAll('#frmBardCompare :is(button, input, select), .compare-open')]
  .map((control) => [control, control.id || control.getAttribute('aria-label') || control.textContent]);

describe('a 320 px phone', () => {
  test('one table per plan with the line captions repeated; texts of 12 px and more, targets of 24 x 24 and more, no sideways scrolling', async () => {
    const context = await freshContext();
    const page = await openTab(context, SHOWN, PHONE);
    await page.tap('#frmBard .compare-open');
    await page.waitForSelector('#frmBardCompare:not([hidden])');
    await addCode(page, 'Druid 20 Regrowth=19 6');
    await addCode(page, 'Bard 50 Regrowth=44 Music=30 Nurture=13');
    await addSaved(page, LONG);
    await assertFitsNarrow(page, compareControls);
    const cards = await page.$$eval('#frmBardCompare .compare-card', (sections) => sections.map((section) => ({
      title: section.querySelector('h3').textContent,
      captions: [...section.querySelectorAll('tbody tr:not(.compare-only) th')].map((header) => header.textContent),
      right: Math.round(section.getBoundingClientRect().right),
    })));
    assert.equal(await page.$eval('#frmBardCompare .compare-table', (table) => getComputedStyle(table).display), 'none');
    const captions = ['Class', 'Level', 'Total', 'Points used', 'Points left', 'Regrowth', 'Nurture', 'Music', 'Blades', 'Blunts', 'Nature'];
    assert.deepEqual(cards.map((card) => card.title), ['A (this plan)', 'B', 'C', LONG]);
    for (const card of cards) {
      assert.deepEqual(card.captions, captions, card.title);
      assert.ok(card.right <= PHONE.width, `${card.title} within the screen`);
    }
    // The buttons of a card act on its plan.
    await page.tap('#frmBardCompare .compare-card:nth-child(4) [data-kind=first]');
    assert.equal(await page.$eval('#frmBardCompare .compare-card h3', (title) => title.textContent), LONG);
    await context.close();
  });
});

// axe-core's rules, as the page tests run them: nothing but colour contrast
// on the colours the windows prescribe.
describe('accessibility rules (axe-core)', () => {
  for (const [mode, strict] of [['as the windows colour it', false], ['with more contrast asked for', true]]) {
    test(`the Compare panel alone and with plans, wide and narrow: ${mode}`, async () => {
      const context = await freshContext();
      for (const viewport of [DESKTOP, PHONE]) {
        const page = await openTab(context, SHOWN, viewport);
        if (strict) await askMoreContrast(page);
        await openCompare(page);
        await assertAxeClean(page, `alone, ${viewport.width} px`, strict);
        await addCode(page, 'Druid 20 Regrowth=19 6');
        await addSaved(page, SAVED);
        await assertAxeClean(page, `three plans, ${viewport.width} px`, strict);
        await page.close();
      }
      await context.close();
    });
  }
});
