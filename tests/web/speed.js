// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the page is, measured in headless Chromium in one run beside
// reference pages, each in its turn: a blank page (one module script, one
// button that shows a div); a floor page that builds the same DOM as the
// page in plain JavaScript, without the core: the same style sheets, the
// same picker, the panel's markup inserted on a click, a slider change that
// writes the texts such a change changes, and on the panel's Path button a
// plain table of the levelling path (the same rows and cells as the page's
// Path panel shows, taken from its answers) that later changes rewrite where
// they differ; and two plain table pages, which load the page's core and
// class panel and draw the core's path answer into that plain table, one
// also asking for the goal answers a shown Path panel follows.
// Measured: navigation to a painted, usable picker; the eight-line class's
// button to the end of its frame; a slider change with no Path panel ever
// opened; the Path panel's first open; a slider change with the Path panel
// shown, each to the end of its frame. This measures; it asserts only that
// the plain table pages show the page's path.
//
// node speed.js [RUNS] [TRACE.json]   with SKILLCALC_WEB_PAGE set (tools/web-speed.sh)

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from './browser.js';
import { serve } from './server.js';
import { pageDir } from './support.js';

const RUNS = Number(process.argv[2] ?? 25);
const TRACE = process.argv[3];
const PAUSE_BEFORE_CLICK = 300;  // ms between the picker shown and the first click
const CLASS = 'Nightshade';  // the class with the most lines (eight)

const BLANK = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title>
<script type="module">
document.getElementById('cmd${CLASS}').addEventListener('click', () => { document.getElementById('panel').hidden = false; });
performance.mark('picker-shown');
</script></head><body><button id="cmd${CLASS}">${CLASS}</button><div id="panel" hidden>panel</div>
<input type="range" id="slider"><output id="value"></output></body></html>`;

// Both floor pages' plain table: a section as the Path panel's, a table with
// the column headers `head` and no rows yet.
const PLAIN_TABLE = `function plainTable(head) {
  const section = document.createElement('section');
  section.className = 'window path-window';
  const scroller = section.appendChild(document.createElement('div'));
  scroller.className = 'path-table';
  const table = scroller.appendChild(document.createElement('table'));
  const top = table.createTHead().insertRow();
  for (const text of head) {
    const th = top.appendChild(document.createElement('th'));
    th.scope = 'col';
    th.textContent = text;
  }
  return { section, table };
}`;

// The floor page: the page's markup and style sheets, the panel built from
// its markup on the click; on each slider change the same texts written as
// the page writes them, and the plain path table, once built, rewritten
// where its cells differ; on the Path button the plain table built in one
// piece after the page's columns. `steps` holds, per change, the texts
// that change and the table after it.
function floorPage(picker, panel, head, steps) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>floor</title>
<link rel="stylesheet" href="style.css"><link rel="stylesheet" href="path.css">
<script type="module">
const panel = ${JSON.stringify(panel)};
const head = ${JSON.stringify(head)};
const steps = ${JSON.stringify(steps)};
let step = 0;
let body = null;
// A row's cells: [text, bold] each, the level first.
const fill = (tr, row) => row.forEach(([text, bold], i) => {
  const cell = tr.cells[i];
  if (cell.textContent !== text) cell.textContent = text;
  if (i > 0 && cell.classList.contains('rises') !== bold) cell.classList.toggle('rises', bold);
});
${PLAIN_TABLE}
function buildTable(rows) {
  const { section, table } = plainTable(head);
  body = table.createTBody();
  for (const row of rows) {
    const tr = body.insertRow();
    const level = tr.appendChild(document.createElement('th'));
    level.scope = 'row';
    for (let i = 1; i < row.length; ++i) tr.insertCell().className = i < row.length - 1 ? 'number' : 'arrives';
    fill(tr, row);
  }
  document.getElementById('fit').after(section);
}
document.getElementById('cmd${CLASS}').addEventListener('click', () => {
  document.getElementById('panels').insertAdjacentHTML('beforeend', panel);
  document.querySelector('#frm${CLASS} .path-open').addEventListener('click', () => buildTable(steps[step - 1].rows));
});
document.addEventListener('change', (event) => {
  const client = event.target.closest('.panel');
  const { texts, rows } = steps[step++];
  for (const [name, text] of texts) client.querySelector('[data-name="' + name + '"] .t').textContent = text;
  if (!body) return;
  rows.forEach((row, r) => fill(body.rows[r], row));
});
for (const button of document.querySelectorAll('#frmMain button')) button.disabled = false;
performance.mark('picker-shown');
</script></head><body><div id="fit"><main id="stage">${picker}<div id="panels"></div></main></div></body></html>`;
}

// The plain table page: the page's own core (its module, its binding and
// the same loading) and its own class panel (panel.js), made and laid out
// hidden once the core is loaded, as the page prepares its panels; the Path
// button builds a plain table of the core's path answer in one piece, and
// each later change of the plan asks the core for that answer again and
// rewrites the cells that differ from those it drew. No priority list, no
// goals part, no Path panel code. With `goals`, each change asks the core
// for what a shown Path panel must follow on every step: the path with the
// goal choices (the one answer the page asks for both) and the goal answer,
// with the Path panel's arguments (every line's "any"); it draws nothing of
// the goals.
function plainTablePage(picker, goals) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>plain table</title>
<link rel="stylesheet" href="style.css"><link rel="stylesheet" href="path.css">
<script type="module">
import { PlannerPanel } from './panel.js';
import createSkillcalc from './skillcalc.js';
const core = await new Promise((resolve, reject) => {
  const instantiateWasm = (imports, receive) => {
    WebAssembly.instantiateStreaming(fetch(new URL('skillcalc.wasm', import.meta.url)), imports)
      .then(({ instance, module }) => receive(instance, module), reject);
    return {};
  };
  createSkillcalc({ instantiateWasm }).then(resolve, reject);
});
const catalogue = JSON.parse(core.catalogue());
document.documentElement.style.setProperty('--warning', catalogue.colours.warning);
document.documentElement.style.setProperty('--warning-stronger', catalogue.colours.warningStronger);
const texts = JSON.parse(core.pathTexts('${CLASS}'));
const priority = JSON.stringify(texts.lines.map((_, i) => i));
const wants = JSON.stringify(texts.lines.map(() => 0));
let body = null;
let drawn = [];  // each row's [text, bold] cells as drawn, the level first
function rowsOf(answer) {
  return (answer.path ?? []).map((row, r) => [
    [String(row.level), false], ...row.skills.map((skill, line) => [String(skill), answer.rises[r][line]]),
    [String(row.pointsLeft), false], [answer.arrives[r], false]]);
}
function addRow() {
  const tr = body.insertRow();
  tr.appendChild(document.createElement('th')).scope = 'row';
  for (let i = 0; i <= texts.lines.length; ++i) tr.insertCell().className = 'number';
  tr.insertCell().className = 'arrives';
}
function drawTable() {
  const rows = rowsOf(JSON.parse(${goals ? 'panel.planner.pathAndChoices(priority)' : 'panel.planner.path(priority)'}));
  ${goals ? 'panel.planner.goal(wants);' : ''}
  while (body.rows.length > rows.length) body.lastElementChild.remove();
  while (body.rows.length < rows.length) addRow();
  rows.forEach((row, r) => row.forEach(([text, bold], c) => {
    const was = drawn[r]?.[c];
    const cell = body.rows[r].cells[c];
    if (was?.[0] !== text) cell.textContent = text;
    if ((was?.[1] ?? false) !== bold) cell.classList.toggle('rises', bold);
  }));
  drawn = rows;
}
${PLAIN_TABLE}
function buildTable() {
  if (body) return;
  const { section, table } = plainTable([texts.level, ...texts.lines.map((line) => line.caption), texts.pointsLeft, texts.arrives]);
  body = table.createTBody();
  drawTable();
  document.getElementById('fit').after(section);
}
const panel = new PlannerPanel(core, JSON.parse(core.classWindow('${CLASS}')), catalogue, {
  onChange: () => { if (body) drawTable(); }, onExplain: () => {}, onClose: () => {},
});
const pathButton = panel.window.querySelector('.caption').appendChild(document.createElement('button'));
pathButton.type = 'button';
pathButton.className = 'path-open';
pathButton.textContent = 'Path';
pathButton.addEventListener('click', buildTable);
document.getElementById('panels').append(panel.window);
panel.window.style.contentVisibility = 'visible';
void panel.window.offsetHeight;
panel.window.style.contentVisibility = '';
document.getElementById('cmd${CLASS}').addEventListener('click', () => { panel.window.hidden = !panel.window.hidden; });
for (const button of document.querySelectorAll('#frmMain button')) button.disabled = false;
performance.mark('picker-shown');
</script></head><body><div id="fit"><main id="stage">${picker}<div id="panels"></div></main></div></body></html>`;
}

// Milliseconds from the click to the end of the frame that shows its result.
async function clickToFrame(page, selector) {
  return page.evaluate((target) => new Promise((resolve) => {
    const start = performance.now();
    document.querySelector(target).click();
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
  }), selector);
}

// Milliseconds from a slider's change (one step up, as a key or tap makes
// it) to the end of the frame that shows it.
async function changeToFrame(page, selector) {
  return page.evaluate((target) => new Promise((resolve) => {
    const slider = document.querySelector(target);
    const start = performance.now();
    slider.value = String(Number(slider.value) + 1);
    slider.dispatchEvent(new Event('change', { bubbles: true }));
    requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
  }), selector);
}

// Lets the page settle between two measured events: the address follows a
// change after 250 ms.
const settle = () => new Promise((resolve) => setTimeout(resolve, 400));

// One fresh context: navigation, the class button, then `prepare` readies
// the panel and names the slider to change; a change, the Path button, and
// another change with the Path panel shown.
async function measure(browser, url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  // Painted and usable: the first paint, once the picker takes clicks (its mark).
  await page.waitForFunction(() => performance.getEntriesByName('picker-shown').length > 0
    && performance.getEntriesByName('first-contentful-paint').length > 0);
  const result = {
    picker: await page.evaluate(() => Math.max(performance.getEntriesByName('picker-shown')[0].startTime,
      performance.getEntriesByName('first-contentful-paint')[0].startTime)),
  };
  // A click comes no sooner than a person can move to a button.
  await new Promise((resolve) => setTimeout(resolve, PAUSE_BEFORE_CLICK));
  result.click = await clickToFrame(page, `#cmd${CLASS}`);
  const [slider, pathButton] = await prepare(page);
  result.slider = await changeToFrame(page, slider);
  if (pathButton) {
    await settle();
    result.pathOpen = await clickToFrame(page, pathButton);
    await settle();
    result.pathSlider = await changeToFrame(page, slider);
  }
  await context.close();
  return result;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const chromium = await launch();
const root = pageDir();
const html = readFileSync(join(root, 'index.html'), 'utf8');
const pickerMarkup = html.slice(html.indexOf('<section class="window" id="frmMain"'), html.indexOf('<div id="panels">'));
const extra = { '/blank.html': BLANK };
const server = await serve(root, extra);
try {
  // The panel's markup at level 50, then for two steps of its second slider
  // the texts each changes and the Path panel's table after it (opened
  // between the two), as the page draws them.
  const probe = await chromium.browser.newPage();
  await probe.goto(`${server.url}#${CLASS}%2050`);
  await probe.waitForSelector('body[data-ready]');
  const panel = await probe.$eval(`#frm${CLASS}`, (element) => element.outerHTML);
  const probeStep = () => probe.evaluate((name) => {
    const client = document.getElementById(`frm${name}`);
    const before = new Map([...client.querySelectorAll('[data-name] > .t')].map((t) => [t.parentElement.dataset.name, t.textContent]));
    const slider = client.querySelectorAll('input[type=range]')[1];
    slider.value = String(Number(slider.value) + 1);
    slider.dispatchEvent(new Event('change', { bubbles: true }));
    return [...client.querySelectorAll('[data-name] > .t')]
      .filter((t) => before.get(t.parentElement.dataset.name) !== t.textContent)
      .map((t) => [t.parentElement.dataset.name, t.textContent]);
  }, CLASS);
  const shownTable = () => probe.$eval(`#frm${CLASS}Path table`, (table) => ({
    head: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
    rows: [...table.tBodies[0].rows].map((tr) => [...tr.cells].map((cell) => [cell.textContent, cell.classList.contains('rises')])),
  }));
  const first = await probeStep();
  await probe.click(`#frm${CLASS} .path-open`);
  await probe.waitForSelector(`#frm${CLASS}Path:not([hidden])`);
  const opened = await shownTable();
  const second = await probeStep();
  const after = await shownTable();
  await probe.close();
  extra['/floor.html'] = floorPage(pickerMarkup, panel, opened.head,
    [{ texts: first, rows: opened.rows }, { texts: second, rows: after.rows }]);

  // The second slider of the panel and its Path button, at level 50 on the page.
  const controls = async (page) => [
    `#${await page.$$eval(`#frm${CLASS} fieldset input[type=range]`, (sliders) => sliders[1].id)}`,
    `#frm${CLASS} .path-open`,
  ];
  const atFifty = async (page) => {
    await page.select(`#frm${CLASS} select`, '50');
    await settle();
    return controls(page);
  };
  extra['/plain.html'] = plainTablePage(pickerMarkup, false);
  extra['/plain-goals.html'] = plainTablePage(pickerMarkup, true);
  const kinds = {
    page: [server.url, atFifty],
    floor: [`${server.url}floor.html`, controls],
    plain: [`${server.url}plain.html`, atFifty],
    plainGoals: [`${server.url}plain-goals.html`, atFifty],
    blank: [`${server.url}blank.html`, async () => ['#slider']],
  };
  const runs = Object.fromEntries(Object.keys(kinds).map((kind) => [kind, []]));

  // The plain table pages must show the path the page shows after the same
  // steps, or their figures say nothing.
  for (const kind of ['plain', 'plainGoals']) {
    const page = await chromium.browser.newPage();
    await page.goto(kinds[kind][0]);
    await page.waitForFunction(() => performance.getEntriesByName('picker-shown').length > 0);
    await page.click(`#cmd${CLASS}`);
    const [slider, pathButton] = await atFifty(page);
    await changeToFrame(page, slider);
    await page.click(pathButton);
    await changeToFrame(page, slider);
    const shown = await page.$eval('.path-window table', (table) => ({
      head: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
      rows: [...table.tBodies[0].rows].map((tr) => [...tr.cells].map((cell) => [cell.textContent, cell.classList.contains('rises')])),
    }));
    await page.close();
    if (JSON.stringify(shown) !== JSON.stringify({ head: opened.head, rows: after.rows })) {
      throw new Error(`${kind}.html does not show the page's path after the same steps`);
    }
  }
  const run = (kind) => measure(chromium.browser, ...kinds[kind]);
  for (const kind of Object.keys(kinds)) await run(kind);  // warm the browser once on each
  for (let i = 0; i < RUNS; ++i) for (const kind of Object.keys(kinds)) runs[kind].push(await run(kind));

  if (TRACE) {
    // One run of the page under Chrome's trace, for a look at what dominates.
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.tracing.start({ path: TRACE, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink.user_timing'] });
    await page.goto(server.url);
    await page.waitForSelector('body[data-ready]');
    await new Promise((resolve) => setTimeout(resolve, PAUSE_BEFORE_CLICK));
    await clickToFrame(page, `#cmd${CLASS}`);
    const [slider, pathButton] = await atFifty(page);
    await changeToFrame(page, slider);
    await settle();
    await clickToFrame(page, pathButton);
    await settle();
    await changeToFrame(page, slider);
    await page.tracing.stop();
    await context.close();
  }

  const rows = [
    ['navigation to the picker painted and usable', 'picker'],
    [`${CLASS} button (eight lines) to the end of its frame`, 'click'],
    ['a slider change, no Path panel opened, to the end of its frame', 'slider'],
    ['the Path button (first open) to the end of its frame', 'pathOpen'],
    ['a slider change with the Path panel shown, to the end of its frame', 'pathSlider'],
  ];
  const ms = (value) => (value === undefined ? '\u2013' : value.toFixed(1));
  const ratio = (a, b) => (a === undefined || b === undefined ? '\u2013' : (a / b).toFixed(2));
  console.log(`Median of ${RUNS} runs each, headless Chromium ${await chromium.browser.version()}:\n`);
  console.log('| measurement | page (ms) | floor page (ms) | plain table (ms) | plain table + goal answers (ms) | blank page (ms) '
    + '| page / floor | page / plain table | page / plain table + goal answers | page / blank |');
  console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
  for (const [what, key] of rows) {
    const [page, floor, plain, plainGoals, blank] = ['page', 'floor', 'plain', 'plainGoals', 'blank'].map((kind) => {
      const values = runs[kind].map((result) => result[key]).filter((value) => value !== undefined);
      return values.length ? median(values) : undefined;
    });
    console.log(`| ${what} | ${ms(page)} | ${ms(floor)} | ${ms(plain)} | ${ms(plainGoals)} | ${ms(blank)} `
      + `| ${ratio(page, floor)} | ${ratio(page, plain)} | ${ratio(page, plainGoals)} | ${ratio(page, blank)} |`);
  }
  if (TRACE) console.log(`\nTrace of one run of the page: ${TRACE} (open it in Chromium's performance panel)`);
} finally {
  await chromium.close();
  await server.close();
}
