// SPDX-License-Identifier: GPL-3.0-or-later
// What the web tests share: the built page's location, the wasm core loaded
// under node, a small seeded random number generator, and the checks the
// page tests make in the browser (a narrow screen's sizes, axe-core's rules).

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export function requireEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (run the web tests through CTest or tools/test.sh)`);
  return value;
}

export function pageDir() {
  return resolve(requireEnv('SKILLCALC_WEB_PAGE'));
}

// The page's module, given the wasm bytes directly: its loader would fetch
// them by URL, as in a browser.
export async function loadCore() {
  const dir = pageDir();
  const { default: createSkillcalc } = await import(pathToFileURL(join(dir, 'skillcalc.js')).href);
  return createSkillcalc({ wasmBinary: readFileSync(join(dir, 'skillcalc.wasm')) });
}

// The catalogue with every class's window values in place of its name.
export function fullCatalogue(core) {
  const catalogue = JSON.parse(core.catalogue());
  return { ...catalogue, classes: catalogue.classes.map((name) => JSON.parse(core.classWindow(name))) };
}

// Deterministic numbers in [0, 1) from a 32-bit seed.
export function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Every rendered text with its font size, the size of each control, and the
// page's sideways overflow, measured from the page as shown. `pick` runs in
// the page and returns the controls to measure as [element, name] pairs;
// those not shown are passed over.
export async function measured(page, pick) {
  const picked = await page.evaluateHandle(pick);
  try {
    return await page.evaluate((pairs) => {
      const visible = (element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
      };
      const texts = [];
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const holder = node.parentElement;
        if (!node.textContent.trim() || !visible(holder) || holder.closest('dialog:not([open]), [hidden], .preview')) continue;
        texts.push([node.textContent.trim(), parseFloat(getComputedStyle(holder).fontSize)]);
      }
      const controls = pairs
        .filter(([control]) => visible(control) && !control.closest('[hidden]'))
        .map(([control, name]) => {
          const box = control.getBoundingClientRect();
          return [name, Math.round(box.width), Math.round(box.height)];
        });
      return { texts, controls, overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth };
    }, picked);
  } finally {
    await picked.dispose();
  }
}

// The narrow layout's promises: no text below 12 CSS px, no control that
// `pick` finds below 24 x 24, no sideways scrolling. `what`, where given,
// opens each message.
export async function assertFitsNarrow(page, pick, what) {
  const { texts, controls, overflow } = await measured(page, pick);
  const about = what ? `${what}: ` : '';
  assert.deepEqual(texts.filter(([, size]) => size < 12), [], `${about}texts below 12 CSS px`);
  assert.deepEqual(controls.filter(([, width, height]) => width < 24 || height < 24), [], `${about}targets below 24 x 24 CSS px`);
  assert.equal(overflow, 0, `${about}no sideways scrolling`);
}

// The page as a reader who asked for more contrast sees it.
export async function askMoreContrast(page) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-contrast', value: 'more' }] });
}

let axeSource;

// axe-core's rules over the page as shown: nothing but colour contrast on
// the colours the windows prescribe; when `strict`, nothing at all. The
// checker is read from beside the tests the first time it is needed.
export async function assertAxeClean(page, what, strict) {
  axeSource ??= readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((violation) => ({
      id: violation.id,
      nodes: violation.nodes.map((node) => node.target.join(' ')),
      prescribed: violation.nodes.every((node) => document.querySelector(node.target.join(' '))?.matches('.coloured, .coloured *, .warning, .warning *')),
    }));
  });
  assert.deepEqual(found.filter((violation) => strict || !(violation.id === 'color-contrast' && violation.prescribed)), [], what);
}
