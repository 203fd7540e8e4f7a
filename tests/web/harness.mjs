// What the browser tests share: the folders of a run, a static server for the built page,
// Chromium as a phone, steps with their counting and closing line, and the page's state
// hook, buttons and fingers. A test file then holds its checks.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { EAST, NORTH, SOUTH, WEST } from './maze_walk.mjs';
import { decodePng } from './png.mjs';

// ------------------------------------------------------------------ the run's folders
export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// node TEST.mjs [SITE_DIR [OUT_DIR]]   (default: build/web, build/web/test-output)
export const siteDir = path.resolve(process.argv[2] || path.join(repo, 'build/web'));
export const outDir = path.resolve(process.argv[3] || path.join(siteDir, 'test-output'));

// Stops with a clear message when the build has not made `files`; makes the output folder.
export function requireBuilt(files) {
  for (const f of files)
    if (!fs.existsSync(path.join(siteDir, f))) throw new Error(`${path.join(siteDir, f)} is missing: build the web preset first`);
  fs.mkdirSync(outDir, { recursive: true });
}

// ------------------------------------------------------------------ a static server
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Files of `root` ('/' is index.html) plus `site.routes` (path with query -> { type, body,
// optional delayMs before the answer }), never cached by the browser; FILE.br or FILE.gz is
// sent in FILE's place where the browser takes it. Every request's path is kept in
// `site.requests`; while `site.down` is set every connection is cut, as if the phone had
// lost its network.
export async function serve(root) {
  const site = { routes: {}, requests: [], down: false, origin: '', close: () => server.close() };
  const server = http.createServer((req, res) => {
    if (site.down) {
      req.socket.destroy();
      return;
    }
    site.requests.push(req.url);
    const route = site.routes[req.url];
    if (route && req.method === 'GET') {
      const send = () => res.writeHead(200, { 'content-type': route.type, 'cache-control': 'no-store' }).end(route.body);
      if (route.delayMs) setTimeout(send, route.delayMs);  // a slow network
      else send();
      return;
    }
    let file = '';
    try {
      const p = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      file = path.join(root, p.endsWith('/') ? p + 'index.html' : p);
    } catch {
      file = '';
    }
    if (!file.startsWith(root + path.sep) || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404).end();
      return;
    }
    // As scripts/serve_web.py: FILE.br or FILE.gz where the build made one and the browser takes it.
    const accepts = String(req.headers['accept-encoding'] || '');
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([name, suffix]) => new RegExp(`\\b${name}\\b`).test(accepts) && fs.existsSync(file + suffix));
    fs.readFile(encoding ? file + encoding[1] : file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' };
      if (encoding) Object.assign(headers, { 'content-encoding': encoding[0], vary: 'Accept-Encoding' });
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.origin = `http://127.0.0.1:${server.address().port}`;
  return site;
}

// A GET from node, past the browser: { status, type, body }.
export function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// The promotion feed the page asks for, and the page's address that points it there
// (settings as query parameters, like the desktop's --set).
export const FEED_PATH = '/promo/feed?GAME=corridors&PLATFORM=ANDROID';
export const pageWithFeed = (origin) =>
  `${origin}/index.html?set=${encodeURIComponent(`promo.link=${origin}/promo/feed?GAME=corridors&PLATFORM=`)}`;

// Routes for a feed of one entry per picture ({ alpha: PNG, ... } gives "Alpha", linking
// to /games/alpha, its picture at /promo/alpha.png).
export function promoRoutes(origin, pictures) {
  const names = Object.keys(pictures);
  const text = names.map((n) => `${n[0].toUpperCase()}${n.slice(1)}|${origin}/games/${n}|${origin}/promo/${n}.png`).join('\n');
  const routes = { [FEED_PATH]: { type: 'text/plain', body: text } };
  for (const n of names) routes[`/promo/${n}.png`] = { type: 'image/png', body: pictures[n] };
  return routes;
}

// ------------------------------------------------------------------ Chromium as a phone
export const PHONE = { width: 390, height: 844, scale: 3 };

// A fresh profile in Debian's Chromium (software WebGL 2), a 390 x 844 touch screen at 3x.
// Opened addresses are recorded in window.__opened instead of opening tabs. Page errors and
// console errors (and, with `requestFailures`, failed requests) collect in `errors`.
export async function openPhone({ requestFailures = true } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corridors-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium',
      headless: true,
      // Playwright adds --no-sandbox unless asked for the sandbox; root cannot have it.
      chromiumSandbox: process.getuid?.() !== 0,
      args: [
        '--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
        // Nothing but this machine: every other host name fails to resolve.
        '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
      ],
      viewport: { width: PHONE.width, height: PHONE.height },
      deviceScaleFactor: PHONE.scale,
      isMobile: true,
      hasTouch: true,
    });
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  try {
    await context.addInitScript(() => {
      window.__opened = [];
      window.open = (...args) => {
        window.__opened.push(args);
        return null;
      };
    });
    const errors = [];
    const page = context.pages()[0] || (await context.newPage());
    page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(`console: ${m.text()}`);
      if (process.env.CORRIDORS_WEB_VERBOSE) console.log(`  [${m.type()}] ${m.text()}`);
    });
    // A request the page dropped by going elsewhere (a new address while the icon loads) is
    // no failure of the game's.
    if (requestFailures)
      page.on('requestfailed', (r) => {
        if ((r.failure() || {}).errorText !== 'net::ERR_ABORTED') errors.push(`request failed: ${r.url()}`);
      });
    const cdp = await context.newCDPSession(page);
    return { context, page, cdp, errors, close };
  } catch (e) {
    await close();
    throw e;
  }
}

// ------------------------------------------------------------------ steps
let passed = 0, failed = 0, blocked = false;

// One counted step; after a failed one the rest are counted as failed without running,
// since each builds on those before, until `unblock()`.
export async function step(name, fn) {
  if (blocked) {
    failed++;
    console.log(`not ok - ${name}: not run, an earlier step failed`);
    return;
  }
  const t0 = Date.now();
  try {
    await fn();
    passed++;
    console.log(`ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    blocked = true;
    console.log(`not ok - ${name}: ${e.message}`);
  }
}

// The steps after this run whatever happened before (a step of its own, or a final check).
export function unblock() {
  blocked = false;
}

export function expect(cond, message) {
  if (!cond) throw new Error(message);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs `main` (which runs the steps) and closes with "LABEL: N passed, N failed", the
// process's exit status telling the same. A hung browser must not hold the run: after
// `minutes` it gives up. `what` names the test in its own failure lines.
export async function runTest({ label, what, minutes }, main) {
  setTimeout(() => {
    console.log(`not ok - ${what} took over ${minutes} minutes`);
    console.log(`${label}: ${passed} passed, ${failed + 1} failed`);
    process.exit(1);
  }, minutes * 60 * 1000).unref();
  try {
    await main();
  } catch (e) {
    failed++;
    console.log(`not ok - ${what} could not run: ${e.message}`);
  }
  console.log(`${label}: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

// ------------------------------------------------------------------ the page
export const state = (page) => page.evaluate(() => window.corridors && window.corridors.state());

export const waitReady = (page) => page.waitForFunction(() => window.corridors && window.corridors.ready, null, { timeout: 60000 });

// Polls the game's state until `pred` holds; the error names `what` and the last state.
export async function waitState(page, pred, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let s = null;
  while (Date.now() < end) {
    s = await state(page);
    if (s && pred(s)) return s;
    await sleep(100);
  }
  const brief = s ? { scene: s.scene, panels: s.panels, player: s.player, buttons: Object.keys(s.buttons || {}) } : s;
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(brief)}`);
}

export const sameCell = (a, b) => a && b && a[0] === b[0] && a[1] === b[1];
// Placed (a new player may report canMove for a frame before it has a cell), free to move,
// standing.
export const idle = (s) => s.player && s.player.cell && s.player.canMove && !s.player.running;

export async function canvasBox(page) {
  const box = await page.locator('#canvas').boundingBox();
  expect(box, 'no canvas on the page');
  return box;
}

// The page's screen as `name` in the output folder; returns it decoded.
export async function screenshot(page, name) {
  return decodePng(await page.screenshot({ path: path.join(outDir, name) }));
}

// A real touch tap (touchstart + touchend) at the centre of a shown button.
export async function tapButton(page, name) {
  const s = await state(page);
  const r = s.buttons[name];
  expect(r, `button ${name} is not shown (shown: ${Object.keys(s.buttons).join(', ')})`);
  const box = await canvasBox(page);
  await page.touchscreen.tap(box.x + r[0] + r[2] / 2, box.y + r[1] + r[3] / 2);
}

// On a first visit the consent form comes over the menu once the consent status is known;
// declining keeps adverts off and is remembered.
export async function passConsent(page) {
  const settled = (t) => t.buttons.ButtonEasy && (t.buttons.ConsentDecline || !t.ads || t.ads.enabled === false ||
    t.ads.consent === 'obtained' || t.ads.consent === 'not_required');
  const s = await waitState(page, settled, 'the menu, with or without the consent form');
  if (process.env.CORRIDORS_WEB_VERBOSE) console.log(`  consent ${JSON.stringify(s.ads)} ${Object.keys(s.buttons)}`);
  if (!s.buttons.ConsentDecline) return;
  await tapButton(page, 'ConsentDecline');
  await waitState(page, (t) => !t.buttons.ConsentDecline && t.buttons.ButtonEasy, 'the consent form to close');
}

// From the menu's difficulty panel: taps `modeButton`, then `Level N`, and waits until the
// character can move in the play scene.
export async function openLevel(page, modeButton, level) {
  await waitState(page, (t) => t.scene === 'Menu' && t.buttons[modeButton], `the ${modeButton} button`);
  await tapButton(page, modeButton);
  await waitState(page, (t) => t.panels.level && t.buttons[`Level ${level}`], `the level panel with Level ${level}`);
  await tapButton(page, `Level ${level}`);
  return waitState(page, (t) => t.scene === 'Scene' && idle(t), 'the play scene, ready to move', 40000);
}

// ------------------------------------------------------------------ fingers and keys
export const ARROWS = ['ArrowUp', 'ArrowRight', 'ArrowDown', 'ArrowLeft'];  // by direction

// CDP touch events: one finger from `from` to `to`, in page CSS pixels. Each event is
// acknowledged by the page before the next goes, so frames pass between them.
export async function swipe(cdp, from, to, moves = 1) {
  const at = (t) => ({ x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t, id: 1 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0)] });
  for (let i = 1; i <= moves; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(i / moves)] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Two fingers on a horizontal line through `centre`, `d1` apart, moving to `d2` apart.
export async function pinch(cdp, centre, d1, d2, moves = 8) {
  const points = (d) => [
    { x: centre[0] - d / 2, y: centre[1], id: 1 },
    { x: centre[0] + d / 2, y: centre[1], id: 2 },
  ];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(d1) });
  for (let i = 1; i <= moves; ++i) {
    await sleep(30);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(d1 + ((d2 - d1) * i) / moves) });
  }
  await sleep(30);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A spot for gestures: the middle of the canvas, moved off any shown button.
export function gestureCentre(s, box) {
  const inside = ([x, y]) => Object.values(s.buttons).some((r) => x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3]);
  let p = [box.width / 2, box.height / 2];
  for (let dy = 0; inside(p) && dy < box.height / 3; dy += 20) p = [box.width / 2, box.height / 2 - dy];
  return [box.x + p[0], box.y + p[1]];
}

const SWIPE = 120;  // CSS pixels, well past the swipe threshold
const SWIPE_VECTOR = { [NORTH]: [0, -SWIPE], [EAST]: [SWIPE, 0], [SOUTH]: [0, SWIPE], [WEST]: [-SWIPE, 0] };

export async function swipeToward(page, cdp, s, dir) {
  const c = gestureCentre(s, await canvasBox(page));
  const v = SWIPE_VECTOR[dir];
  await swipe(cdp, [c[0] - v[0] / 2, c[1] - v[1] / 2], [c[0] + v[0] / 2, c[1] + v[1] / 2]);
}

// Swipes one slide in `dir` and waits until the character has arrived somewhere else.
export async function swipeMove(page, cdp, dir) {
  const before = await waitState(page, idle, 'the character to stand still');
  await swipeToward(page, cdp, before, dir);
  return waitState(page, (s) => idle(s) && !sameCell(s.player.cell, before.player.cell),
                   `a slide ${['north', 'east', 'south', 'west'][dir]} from ${before.player.cell}`);
}

// Follows a plan of slides, swiping the next one while the character still walks the
// current one (the game keeps one swipe for when the walk ends), as a quick player does.
export async function walkPlan(page, cdp, plan, timeoutMs) {
  const cells = [plan[0].from, ...plan.map((p) => p.to)];
  const end = Date.now() + timeoutMs;
  let sent = -1, sentAt = 0, s = null;
  while (Date.now() < end) {
    s = await state(page);
    if (s.panels.win) return s;
    const at = cells.findIndex((c) => sameCell(c, s.player.cell));
    expect(at >= 0, `the character left the planned way at ${s.player.cell}`);
    if (at === plan.length) return s;
    if (!s.player.running) {
      // Standing at the start of slide `at`; a swipe may have been lost (resend after 3 s).
      if (sent < at || (sent === at && Date.now() - sentAt > 3000)) {
        await swipeToward(page, cdp, s, plan[at].dir);
        sent = at;
        sentAt = Date.now();
      }
    } else if (sent < at + 1 && at + 1 < plan.length) {
      await swipeToward(page, cdp, s, plan[at + 1].dir);  // walking slide `at`: queue the next
      sent = at + 1;
      sentAt = Date.now();
    }
    await sleep(40);
  }
  throw new Error(`timed out on the way out at ${s && s.player.cell}`);
}
