// SPDX-License-Identifier: GPL-3.0-or-later
// The page, as a browser downloads it before it works, stays small: every
// file of the built page folder, gzip-compressed one by one, adds up to
// under 160 kB. The licence texts behind About (LICENSE and NOTICES.txt,
// about 20 kB) are left out of the sum: nothing on the page waits for
// them; they are fetched only when About is followed, or by the service
// worker in the background, after the page has started, to keep them for
// a visit without network.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { pageDir } from './support.js';

const LIMIT = 160_000;

test('the page is under 160 kB gzip-compressed', (t) => {
  const dir = pageDir();
  const texts = ['LICENSE', 'NOTICES.txt'];
  for (const text of texts) assert.ok(readdirSync(dir).includes(text), `${text} is missing from ${dir}`);
  const sizes = readdirSync(dir).filter((name) => !texts.includes(name)).map((name) => [name, gzipSync(readFileSync(join(dir, name)), { level: 9 }).length]);
  for (const kind of ['index.html', 'skillcalc.js', 'skillcalc.wasm', 'main.js']) {
    assert.ok(sizes.some(([name]) => name === kind), `${kind} is missing from ${dir}`);
  }
  const total = sizes.reduce((sum, [, size]) => sum + size, 0);
  t.diagnostic(sizes.map(([name, size]) => `${name} ${size}`).join(', ') + `; total ${total} bytes`);
  assert.ok(total < LIMIT, `${total} bytes gzip-compressed`);
});
