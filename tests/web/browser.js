// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Debian's Chromium headless for the page tests and the speed script.
// The browser is the one on PATH (or CHROMIUM); the background-networking
// flags keep it from reaching out of a machine with a closed network.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  return null;
}

// A started browser with a fresh profile, and a close() that removes it.
// The driver is loaded here, so that a missing one (tests/web/install.sh
// could not reach the registry) is an error the caller can report.
export async function launch({ width = 1000, height = 700 } = {}) {
  const executablePath = chromiumPath();
  if (!executablePath) throw new Error('no chromium on PATH (tools/install-deps.sh test installs it; CHROMIUM names another)');
  let puppeteer;
  try {
    ({ default: puppeteer } = await import('puppeteer-core'));
  } catch {
    throw new Error('puppeteer-core is not installed beside the tests (tests/web/install.sh DIR installs it)');
  }
  const profile = mkdtempSync(join(tmpdir(), 'skillcalc-chromium-'));
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath, headless: true, args, defaultViewport: { width, height }, timeout: 30000,
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// launch(), or the test file ends as skipped (status 77, which CTest reads
// as a skip) with `reason` and why the browser could not start.
export async function launchOrSkip(size, reason = 'Chromium cannot start here') {
  try {
    return await launch(size);
  } catch (error) {
    console.log(`skipped: ${reason}: ${String(error.message).split('\n')[0]}`);
    process.exit(77);
  }
}
