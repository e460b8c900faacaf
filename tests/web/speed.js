// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the page is, measured in headless Chromium beside a blank page in
// the same run: the time from navigation to the picker shown (its buttons
// enabled, the core loaded), and from a class button's click to its panel
// laid out and to the frame after the click. The blank page has one module script and
// one button that shows a div, so the ratios say what the page costs over
// the least a page can cost. This measures; it asserts nothing.
//
// node tests/web/speed.js [RUNS]   with SKILLCALC_WEB_PAGE set (tools/web-speed.sh)

import { launch } from './browser.js';
import { serve } from './server.js';
import { pageDir } from './support.js';

const RUNS = Number(process.argv[2] ?? 25);
const PAUSE_BEFORE_CLICK = 300;  // ms between the picker shown and the first click

const BLANK = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title>
<script type="module">
document.getElementById('cmdBard').addEventListener('click', () => { document.getElementById('panel').hidden = false; });
performance.mark('picker-shown');
</script></head><body><button id="cmdBard">Bard</button><div id="panel" hidden>panel</div></body></html>`;

// Milliseconds from the click to its panel laid out (the click's handlers
// run and style and layout forced at once), and to the next frame drawn.
async function clickToPanel(page, selector) {
  return page.evaluate((target) => new Promise((resolve) => {
    const start = performance.now();
    document.querySelector(target).click();
    void document.body.offsetHeight;
    const laidOut = performance.now() - start;
    requestAnimationFrame(() => setTimeout(() => resolve({ laidOut, frame: performance.now() - start }), 0));
  }), selector);
}

async function measure(browser, url, classes) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('picker-shown').length > 0);
  const result = { picker: await page.evaluate(() => performance.getEntriesByName('picker-shown')[0].startTime) };
  // A click comes no sooner than a person can move to a button.
  await new Promise((resolve) => setTimeout(resolve, PAUSE_BEFORE_CLICK));
  for (const name of classes) {
    const { laidOut, frame } = await clickToPanel(page, `#cmd${name}`);
    result[`${name} laid out`] = laidOut;
    result[`${name} frame`] = frame;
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
const server = await serve(pageDir(), { '/blank.html': BLANK });
try {
  const runs = { page: [], blank: [] };
  // Warm the browser once on each, then alternate so both see the same machine.
  await measure(chromium.browser, server.url, ['Bard']);
  await measure(chromium.browser, `${server.url}blank.html`, ['Bard']);
  for (let i = 0; i < RUNS; ++i) {
    runs.page.push(await measure(chromium.browser, server.url, ['Bard', 'Nightshade']));
    runs.blank.push(await measure(chromium.browser, `${server.url}blank.html`, ['Bard']));
  }
  const rows = [
    ['navigation to the picker shown', 'picker', 'picker'],
    ['Bard button to its panel laid out (first time)', 'Bard laid out', 'Bard laid out'],
    ['Bard button to the next frame drawn', 'Bard frame', 'Bard frame'],
    ['Nightshade button to its panel laid out (first time)', 'Nightshade laid out', 'Bard laid out'],
    ['Nightshade button to the next frame drawn', 'Nightshade frame', 'Bard frame'],
  ];
  console.log(`Median of ${RUNS} runs each, headless Chromium ${await chromium.browser.version()}:\n`);
  console.log('| measurement | page (ms) | blank page (ms) | ratio |');
  console.log('|---|---:|---:|---:|');
  for (const [what, pageKey, blankKey] of rows) {
    const pageTime = median(runs.page.map((run) => run[pageKey]));
    const blankTime = median(runs.blank.map((run) => run[blankKey]));
    console.log(`| ${what} | ${pageTime.toFixed(1)} | ${blankTime.toFixed(1)} | ${(pageTime / blankTime).toFixed(2)} |`);
  }
} finally {
  await chromium.close();
  await server.close();
}
