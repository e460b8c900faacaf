// SPDX-License-Identifier: GPL-3.0-or-later
// The whole page, as a browser downloads it, stays small: every file of the
// built page folder, gzip-compressed one by one, adds up to under 120 kB.
// The licence texts behind About (LICENSE, NOTICES.txt: about 20 kB) are
// not counted: they are the texts the page must carry, not code or looks,
// and no part of the page waits for them.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { pageDir } from './support.js';

const LIMIT = 120_000;

test('the page is under 120 kB gzip-compressed', (t) => {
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
