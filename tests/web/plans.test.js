// SPDX-License-Identifier: GPL-3.0-or-later
// The page's saved plans in headless Chromium: Ctrl+S saves the shown plan
// (the suggested name selected, replacing asks), the Plans panel lists,
// filters, opens (one undo step), renames, deletes and brings back, copies
// codes, exports a plans file and imports one (file picker and drop); the
// plans outlive a reload, a second tab sees every change, and two tabs
// saving at once lose nothing; a browser whose storage fails says so in one
// line and loses nothing; the plan tool reads an exported file and writes
// one the page imports; on a 320 px phone the panel fits; axe-core finds
// nothing. Each test runs in a browser context of its own, so its storage
// starts empty. Downloads go into downloads/ of this build folder.
//
// Exits with 77 (CTest's skip) after one line saying why, only where
// Chromium cannot start.

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchOrSkip } from './browser.js';
import { serve } from './server.js';
import { askMoreContrast, assertAxeClean, assertFitsNarrow, loadCore, pageDir, requireEnv } from './support.js';

const cli = requireEnv('SKILLCALC_CLI');
const DESKTOP = { width: 1000, height: 800 };
const PHONE = { width: 320, height: 640, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const downloads = resolve('downloads');

const chromium = await launchOrSkip(DESKTOP);
const server = await serve(pageDir());
const core = await loadCore();
const { browser } = chromium;

// A plans file as a person might keep it: a comment, a blank line, plans,
// an over-budget plan and a line that no longer reads.
const FILE_TEXT = [
  '# skillcalc plans 1',
  '# my characters',
  '"Bard healer" Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1',
  '',
  'fighter Warden 20 Blades=20',
  'broken Druid 99',
  '"Over budget" Druid 20 Regrowth=19 6',
  '',
].join('\n');

// A browser context of its own (its storage empty) with one tab on the page.
async function freshContext() {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  return context;
}

async function openTab(context, fragment = '', viewport = DESKTOP) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => { throw error; });
  await page.goto(`${server.url}${fragment}`);
  await page.waitForSelector('body[data-ready]');
  await page.waitForSelector('#cmdPlans');
  return page;
}

const hashOf = (code) => `#${encodeURIComponent(code)}`;

async function withControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

async function openPlans(page) {
  if (await page.$eval('#frmPlans', (panel) => panel.hidden)) await withControl(page, 'KeyO');
  await page.waitForSelector('#frmPlans:not([hidden])');
}

// What the Plans panel shows.
function listed(page) {
  return page.$eval('#frmPlans', (panel) => ({
    plans: [...panel.querySelectorAll('[role=option]')].map((option) => ({
      name: option.dataset.plan,
      spoken: option.getAttribute('aria-label'),
      cells: [...option.children].map((cell) => cell.textContent),
      selected: option.getAttribute('aria-selected') === 'true',
    })),
    problems: [...panel.querySelectorAll('.plans-problems li')].map((item) => item.textContent),
    note: panel.querySelector('.plans-note').hidden ? '' : panel.querySelector('.plans-note').textContent,
    status: panel.querySelector('.plans-status').textContent,
    report: [...panel.querySelectorAll('.plans-report li')].map((item) => item.textContent),
    empty: panel.querySelector('.plans-empty').hidden ? '' : panel.querySelector('.plans-empty').textContent,
  }));
}

const names = async (page) => (await listed(page)).plans.map((plan) => plan.name);

// Ctrl+S, then the name typed over the selected suggestion and Enter; the
// answer is the dialog's input as it was offered.
async function saveShown(page, name) {
  await withControl(page, 'KeyS');
  await page.waitForSelector('#frmPlans-dialog[open]');
  const offered = await page.$eval('#frmPlans-name', (input) => ({
    value: input.value, selected: input.selectionStart === 0 && input.selectionEnd === input.value.length,
    focused: document.activeElement === input,
  }));
  if (name !== undefined) await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  return offered;
}

// Waits polling by time: a tab in the background draws no frames.
const waitFor = (page, test, ...args) => page.waitForFunction(test, { timeout: 5000, polling: 50 }, ...args);

// Waits for the panel's answer line to start with `start`.
function answered(page, start) {
  return waitFor(page, (text) => document.querySelector('#frmPlans .plans-status').textContent.startsWith(text), start);
}

const shownCode = (page) => page.evaluate(() => decodeURIComponent(location.hash.slice(1)));

function tool(...args) {
  const run = spawnSync(cli, args, { encoding: 'utf8' });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// The plan code the plan tool writes for a plan given as words.
const codeOf = (...words) => tool(...words, '--code').out.trim();

// The address follows the shown plan once the changes stop.
function addressShows(page, code) {
  return waitFor(page, (expected) => decodeURIComponent(location.hash.slice(1)) === expected, code);
}

// Puts a plans text into the page's storage, as another copy or version of
// the page may have left it, and reloads the page with the Plans panel open.
async function seed(page, text) {
  await page.evaluate((given) => new Promise((resolve, reject) => {
    const request = indexedDB.open(`skillcalc plans ${new URL('.', location.href).pathname}`, 1);
    request.onupgradeneeded = () => request.result.createObjectStore('plans');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const database = request.result;
      const transaction = database.transaction('plans', 'readwrite');
      transaction.objectStore('plans').put(given, 'text');
      transaction.oncomplete = () => { database.close(); resolve(); };
      transaction.onabort = () => reject(transaction.error);
    };
  }), text);
  await page.reload();
  await page.waitForSelector('#cmdPlans');
  await openPlans(page);
  await page.waitForSelector('#frmPlans [role=option]');
}

// A file of this build folder, for the file picker.
function fixture(name, text) {
  mkdirSync(downloads, { recursive: true });
  const path = join(downloads, name);
  writeFileSync(path, text);
  return path;
}

async function importFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#frmPlans .plans-buttons button:nth-last-child(1)')]);
  await chooser.accept([path]);
}

// Export's download: plans.txt in a folder of its own.
async function exported(page, context, folder) {
  const into = join(downloads, folder);
  rmSync(into, { recursive: true, force: true });
  mkdirSync(into, { recursive: true });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: into, browserContextId: context.id });
  await page.click('#frmPlans .plans-buttons button:nth-last-child(2)');
  const file = join(into, 'plans.txt');
  for (let waited = 0; !existsSync(file) && waited < 5000; waited += 50) await new Promise((done) => setTimeout(done, 50));
  assert.ok(existsSync(file), 'plans.txt was downloaded');
  return readFileSync(file, 'utf8');
}

before(() => mkdirSync(downloads, { recursive: true }));
after(async () => {
  await chromium.close();
  server.close();
});

describe('saving and opening', () => {
  test('Ctrl+S saves the shown plan under a name (the suggestion selected), replacing asks; the plans outlive a reload; Open is one undo step', async () => {
    const context = await freshContext();
    const words = ['Bard', '50', 'Regrowth=50', 'Music=35'];
    const page = await openTab(context, hashOf(words.join(' ')));
    const offered = await saveShown(page, 'Bard healer');
    assert.deepEqual(offered, { value: 'Bard 50', selected: true, focused: true });
    // With the Plans panel closed, the answer is on the page's message line.
    await waitFor(page, () => document.getElementById('message').textContent.startsWith("Saved 'Bard healer'."));
    const told = await page.$eval('#message', (line) => line.textContent);
    await openPlans(page);
    const state = JSON.parse(tool(...words, '--json').out);
    let shown = await listed(page);
    assert.deepEqual(shown.plans.map(({ name, spoken, cells }) => ({ name, spoken, cells })), [{
      name: 'Bard healer',
      spoken: `Bard healer, Bard level 50, ${state.pointsLeftText} points left (over budget)`,
      cells: ['Bard healer', 'Bard', '50', `${state.pointsLeftText} (over budget)`],
    }]);
    // The browser was asked to keep the storage, and its answer is told.
    assert.match(told, /^Saved 'Bard healer'\. (The browser keeps|The browser did not grant|This browser cannot be asked)/);
    assert.match(shown.note, /kept only in this browser: Export saves them/);

    // The next suggestion is the next free form; an existing name asks to replace it.
    await page.select('#frmBard select', '40');
    await waitFor(page, () => decodeURIComponent(location.hash.slice(1)).endsWith(' 40'));
    const code40 = await shownCode(page);
    assert.equal((await saveShown(page, 'bard HEALER')).value, 'Bard 40');
    await page.waitForSelector('#frmPlans-dialog[open] .plans-question:not([hidden])');
    assert.equal(await page.$eval('#frmPlans-dialog-question', (text) => text.textContent),
      "A plan named 'Bard healer' is saved already. Replace it?");
    await page.keyboard.press('Enter');  // Replace has the focus
    await answered(page, "Saved 'bard HEALER'.");
    shown = await listed(page);
    assert.deepEqual(shown.plans.map((plan) => plan.cells.slice(0, 3)), [['bard HEALER', 'Bard', '40']]);
    // Cancelled, nothing changes.
    await withControl(page, 'KeyS');
    await page.waitForSelector('#frmPlans-dialog[open]');
    await page.keyboard.press('Escape');
    await waitFor(page, () => !document.getElementById('frmPlans-dialog').open);
    assert.deepEqual(await names(page), ['bard HEALER']);

    await page.reload();
    await page.waitForSelector('#cmdPlans');
    await page.click('#cmdPlans');
    await page.waitForSelector('#frmPlans [role=option]');
    assert.deepEqual(await names(page), ['bard HEALER']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'frmPlans-list');

    // Open from another plan of the class: the saved plan, one step back to the one before.
    const code12 = codeOf('Bard', '12', 'Music=8');
    await page.evaluate((code) => { location.hash = encodeURIComponent(code); }, code12);
    await addressShows(page, code12);
    await page.focus('#frmPlans-list');
    await page.keyboard.press('Enter');
    await answered(page, "Opened 'bard HEALER'.");
    await addressShows(page, code40);
    await page.focus('#frmBard [data-name="cmbLevel"]');
    await withControl(page, 'KeyZ');
    await addressShows(page, code12);
    await context.close();
  });

  test('Rename (F2), Delete (Del) and its undo (Ctrl+Z), the filter, Copy code and Ctrl+C; a line that cannot be read stays', async () => {
    const context = await freshContext();
    const page = await openTab(context);
    await seed(page, FILE_TEXT);
    assert.deepEqual(await names(page), ['Bard healer', 'fighter', 'Over budget']);
    const over = (await listed(page)).plans[2];
    const overState = JSON.parse(tool('Druid', '20', 'Regrowth=19', '6', '--json').out);
    assert.deepEqual(over.cells.slice(1), ['Druid', String(overState.level), `${overState.pointsLeftText} (over budget)`]);
    assert.ok(await page.$('#frmPlans [data-plan="Over budget"] .warning'), 'points over budget are red');
    const problem = /^Line 6: the plan 'broken': .*Druid 99$/;
    assert.match((await listed(page)).problems.join('|'), problem);

    // The filter: by name, ignoring case, and by class.
    await page.type('#frmPlans-filter', 'HEAL');
    assert.deepEqual(await names(page), ['Bard healer']);
    await page.$eval('#frmPlans-filter', (input) => { input.value = ''; input.dispatchEvent(new Event('input')); });
    await page.select('#frmPlans-class', 'Druid');
    assert.deepEqual(await names(page), ['Over budget']);
    await page.select('#frmPlans-class', '');

    // F2: the name offered, selected; a taken name is refused in the dialog.
    await page.focus('#frmPlans-list');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    assert.equal((await listed(page)).plans.find((plan) => plan.selected).name, 'fighter');
    await page.keyboard.press('F2');
    await page.waitForSelector('#frmPlans-dialog[open]');
    assert.equal(await page.$eval('#frmPlans-name', (input) => input.value.slice(input.selectionStart, input.selectionEnd)), 'fighter');
    await page.keyboard.type('bard HEALER');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#frmPlans-dialog[open] .plans-error:not([hidden])');
    assert.equal(await page.$eval('#frmPlans-dialog-error', (error) => error.textContent), "A plan named 'Bard healer' is saved already.");
    await page.$eval('#frmPlans-name', (input) => input.select());
    await page.keyboard.type('Warden tank');
    await page.keyboard.press('Enter');
    await answered(page, "Renamed 'fighter' to 'Warden tank'.");
    assert.deepEqual(await names(page), ['Bard healer', 'Warden tank', 'Over budget']);

    // Copy code, the button and Ctrl+C in the list.
    await page.click('#frmPlans .plans-buttons button:nth-child(6)');
    await answered(page, "Copied the plan code of 'Warden tank'.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Warden 20 Blades=20');
    await page.focus('#frmPlans-list');
    await page.keyboard.press('Home');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC', { commands: ['Copy'] });
    await page.keyboard.up('Control');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Bard 50 Regrowth=50 Nurture=1 Music=35 Blades=1 Blunts=1');

    // Del, then Ctrl+Z brings it back; the unreadable line and the comments stay as they were.
    await page.keyboard.press('End');
    await page.keyboard.press('Delete');
    await answered(page, "Deleted 'Over budget'");
    assert.deepEqual(await names(page), ['Bard healer', 'Warden tank']);
    await withControl(page, 'KeyZ');
    await answered(page, "Brought back 'Over budget'.");
    assert.deepEqual(await names(page), ['Bard healer', 'Warden tank', 'Over budget']);
    assert.match((await listed(page)).problems.join('|'), problem);
    await page.reload();
    await page.waitForSelector('#cmdPlans');
    await openPlans(page);
    await page.waitForSelector('#frmPlans [role=option]');
    assert.deepEqual(await names(page), ['Bard healer', 'Warden tank', 'Over budget']);
    await context.close();
  });
});

describe('tabs', () => {
  test('a second tab sees a save at once, and two tabs saving at once lose nothing', async () => {
    const context = await freshContext();
    const first = await openTab(context, hashOf('Hero 30 Shields=20'));
    const second = await openTab(context, hashOf(codeOf('Ranger', '25', 'Recurve Bows=20')));
    await openPlans(second);
    await saveShown(first, 'Hero');
    await waitFor(second, () => document.querySelectorAll('#frmPlans [role=option]').length === 1);
    assert.deepEqual(await names(second), ['Hero']);

    const EACH = 8;
    const saveMany = async (page, prefix) => {
      await openPlans(page);
      for (let n = 1; n <= EACH; ++n) {
        await saveShown(page, `${prefix} ${n}`);
        await answered(page, `Saved '${prefix} ${n}'.`);
      }
    };
    await Promise.all([saveMany(first, 'first'), saveMany(second, 'second')]);
    const expected = ['Hero', ...[...Array(EACH)].flatMap((_, i) => [`first ${i + 1}`, `second ${i + 1}`])].sort();
    for (const page of [first, second]) {
      await waitFor(page, (count) => document.querySelectorAll('#frmPlans [role=option]').length === count, expected.length);
      assert.deepEqual((await names(page)).sort(), expected);
    }
    await first.reload();
    await first.waitForSelector('#cmdPlans');
    await openPlans(first);
    await first.waitForSelector('#frmPlans [role=option]');
    assert.deepEqual((await names(first)).sort(), expected);
    await context.close();
  });
});

describe('export and import', () => {
  test('Export downloads the plans file as stored, which the core reads whole and the plan tool replays; Import brings it back', async () => {
    const context = await freshContext();
    const page = await openTab(context);
    await seed(page, FILE_TEXT);
    const voidCode = codeOf('Eldritch', '44', 'Void=30');
    await page.evaluate((code) => { location.hash = encodeURIComponent(code); }, voidCode);
    await page.waitForSelector('#frmEldritch:not([hidden])');
    await saveShown(page, 'Void');
    await answered(page, "Saved 'Void'.");
    const before = await listed(page);
    assert.match(before.note, /kept only in this browser/);

    const text = await exported(page, context, 'export');
    await answered(page, 'The saved plans were exported as plans.txt.');
    assert.equal((await listed(page)).note.includes('kept only in this browser'), false, 'exported: no longer only here');
    // Every line as it was stored, the new plan after them.
    assert.equal(text, `${FILE_TEXT}Void ${voidCode}\n`);

    // The plan tool lists the same plans from it, and says which line it cannot read.
    const file = join(downloads, 'export', 'plans.txt');
    const listing = tool('--library', file, '--plans', '--json');
    assert.equal(listing.status, 0, listing.err);
    assert.match(listing.err, /line 6 cannot be read/);
    const shownRows = before.plans.map((plan) => plan.cells);
    // Points left below 0 are said to be over budget in words, not in red alone.
    const leftShown = (left) => (left < 0 ? `${left} (over budget)` : String(left));
    assert.deepEqual(JSON.parse(listing.out).map((plan) => [plan.name, plan.class, String(plan.level), leftShown(plan.pointsLeft)]), shownRows);
    assert.deepEqual(JSON.parse(listing.out).map((plan) => plan.code),
      JSON.parse(core.plansList(text, '', '')).plans.map((plan) => plan.code));

    // The core reads the file whole, keeping the line it cannot read; every
    // code replays in the plan tool.
    const read = JSON.parse(core.plansList(text, '', ''));
    assert.deepEqual(read.problems.map((problem) => problem.line), [6]);
    assert.deepEqual(read.plans.map((plan) => plan.spoken), before.plans.map((plan) => plan.spoken));
    for (const plan of read.plans) {
      const words = [...plan.code.matchAll(/"([^"]*)"|(\S+)/g)].map((match) => match[1] ?? match[2]);
      const state = JSON.parse(tool(...words, '--json').out);
      const left = state.pointsLeftRed ? `${state.pointsLeftText} (over budget)` : state.pointsLeftText;
      assert.deepEqual([state.class, state.level, left, state.pointsLeftRed], [plan.class, plan.level, plan.pointsLeft, plan.red], plan.code);
    }

    // Into another browser: by the file picker, then (again) by a drop onto the panel.
    const other = await freshContext();
    const elsewhere = await openTab(other);
    await openPlans(elsewhere);
    await importFile(elsewhere, file);
    await answered(elsewhere, 'Imported 4 plans, 1 line skipped.');
    assert.deepEqual((await listed(elsewhere)).plans.map((plan) => plan.spoken), before.plans.map((plan) => plan.spoken));
    assert.match((await listed(elsewhere)).report.join('|'), /^Line 6 skipped: the plan 'broken'/);
    const drop = (content) => elsewhere.$eval('#frmPlans .plans-body', (target, given) => {
      const data = new DataTransfer();
      data.items.add(new File([given], 'post.txt', { type: 'text/plain' }));
      target.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, content);
    await drop(text);
    await answered(elsewhere, 'No plan was imported, 5 lines skipped.');
    // A forum post: the codes in it are saved under suggested names, the rest is reported.
    await drop('Try this one:\n[12:01] <Bob> Bard 50 Regrowth=50 Music=35\nor Bard 50 Regrowth=40\nBard 99\n');
    await answered(elsewhere, 'Imported 2 plans, 2 lines skipped.');
    const shown = await listed(elsewhere);
    assert.deepEqual(shown.plans.map((plan) => plan.name).slice(-2), ['Bard 50', 'Bard 50 (2)']);
    assert.equal(shown.report.length, 2);
    assert.match(shown.report[0], /^Line 1 skipped: /);
    assert.match(shown.report[1], /^Line 4 skipped: /);
    await other.close();
    await context.close();
  });

  test('a plan saved by the plan tool is imported with its name', async () => {
    const library = join(downloads, 'tool', 'plans.txt');
    rmSync(join(downloads, 'tool'), { recursive: true, force: true });
    mkdirSync(join(downloads, 'tool'), { recursive: true });
    const saved = tool('--library', library, '--save', 'Tool plan', 'Ranger', '44', 'Recurve Bows=35');
    assert.equal(saved.status, 0, saved.err);
    const context = await freshContext();
    const page = await openTab(context);
    await openPlans(page);
    await importFile(page, library);
    await answered(page, 'Imported 1 plan.');
    const [plan] = (await listed(page)).plans;
    const state = JSON.parse(tool('--library', library, '@Tool plan', '--json').out);
    assert.deepEqual(plan.cells, ['Tool plan', 'Ranger', String(state.level), state.pointsLeftText]);
    await context.close();
  });
});

describe('storage that fails', () => {
  test('storage full: one line, the plan stays shown, the saved plans are as they were', async () => {
    const context = await freshContext();
    const code = codeOf('Nightshade', '40', 'Stealth=30');
    const page = await openTab(context, hashOf(code));
    await openPlans(page);
    await saveShown(page, 'kept');
    await answered(page, "Saved 'kept'.");
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function full() { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    });
    await saveShown(page, 'lost');
    await answered(page, 'The plans were not saved: ');
    const shown = await listed(page);
    assert.equal(shown.status, "The plans were not saved: this browser's storage for the page is full. The saved plans are as they were, and the plan shown stays.");
    assert.deepEqual(shown.plans.map((plan) => plan.name), ['kept']);
    await addressShows(page, code);
    // With the panel closed, the line goes to the page's message line.
    await page.focus('#frmPlans-list');
    await page.keyboard.press('Escape');
    await saveShown(page, 'lost again');
    await waitFor(page, () => document.getElementById('message').textContent.startsWith('The plans were not saved'));
    await page.reload();
    await page.waitForSelector('#cmdPlans');
    await openPlans(page);
    await page.waitForSelector('#frmPlans [role=option]');
    assert.deepEqual(await names(page), ['kept']);
    await context.close();
  });

  test('storage cleared while the page is open: the next save starts afresh, the plan shown stays', async () => {
    const context = await freshContext();
    const code = codeOf('Enchanter', '30', 'Empowering=20');
    const page = await openTab(context, hashOf(code));
    await openPlans(page);
    await saveShown(page, 'before');
    await answered(page, "Saved 'before'.");
    const session = await page.createCDPSession();
    await session.send('Storage.clearDataForOrigin', { origin: server.url.replace(/\/$/, ''), storageTypes: 'indexeddb' });
    await saveShown(page, 'after');
    await answered(page, "Saved 'after'.");
    assert.deepEqual(await names(page), ['after']);
    await addressShows(page, code);
    await context.close();
  });

  test('a read cut off by the browser closing the storage under it is read again, and the save goes on', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => { throw error; });
    // The next transaction never ends, as one begun just before the browser
    // closed the connection; the connection's close event follows.
    await page.evaluateOnNewDocument(() => {
      const real = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function transaction(...args) {
        if (!window.cutNextTransaction) return real.apply(this, args);
        window.cutNextTransaction = false;
        setTimeout(() => this.dispatchEvent(new Event('close')), 50);
        return { objectStore: () => ({ get: () => ({}), put: () => {} }), abort: () => {} };
      };
    });
    const code = codeOf('Eldritch', '20', 'Void=10');
    await page.goto(`${server.url}${hashOf(code)}`);
    await page.waitForSelector('body[data-ready]');
    await page.waitForSelector('#cmdPlans');
    await openPlans(page);
    await page.evaluate(() => { window.cutNextTransaction = true; });
    await saveShown(page, 'kept');
    await answered(page, "Saved 'kept'.");
    assert.deepEqual(await names(page), ['kept']);
    await context.close();
  });

  test('storage disabled (a private window, site data blocked): one line, and the page works on', async () => {
    const context = await freshContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => { throw error; });
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function blocked() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    });
    const code = codeOf('Champion', '30', 'Valor=20');
    await page.goto(`${server.url}${hashOf(code)}`);
    await page.waitForSelector('#cmdPlans');
    await openPlans(page);
    await waitFor(page, () => document.querySelector('#frmPlans .plans-empty').textContent.startsWith('The saved plans cannot be read'));
    await saveShown(page, 'nowhere');
    await answered(page, 'The plans were not saved: this browser does not let the page store data');
    await addressShows(page, code);
    // The plan is still worked on.
    await page.focus('#frmChampion [data-name="cmbLevel"]');
    await page.keyboard.press('ArrowDown');
    await waitFor(page, () => decodeURIComponent(location.hash.slice(1)).includes(' 31'));
    await context.close();
  });

  test('plans of a newer format are shown and exported, never changed', async () => {
    const context = await freshContext();
    const page = await openTab(context, hashOf('Mentalist 20'));
    const newer = '# skillcalc plans 2\nmind Mentalist 30\n';
    await seed(page, newer);
    assert.deepEqual(await names(page), ['mind']);
    assert.match((await listed(page)).note, /^The plans file is in format 2, newer than/);
    // Ctrl+S asks no name: it says why nothing can be saved.
    await withControl(page, 'KeyS');
    await answered(page, 'The plans file is in format 2');
    assert.equal(await page.$('#frmPlans-dialog[open]'), null);
    assert.equal(await exported(page, context, 'newer'), newer);
    await context.close();
  });
});

// The Plans panel's controls, the Plans button and an open dialog's controls.
const plansControls = () => [...document.querySelectorAll('#frmPlans :is(button, input, select, [role=option]), #cmdPlans, dialog[open] :is(button, input)')]
  .map((control) => [control, control.id || control.textContent]);

const fitsPhone = (page, what) => assertFitsNarrow(page, plansControls, what);

describe('a 320 px phone', () => {
  test('the Plans button, the panel with its plans, problems and report, and the name dialog fit the screen', async () => {
    const context = await freshContext();
    const page = await openTab(context, hashOf(codeOf('Blademaster', '50', 'Celtic Dual=40')), PHONE);
    await page.tap('#cmdPlans');
    await page.waitForSelector('#frmPlans:not([hidden])');
    await fitsPhone(page, 'the panel, empty');
    await importFile(page, fixture('plans-phone.txt', `${FILE_TEXT}"${'A long name '.repeat(6).trim()}" Hero 50 Shields=42\n`));
    await answered(page, 'Imported 4 plans');
    await fitsPhone(page, 'the panel with plans');
    await page.tap('#frmPlans .plans-buttons button:nth-child(3)');  // Rename…
    await page.waitForSelector('#frmPlans-dialog[open]');
    await fitsPhone(page, 'the name dialog');
    await context.close();
  });
});

// axe-core's rules, as the page tests run them: nothing but colour contrast
// on the colours the windows prescribe.
describe('accessibility rules (axe-core)', () => {
  for (const [mode, strict] of [['as the windows colour it', false], ['with more contrast asked for', true]]) {
    test(`the Plans panel, wide and narrow, with plans, a line that cannot be read and the name dialog: ${mode}`, async () => {
      const context = await freshContext();
      const page = await openTab(context, hashOf('Druid 20 Regrowth=19 6'));
      const contrast = async () => {
        if (strict) await askMoreContrast(page);
      };
      await contrast();
      await openPlans(page);
      await assertAxeClean(page, 'no plans', strict);
      await seed(page, FILE_TEXT);
      await assertAxeClean(page, 'plans and a line that cannot be read, wide', strict);
      await page.setViewport(PHONE);  // which loads the page again
      await contrast();
      await page.waitForSelector('#cmdPlans');
      await openPlans(page);
      await page.waitForSelector('#frmPlans [role=option]');
      await assertAxeClean(page, 'plans, narrow', strict);
      await saveShown(page, 'Bard healer');
      await page.waitForSelector('#frmPlans-dialog[open] .plans-question:not([hidden])');
      await assertAxeClean(page, 'the replace question', strict);
      await page.keyboard.press('Escape');
      await page.focus('#frmPlans-list');
      await page.keyboard.press('F2');
      await page.waitForSelector('#frmPlans-dialog[open]');
      await assertAxeClean(page, 'the name dialog', strict);
      await context.close();
    });
  }
});
