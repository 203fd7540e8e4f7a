// Navigation to the game's first menu frame in headless Chromium (software WebGL 2, a
// 390 x 844 phone), from the page's own stamp (window.corridors.readyTime). Each run takes
// a fresh profile: "cold" is the first visit over the network, "warm" a second navigation
// once the service worker holds the shell.
//
//   node bench/web_load.mjs SITE_DIR RUNS      prints "cold MS", "cold_complete MS", "warm MS"
//                                              and "warm_complete MS" lines
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// playwright-core lives with the browser tests (scripts/test_web.sh installs it).
const { chromium } = createRequire(path.join(here, '../tests/web/package.json'))('playwright-core');

const site = path.resolve(process.argv[2] || path.join(here, '../build/web'));
const runs = Math.max(1, Number(process.argv[3]) || 3);
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

const server = http.createServer((req, res) => {
  const p = new URL(req.url, 'http://localhost').pathname;
  const file = path.join(site, p.endsWith('/') ? p + 'index.html' : p);
  if (!file.startsWith(site + path.sep)) return res.writeHead(404).end();
  fs.readFile(file, (err, data) => {
    if (err) res.writeHead(404).end();
    else res.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-cache' }).end(data);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

// The first menu frame, and the first complete one (window.corridors.completeTime: the
// last frame drawn before the first still one, the fades ended; null if none came in 20 s).
async function firstFrame(page) {
  await page.goto(url);
  await page.waitForFunction(() => window.corridors && window.corridors.ready, null, { timeout: 120000 });
  const first = await page.evaluate(() => window.corridors.readyTime);
  const complete = await page
    .waitForFunction(() => window.corridors.completeTime, null, { timeout: 20000 })
    .then(() => page.evaluate(() => window.corridors.completeTime), () => null);
  return { first, complete };
}
const show = (kind, t) => {
  console.log(`${kind} ${t.first.toFixed(1)}`);
  if (t.complete !== null) console.log(`${kind}_complete ${t.complete.toFixed(1)}`);
};

try {
  for (let i = 0; i < runs; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corridors-bench-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      chromiumSandbox: process.getuid?.() !== 0,
      args: ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    try {
      const page = context.pages()[0] || (await context.newPage());
      show('cold', await firstFrame(page));
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
      show('warm', await firstFrame(page));
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}
