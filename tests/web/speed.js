// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the page is, measured in headless Chromium in one run beside two
// reference pages: a blank page (one module script, one button that shows a
// div) and a floor page that builds the same DOM as the page in plain
// JavaScript, without the core: the same style sheet, the same picker, the
// panel's markup inserted on a click, and a slider change that writes the
// texts such a change changes. Measured: navigation to a painted, usable
// picker; the eight-line class's button to the end of its frame; a slider
// change to the end of its frame. This measures; it asserts nothing.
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

// The floor page: the page's markup and style sheet, the panel built from
// its markup on the click, and on a slider change the same texts written
// as the page writes them.
function floorPage(picker, panel, texts) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>floor</title>
<link rel="stylesheet" href="style.css">
<script type="module">
const panel = ${JSON.stringify(panel)};
const texts = ${JSON.stringify(texts)};
document.getElementById('cmd${CLASS}').addEventListener('click', () => {
  document.getElementById('panels').insertAdjacentHTML('beforeend', panel);
});
document.addEventListener('change', (event) => {
  const client = event.target.closest('.panel');
  for (const [name, text] of texts) client.querySelector('[data-name="' + name + '"] .t').textContent = text;
});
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

// One fresh context: navigation, the class button, then `prepare` readies
// the panel and names the slider to change.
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
  result.slider = await changeToFrame(page, await prepare(page));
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
  // The panel's markup and the texts one step of its second slider changes
  // at level 50, as the page draws them.
  const probe = await chromium.browser.newPage();
  await probe.goto(`${server.url}#${CLASS}%2050`);
  await probe.waitForSelector('body[data-ready]');
  const panel = await probe.$eval(`#frm${CLASS}`, (element) => element.outerHTML);
  const texts = await probe.evaluate((name) => {
    const client = document.getElementById(`frm${name}`);
    const before = new Map([...client.querySelectorAll('[data-name] > .t')].map((t) => [t.parentElement.dataset.name, t.textContent]));
    const slider = client.querySelectorAll('input[type=range]')[1];
    slider.value = String(Number(slider.value) + 1);
    slider.dispatchEvent(new Event('change', { bubbles: true }));
    return [...client.querySelectorAll('[data-name] > .t')]
      .filter((t) => before.get(t.parentElement.dataset.name) !== t.textContent)
      .map((t) => [t.parentElement.dataset.name, t.textContent]);
  }, CLASS);
  await probe.close();
  extra['/floor.html'] = floorPage(pickerMarkup, panel, texts);

  // The second slider of the panel, at level 50 on the page.
  const secondSlider = async (page) => `#${await page.$$eval(`#frm${CLASS} fieldset input[type=range]`, (sliders) => sliders[1].id)}`;
  const atFifty = async (page) => {
    await page.select(`#frm${CLASS} select`, '50');
    await new Promise((resolve) => setTimeout(resolve, 400));  // the address follows
    return secondSlider(page);
  };
  const kinds = {
    page: [server.url, atFifty],
    floor: [`${server.url}floor.html`, secondSlider],
    blank: [`${server.url}blank.html`, async () => '#slider'],
  };
  const runs = { page: [], floor: [], blank: [] };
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
    await changeToFrame(page, await atFifty(page));
    await page.tracing.stop();
    await context.close();
  }

  const rows = [
    ['navigation to the picker painted and usable', 'picker'],
    [`${CLASS} button (eight lines) to the end of its frame`, 'click'],
    ['a slider change to the end of its frame', 'slider'],
  ];
  console.log(`Median of ${RUNS} runs each, headless Chromium ${await chromium.browser.version()}:\n`);
  console.log('| measurement | page (ms) | floor page (ms) | blank page (ms) | page / floor | page / blank |');
  console.log('|---|---:|---:|---:|---:|---:|');
  for (const [what, key] of rows) {
    const [page, floor, blank] = ['page', 'floor', 'blank'].map((kind) => median(runs[kind].map((result) => result[key])));
    console.log(`| ${what} | ${page.toFixed(1)} | ${floor.toFixed(1)} | ${blank.toFixed(1)} | ${(page / floor).toFixed(2)} | ${(page / blank).toFixed(2)} |`);
  }
  if (TRACE) console.log(`\nTrace of one run of the page: ${TRACE} (open it in Chromium's performance panel)`);
} finally {
  await chromium.close();
  await server.close();
}
