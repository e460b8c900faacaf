// SPDX-License-Identifier: GPL-3.0-or-later
// A static file server on 127.0.0.1 for the page tests and the speed script:
// the built page folder, with the types a browser needs for modules and wasm.

import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on a free port; `extra` maps further paths to page texts,
// or to { type, body } where body may be a function asked at each request.
// Under `mounts` (sub-paths such as '/a/'), each mount serves `root` as a
// copy of its own.
export function serve(root, extra = {}, mounts = ['/']) {
  const server = createServer(async (request, response) => {
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path in extra) {
      const entry = typeof extra[path] === 'string' ? { type: TYPES['.html'], body: extra[path] } : extra[path];
      response.writeHead(200, { 'content-type': entry.type, 'cache-control': 'no-store' });
      response.end(typeof entry.body === 'function' ? entry.body() : entry.body);
      return;
    }
    const mount = mounts.find((prefix) => path.startsWith(prefix));
    if (!mount) {
      response.writeHead(404).end();
      return;
    }
    path = `/${path.slice(mount.length)}`;
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream', 'cache-control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}
