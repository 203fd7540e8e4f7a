// The page as an installed app, in Debian's Chromium as a 390 x 844 phone: the web app
// manifest and its icons, the service worker taking charge, level 1 played with the network
// cut, and a rebuilt page announced by the "Updated" notice and loaded when it is tapped.
// The page is served from a copy of the build, so the rebuild can change it.
//
//   node installed_app_test.mjs [SITE_DIR [OUT_DIR]]   (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "offline: N passed, N failed"; exits 1 on failure.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {
  ARROWS, FEED_PATH, PHONE, expect, get, idle, openLevel, openPhone, outDir, pageWithFeed, passConsent, promoRoutes,
  repo, requireBuilt, runTest, sameCell, screenshot, serve, siteDir, sleep, state, step, unblock, waitReady, waitState,
} from './harness.mjs';
import { parseLevel, planSlides } from './maze_walk.mjs';
import { colourDistance, decodePng } from './png.mjs';

const NOTICE = 'Updated — tap to reload';

// ------------------------------------------------------------------ the site
// The service worker's cache name and file list, as the build wrote them.
function workerShell(site) {
  const text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  const name = /const CACHE = '([^']+)';/.exec(text);
  const shell = /const SHELL = (\[[^\]]*\]);/.exec(text);
  if (!name || !shell) throw new Error('sw.js has no cache name or file list: was it made by the build?');
  return { name: name[1], files: JSON.parse(shell[1]) };
}

// The shell the worker caches plus the worker itself, copied from the build.
function copySite(from, to) {
  const { files } = workerShell(from);
  for (const f of [...files, 'sw.js']) {
    fs.mkdirSync(path.dirname(path.join(to, f)), { recursive: true });
    fs.copyFileSync(path.join(from, f), path.join(to, f));
  }
}

// What a new build of the page does: some content changes, and the build writes sw.js again.
function rebuild(site) {
  const { files } = workerShell(site);
  const index = path.join(site, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>', '<!-- build 2 -->\n</body>'));
  execFileSync('cmake', [`-DDIR=${site}`, `-DTEMPLATE=${path.join(repo, 'web/sw.js')}`, `-DFILES=${files.join(',')}`,
    '-P', path.join(repo, 'cmake/web_shell.cmake')], { stdio: 'inherit' });
}

// What the page's caches hold: { name: [paths] }.
const cacheContents = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const keys = await (await caches.open(name)).keys();
    out[name] = keys.map((r) => new URL(r.url).pathname + new URL(r.url).search);
  }
  return out;
});

// ------------------------------------------------------------------ the game
// Level 1 of Easy from the menu, then `count` slides of its way out by arrow keys, each
// checked against the maze. (The whole way is long; the phone test walks all of it.)
async function playLevel1(page, count) {
  let s = await openLevel(page, 'ButtonEasy', 1);
  const level = parseLevel(await page.evaluate(() => window.corridors.level(0, 1)));
  const plan = planSlides(level, s.player.cell).slice(0, count);
  for (const slide of plan) {
    await page.keyboard.press(ARROWS[slide.dir]);
    s = await waitState(page, (t) => idle(t) && !sameCell(t.player.cell, slide.from), `a slide from ${slide.from}`);
    expect(sameCell(s.player.cell, slide.to), `slid from ${slide.from} to ${s.player.cell}, not to ${slide.to}`);
  }
  return s;
}

// ------------------------------------------------------------------ the icons
function checkIcon(png, icon) {
  const img = decodePng(png);
  const [w, h] = icon.sizes.split('x').map(Number);
  expect(img.width === w && img.height === h, `${icon.src} is ${img.width}x${img.height}, not ${icon.sizes}`);
  const px = (x, y) => img.rgba.slice((y * img.width + x) * 4, (y * img.width + x) * 4 + 4);
  const corners = [px(0, 0), px(w - 1, 0), px(0, h - 1), px(w - 1, h - 1)];
  if (icon.purpose === 'maskable') {
    expect(corners.every((p) => p[3] === 255), `${icon.src} is not opaque to its corners`);
    // A launcher may crop to the circle of 0.4 of the size: outside it only the tile shows.
    const sky = (y) => [0x1e + ((0x3a - 0x1e) * y) / h, 0x21 + ((0x3f - 0x21) * y) / h, 0x40 + ((0x7a - 0x40) * y) / h];
    let off = 0;
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x)
        if (Math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2) > 0.4 * w && colourDistance(px(x, y), sky(y + 0.5)) > 24) ++off;
    expect(off === 0, `${icon.src}: ${off} pixels of the emblem lie outside the safe circle`);
  } else {
    expect(corners.every((p) => p[3] === 0), `${icon.src} has no clear corners`);
  }
  const centre = px(w >> 1, h >> 1);
  expect(centre[3] === 255, `${icon.src} is not opaque in the middle`);
  // The emblem's white walls and orange way out, not an empty tile.
  let white = 0, orange = 0;
  for (let i = 0; i < img.rgba.length; i += 4) {
    const p = img.rgba.slice(i, i + 4);
    if (colourDistance(p, [255, 255, 255]) < 40) ++white;
    if (colourDistance(p, [255, 138, 61]) < 40) ++orange;
  }
  expect(white > w * h * 0.03 && orange > w * h * 0.01, `${icon.src} does not show the emblem (${white} white, ${orange} orange pixels)`);
}

// ------------------------------------------------------------------ the run
async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm', 'sw.js', 'manifest.webmanifest']);
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'corridors-site-'));
  let site, phone;
  try {
    copySite(siteDir, copy);
    site = await serve(copy);
    const { origin } = site;
    Object.assign(site.routes, promoRoutes(origin, { alpha: fs.readFileSync(path.join(copy, 'icons/icon-192.png')) }));
    // The network is cut on purpose below: its failed requests are no fault of the page.
    phone = await openPhone({ requestFailures: false });
    const { context, page, cdp, errors } = phone;
    const first = workerShell(copy);
    let manifest = null;

    await step('the manifest is served and parsed, with its icons', async () => {
      await page.goto(pageWithFeed(origin));
      await waitReady(page);
      const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
      const served = await get(href);
      expect(served.status === 200, `${href} answers ${served.status}`);
      manifest = JSON.parse(served.body.toString('utf8'));
      const parsed = await cdp.send('Page.getAppManifest');
      expect(parsed.url === href, `Chromium found the manifest at ${parsed.url}, not ${href}`);
      expect(parsed.errors.length === 0, `Chromium's manifest errors: ${JSON.stringify(parsed.errors)}`);
      const want = {
        name: 'Corridors', short_name: 'Corridors', start_url: './', scope: './', orientation: 'portrait',
        theme_color: '#1E2140', background_color: '#1E2140',
      };
      for (const [k, v] of Object.entries(want)) expect(manifest[k] === v, `manifest ${k} is ${JSON.stringify(manifest[k])}`);
      expect(['fullscreen', 'standalone'].includes(manifest.display), `manifest display is ${manifest.display}`);
      expect(manifest.description && manifest.description.length > 20, 'the manifest has no description');
      for (const size of ['192x192', '512x512'])
        for (const purpose of ['any', 'maskable'])
          expect(manifest.icons.some((i) => i.sizes === size && i.purpose === purpose), `no ${purpose} icon of ${size}`);
      for (const icon of manifest.icons) {
        const r = await get(new URL(icon.src, href).href);
        expect(r.status === 200 && r.type === 'image/png', `${icon.src} answers ${r.status} ${r.type}`);
        checkIcon(r.body, icon);
        fs.writeFileSync(path.join(outDir, `manifest-${path.basename(icon.src)}`), r.body);
      }
      const installability = await cdp.send('Page.getInstallabilityErrors');
      const blocking = installability.installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
      expect(blocking.length === 0, `not installable: ${JSON.stringify(blocking)}`);
      for (const sel of ['link[rel=icon]', 'link[rel=apple-touch-icon]']) {
        const url = await page.evaluate((s) => document.querySelector(s).href, sel);
        const r = await get(url);
        expect(r.status === 200 && decodePng(r.body).width > 0, `${sel} (${url}) answers ${r.status}`);
      }
    });

    await step('the service worker registers and controls the page; the feed is never cached', async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
      // A visit under the worker from its first request: the feed and its picture pass through it.
      site.requests.length = 0;
      await page.reload();
      await waitReady(page);
      await passConsent(page);
      await waitState(page, (t) => t.promo.loaded && t.promo.entries.length === 1 && t.promo.entries[0].loaded,
                      'the promotion entry and its picture', 20000);
      const sw = await page.evaluate(() => navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL);
      expect(sw === `${origin}/sw.js`, `the page is controlled by ${sw}`);
      expect(!site.requests.some((r) => /^\/(index\.html|corridors\.|style\.css)/.test(r)),
             `the shell came from the network under the worker: ${site.requests.join(' ')}`);
      expect(site.requests.includes(FEED_PATH) && site.requests.includes('/promo/alpha.png'),
             `the feed or its picture did not come from the network: ${site.requests.join(' ')}`);
      const caches = await cacheContents(page);
      expect(Object.keys(caches).join() === first.name, `caches ${Object.keys(caches)}, not ${first.name}`);
      const held = caches[first.name].slice().sort().join(' ');
      const shell = first.files.map((f) => `/${f}`).sort().join(' ');
      expect(held === shell, `the cache holds ${held}, not the shell ${shell}`);
      expect(/^corridors-[0-9a-f]{16}$/.test(first.name), `cache name ${first.name}`);
    });

    const startUrl = () => new URL(manifest.start_url, `${origin}/manifest.webmanifest`).href;
    await step('with the network cut, the app starts from its start address and level 1 plays (offline-*.png)', async () => {
      await context.setOffline(true);
      site.down = true;
      await page.goto(startUrl());
      await waitReady(page);
      await passConsent(page);
      await sleep(600);
      await screenshot(page, 'offline-menu.png');
      const s = await playLevel1(page, 6);
      // Level 1 showed its guide once: that is stored at once, in the page's own storage.
      expect(s.store.IS__GUIDE === 0, `IS__GUIDE is ${s.store.IS__GUIDE}`);
      const kept = await page.evaluate(() => localStorage.getItem('corridors/settings/IS__GUIDE'));
      expect(kept === '0', `localStorage holds IS__GUIDE ${kept}`);
      await screenshot(page, 'offline-play.png');
    });

    await step('still offline, the app starts again with what was stored', async () => {
      await page.goto(startUrl());
      await waitReady(page);
      const s = await waitState(page, (t) => t.scene === 'Menu', 'the menu');
      expect(s.store.IS__GUIDE === 0, `IS__GUIDE is ${s.store.IS__GUIDE} after the restart`);
      await playLevel1(page, 1);
    });

    await step('a rebuilt page is announced, not loaded under the player (update-notice.png)', async () => {
      await context.setOffline(false);
      site.down = false;
      rebuild(copy);
      const second = workerShell(copy);
      expect(second.name !== first.name, `the rebuild kept the cache name ${first.name}`);
      await page.evaluate(() => {
        window.__sameDocument = true;
        // The page looks for a new build whenever it comes back to the front.
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const notice = page.locator('#update');
      await notice.waitFor({ state: 'visible', timeout: 30000 });
      const text = (await notice.textContent()).trim();
      expect(text === NOTICE, `the notice says "${text}"`);
      await sleep(1500);
      const still = await page.evaluate(() => window.__sameDocument === true);
      expect(still, 'the page reloaded by itself');
      const s = await state(page);
      expect(s.scene === 'Scene' && s.player, `the game moved on by itself: ${s.scene}`);
      await screenshot(page, 'update-notice.png');
      // Small, and clear of the buttons along the top of the play screen.
      const box = await notice.boundingBox();
      expect(box.height < 50 && box.width < PHONE.width * 0.8, `the notice covers ${JSON.stringify(box)}`);
      const covered = Object.entries(s.buttons).filter(([, r]) =>
        r[0] < box.x + box.width && box.x < r[0] + r[2] && r[1] < box.y + box.height && box.y < r[1] + r[3]);
      expect(covered.length === 0, `the notice covers ${covered.map(([n]) => n).join(', ')}`);
    });

    await step('tapping the notice loads the new build; the old cache goes, progress stays', async () => {
      const second = workerShell(copy);
      await page.locator('#update').tap();
      await page.waitForFunction(() => !window.__sameDocument && window.corridors && window.corridors.ready, null, { timeout: 60000 });
      const html = await page.evaluate(() => document.documentElement.outerHTML);
      expect(html.includes('<!-- build 2 -->'), 'the page is still the old build');
      await page.waitForFunction(async (name) => (await caches.keys()).join() === name, second.name, { timeout: 20000 })
        .catch(async () => { throw new Error(`caches ${Object.keys(await cacheContents(page))}, not ${second.name}`); });
      expect(await page.locator('#update').isHidden(), 'the notice is still shown after the update');
      const s = await state(page);
      expect(s.store.IS__GUIDE === 0, `IS__GUIDE is ${s.store.IS__GUIDE} after the update`);
    });

    unblock();
    await step('the page reported no errors', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
  } finally {
    if (phone) await phone.close();
    if (site) site.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  console.log(`screenshots in ${outDir}`);
}

await runTest({ label: 'offline', what: 'the installed-app test', minutes: 10 }, main);
