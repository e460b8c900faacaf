// SPDX-License-Identifier: GPL-3.0-or-later
// What the web tests share: the built page's location, the wasm core loaded
// under node, and a small seeded random number generator.

import { readFileSync } from 'node:fs';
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
