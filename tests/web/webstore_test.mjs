// What the page keeps and how it starts, in Debian's Chromium as a 390 x 844 phone: one game
// per address across two tabs, a full browser storage, a damaged offline copy, and
// promotion pictures decoded away from the page's frames.
//
//   node webstore_test.mjs [SITE_DIR [OUT_DIR]]   (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "webstore: N passed, N failed"; exits 1 on failure.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  expect, openLevel, openPhone, pageWithFeed, passConsent, promoRoutes, requireBuilt, runTest, screenshot,
  serve, siteDir, sleep, state, step, unblock, waitReady, waitState, walkPlan,
} from './harness.mjs';
import { parseLevel, planSlides } from './maze_walk.mjs';
import { solidPng } from './png.mjs';

const ELSEWHERE = 'Corridors is open in another tab';
const MOVED = 'Corridors moved to another tab';
const FULL = "Your browser's storage is full: progress from now on is not kept";
const REPAIRED = 'The offline copy of the game was damaged: it was loaded again from the network.';
const KEY = (k) => `corridors/settings/${k}`;

const shown = async (page, sel) => page.locator(sel).isVisible();
const text = async (page, sel) => ((await page.locator(sel).textContent()) || '').trim();

// ------------------------------------------------------------------ two tabs
async function twoTabs(site) {
  const phone = await openPhone();
  try {
    const { context, page: a } = phone;
    await step('a second tab on the address says the game is open elsewhere and does not start it (two-tabs.png)', async () => {
      await a.goto(`${site.origin}/index.html`);
      await waitReady(a);
      await passConsent(a);
      const b = await context.newPage();
      await b.goto(`${site.origin}/index.html`);
      await b.locator('#playhere').waitFor({ state: 'visible', timeout: 20000 });
      const said = await text(b, '#message');
      expect(said.startsWith(ELSEWHERE), `the second tab says "${said}"`);
      await sleep(1000);
      expect(!(await b.evaluate(() => window.corridors.ready)), 'the second tab started the game too');
      expect(!(await b.evaluate(() => typeof Module._corridors_state === 'function')), 'the second tab loaded the game');
      await screenshot(b, 'two-tabs.png');
    });

    await step('"Play here" moves the game: the first tab stops and says so, and never writes again', async () => {
      const b = context.pages()[1];
      await b.locator('#playhere').tap();
      await waitReady(b);
      await a.locator('#playhere').waitFor({ state: 'visible', timeout: 20000 });
      const said = await text(a, '#message');
      expect(said.startsWith(MOVED), `the first tab says "${said}"`);
      const f1 = (await state(a)).frame;
      await sleep(800);
      const f2 = (await state(a)).frame;
      expect(f1 === f2, `the first tab still runs frames (${f1} -> ${f2})`);
      // Whatever the stopped tab still holds in memory cannot reach the storage.
      const refused = await a.evaluate(() => {
        try {
          return window.corridorsPage.stopped === true;
        } catch (e) {
          return false;
        }
      });
      expect(refused, 'the stopped tab does not block its writes');
      await screenshot(a, 'two-tabs-moved.png');
    });

    await step('taking the game back re-reads what the other tab stored', async () => {
      const b = context.pages()[1];
      // A win in the second tab, as its store writes it.
      await b.evaluate((k) => { localStorage.setItem(k.level, '2'); localStorage.setItem(k.star, '3'); },
                       { level: KEY('LEVEL_EASY'), star: KEY('LEVEL_EASY1') });
      await a.locator('#playhere').tap();
      await waitReady(a);
      const s = await waitState(a, (t) => t.scene === 'Menu', 'the menu in the first tab');
      expect(s.store.LEVEL_EASY === 2 && s.store.LEVEL_EASY1 === 3,
             `the first tab reads LEVEL_EASY ${s.store.LEVEL_EASY}, LEVEL_EASY1 ${s.store.LEVEL_EASY1}`);
      await b.locator('#playhere').waitFor({ state: 'visible', timeout: 20000 });
      expect((await text(b, '#message')).startsWith(MOVED), 'the second tab did not stop');
    });
  } finally {
    await phone.close();
  }
}

// ------------------------------------------------------------------ a full storage
// Fills the origin's localStorage until not one more character fits.
const fillStorage = (page) => page.evaluate(() => {
  let n = 0;
  for (let size = 1 << 20; size >= 1; size >>= 1) {
    const chunk = 'x'.repeat(size);
    for (;;) {
      try {
        localStorage.setItem(`filler/${n++}`, chunk);
      } catch (e) {
        break;
      }
    }
  }
  return n;
});

const storedProgress = (page) => page.evaluate(() => {
  const out = {};
  for (let i = 0; i < localStorage.length; ++i) {
    const k = localStorage.key(i);
    if (k.startsWith('corridors/settings/')) out[k.slice(19)] = localStorage.getItem(k);
  }
  return out;
});

async function fullStorage(site) {
  const phone = await openPhone();
  const refusals = [];
  try {
    const { page } = phone;
    page.on('console', (m) => { if (m.text().includes('the browser refused to store')) refusals.push(m.text()); });
    let before = null;
    await step('with the storage full, the progress it holds still loads', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await passConsent(page);
      await openLevel(page, 'ButtonEasy', 1);  // stores the guide as seen
      await page.evaluate((seed) => { for (const [k, v] of seed) localStorage.setItem(k, v); }, [
        [KEY('LEVEL_EASY'), '0'], [KEY('LEVEL_EASY0'), '0'], [KEY('LEVEL_NORMAL'), '2'], [KEY('LEVEL_NORMAL0'), '3'],
        [KEY('LEVEL_NORMAL1'), '2'],
      ]);
      const fillers = await fillStorage(page);
      before = await storedProgress(page);
      await page.reload();
      await waitReady(page);
      const s = await waitState(page, (t) => t.scene === 'Menu', 'the menu');
      console.log(`  ${fillers} filler entries; stored progress ${JSON.stringify(before)}`);
      for (const [k, v] of Object.entries(before))
        expect(s.store[k] === Number(v), `${k} reads ${s.store[k]}, stored ${v}`);
    });

    await step('a win on a full storage is stored all or none, and the player is told once (storage-full.png)', async () => {
      let s = await openLevel(page, 'ButtonEasy', 1);
      const level = parseLevel(await page.evaluate(() => window.corridors.level(0, 1)));
      const plan = planSlides(level, s.player.cell);
      await walkPlan(page, phone.cdp, plan, 20000 + plan.length * 4000);
      s = await waitState(page, (t) => t.panels.win, 'the win panel', 15000);
      expect(s.store.LEVEL_EASY === 1 && s.store.BEST_TIME_EASY0 > 0, 'the win did not count for the visit');
      const after = await storedProgress(page);
      expect(JSON.stringify(after) === JSON.stringify(before),
             `the storage holds half a win: ${JSON.stringify(after)}, before ${JSON.stringify(before)}`);
      await page.locator('#notice').waitFor({ state: 'visible', timeout: 5000 });
      const said = await text(page, '#notice');
      expect(said === FULL, `the notice says "${said}"`);
      expect(refusals.length === 1, `${refusals.length} refusal lines: ${refusals.join(' | ')}`);
      await screenshot(page, 'storage-full.png');
      await page.locator('#notice').tap();
      expect(!(await shown(page, '#notice')), 'a tap does not put the notice away');
    });

    await step('after a reload the store is as it was before the win, nothing half', async () => {
      await page.reload();
      await waitReady(page);
      const s = await waitState(page, (t) => t.scene === 'Menu', 'the menu');
      expect(s.store.LEVEL_EASY === 0 && s.store.LEVEL_NORMAL === 2 && !('BEST_TIME_EASY0' in s.store),
             `the store reads ${JSON.stringify(s.store)}`);
    });
  } finally {
    await phone.close();
  }
}

// ------------------------------------------------------------------ a damaged offline copy
function workerShell() {
  const t = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
  return { name: /const CACHE = '([^']+)';/.exec(t)[1], files: JSON.parse(/const SHELL = (\[[^\]]*\]);/.exec(t)[1]) };
}

async function damagedCache(site) {
  const phone = await openPhone({ requestFailures: false });
  const { name } = workerShell();
  const sha = (buf) => crypto.createHash('sha256').update(buf).digest('hex');
  const file = (f) => fs.readFileSync(path.join(siteDir, f));
  try {
    const { page } = phone;
    await step('the offline copy is made', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await passConsent(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
      await page.reload();
      await waitReady(page);
    });
    const cases = [
      { what: 'garbage wasm', file: 'corridors.wasm', body: 'garbage', status: 200 },
      { what: 'a truncated corridors.js', file: 'corridors.js', body: file('corridors.js').subarray(0, 20000).toString('latin1'), status: 200 },
      { what: 'an empty page', file: 'index.html', body: '', status: 200 },
      { what: 'a cached 404', file: 'style.css', body: 'not found', status: 404 },
    ];
    for (const c of cases) {
      await step(`${c.what} in the offline copy is replaced from the network, and the page says so`, async () => {
        await page.evaluate(async ({ cache, url, body, status }) => {
          const bytes = Uint8Array.from(body, (ch) => ch.charCodeAt(0));
          await (await caches.open(cache)).put(url, new Response(bytes, { status }));
        }, { cache: name, url: `${site.origin}/${c.file}`, body: c.body, status: c.status });
        await page.goto(`${site.origin}/index.html`);
        await waitReady(page);
        await waitState(page, (t) => t.scene === 'Menu', 'the menu');
        await page.locator('#notice').waitFor({ state: 'visible', timeout: 10000 });
        const said = await text(page, '#notice');
        expect(said === REPAIRED, `the notice says "${said}"`);
        const held = await page.evaluate(async ({ cache, url }) => {
          const r = await (await caches.open(cache)).match(url);
          return r ? { status: r.status, bytes: Array.from(new Uint8Array(await r.arrayBuffer())) } : null;
        }, { cache: name, url: `${site.origin}/${c.file}` });
        expect(held && held.status === 200 && sha(Buffer.from(held.bytes)) === sha(file(c.file)),
               `the cache holds ${held ? `${held.status}, ${held.bytes.length} bytes` : 'nothing'} for ${c.file}`);
      });
      unblock();
    }
    await step('a start that fails under the offline copy drops it once and loads from the network', async () => {
      // The copy lacks the wasm, and the network's first answer for it is broken (the page
      // fetches it once a start).
      await page.evaluate(async ({ cache, url }) => { await (await caches.open(cache)).delete(url); },
                          { cache: name, url: `${site.origin}/corridors.wasm` });
      let answers = 0;
      Object.defineProperty(site.routes, '/corridors.wasm', {
        configurable: true,
        enumerable: true,
        get: () => (answers++ < 1 ? { type: 'application/wasm', body: 'garbage' } : undefined),
      });
      try {
        await page.goto(`${site.origin}/index.html`);
        await waitReady(page);
      } finally {
        delete site.routes['/corridors.wasm'];
      }
      await page.locator('#notice').waitFor({ state: 'visible', timeout: 10000 });
      expect((await text(page, '#notice')) === REPAIRED, `the notice says "${await text(page, '#notice')}"`);
      expect(answers >= 2, 'the wasm was not asked for again');
    });
    unblock();

    await step('a sound offline copy starts without a note', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await sleep(1000);
      expect(!(await shown(page, '#notice')), `a note over a sound start: "${await text(page, '#notice')}"`);
    });
  } finally {
    await phone.close();
  }
}

// ------------------------------------------------------------------ promotion pictures
function png(ihdr, idat) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('IDAT', idat)]);
}

// ~100-byte files that claim 2048 x 2048.
const be = (n) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
const HOSTILE = {
  psd: Buffer.from([...Buffer.from('8BPS'), 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, ...be(2048), ...be(2048), 0, 8, 0, 3, ...Array(70).fill(0)]),
  hdr: Buffer.from(`#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2048 +X 2048\n${'\x02\x02\x08\x00'.repeat(12)}`, 'latin1'),
  gif: Buffer.from([...Buffer.from('GIF89a'), 0, 8, 0, 8, 0x80, 0, 0, ...Array(80).fill(7)]),
  deep: png(Buffer.from([...be(2048), ...be(2048), 16, 6, 0, 0, 0]), zlib.deflateSync(Buffer.alloc(40))),
};
const REFUSED = ['not an image', 'not a PNG or JPEG picture', '16-bit pictures are not accepted'];

async function pictures(site) {
  const phone = await openPhone();
  const failures = [];
  try {
    const { context, page } = phone;
    await context.addInitScript(() => {
      // Each frame's start, and the work of each animation-frame callback (the game's frame).
      window.__frames = [];
      window.__work = [];
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => raf((t) => {
        const a = performance.now();
        cb(t);
        window.__work.push([a, performance.now() - a]);
      });
      const tick = (t) => {
        window.__frames.push(t);
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      window.__workers = 0;
      const Real = window.Worker;
      window.Worker = function (...args) {
        window.__workers++;
        return new Real(...args);
      };
      window.Worker.prototype = Real.prototype;
    });
    page.on('console', (m) => { if (m.text().includes('promotion image')) failures.push(m.text()); });
    const big = (rgb) => solidPng(2048, 2048, rgb);
    await step('three 2048 x 2048 pictures decode off the page\'s frames', async () => {
      Object.assign(site.routes, promoRoutes(site.origin, { alpha: big([200, 40, 40]), beta: big([40, 200, 40]), gamma: big([40, 40, 200]) }));
      // The pictures arrive together once the start-up's own work is done.
      for (const n of ['alpha', 'beta', 'gamma']) site.routes[`/promo/${n}.png`].delayMs = 3000;
      await page.goto(pageWithFeed(site.origin));
      await waitReady(page);
      await waitState(page, (t) => t.promo.entries.length === 3 && t.promo.entries.every((e) => e.loaded),
                      'the three pictures', 40000);
      const { longest, work, frames, workers, gaps } = await page.evaluate(() => {
        const pics = performance.getEntriesByType('resource').filter((e) => e.name.includes('/promo/') && e.name.endsWith('.png'));
        const from = Math.min(...pics.map((e) => e.responseEnd));
        const f = window.__frames.filter((t) => t >= from);
        let most = 0;
        const gaps = [];
        for (let i = 1; i < f.length; ++i) gaps.push(f[i] - f[i - 1]);
        for (const g of gaps) most = Math.max(most, g);
        const work = Math.max(0, ...window.__work.filter(([t]) => t >= from).map(([, d]) => d));
        return {
          longest: most, work, frames: f.length, workers: window.__workers, gaps: gaps.map((g) => g.toFixed(0)).join(' '),
        };
      });
      if (process.env.CORRIDORS_WEB_VERBOSE) console.log(`  frame intervals ${gaps}`);
      console.log(`  figure: while three 2048x2048 pictures load, the longest page frame is ${longest.toFixed(1)} ms apart ` +
                  `from the one before and the longest frame's own work ${work.toFixed(1)} ms (${frames} frames; goal 33 ms)`);
      expect(workers >= 1, 'the pictures were decoded on the page\'s main thread (no worker made)');
      expect(failures.length === 0, failures.join(' | '));
    });

    unblock();  // independent of the figure above
    await step('PSD, HDR, GIF and 16-bit PNG files are refused before decoding, each with a line', async () => {
      const names = Object.keys(HOSTILE);
      for (let i = 0; i < names.length; i += 3) {
        const group = Object.fromEntries(names.slice(i, i + 3).map((n) => [n, HOSTILE[n]]));
        for (const k of Object.keys(site.routes)) delete site.routes[k];
        Object.assign(site.routes, promoRoutes(site.origin, group));
        for (const r of Object.values(site.routes)) if (r.type === 'image/png') r.type = 'application/octet-stream';
        failures.length = 0;
        await page.reload();
        await waitReady(page);
        await waitState(page, (t) => t.promo.loaded && t.promo.entries.length === Object.keys(group).length, 'the feed');
        const end = Date.now() + 15000;
        while (failures.length < Object.keys(group).length && Date.now() < end) await sleep(100);
        for (const n of Object.keys(group)) {
          const line = failures.find((l) => l.includes(`/promo/${n}.png failed`));
          expect(line, `no line for the ${n} file (lines: ${failures.join(' | ')})`);
          const reason = line.slice(line.indexOf(' failed: ') + 9);
          expect(REFUSED.includes(reason), `the ${n} file was decoded: ${reason}`);
        }
        const s = await state(page);
        expect(s.promo.entries.every((e) => !e.loaded), `a hostile file shows as a picture: ${JSON.stringify(s.promo.entries)}`);
      }
    });

    unblock();
    await step('without workers or OffscreenCanvas the pictures decode on the page itself', async () => {
      for (const k of Object.keys(site.routes)) delete site.routes[k];
      Object.assign(site.routes, promoRoutes(site.origin, { alpha: big([200, 40, 40]), beta: big([40, 200, 40]) }));
      await context.addInitScript(() => {
        delete window.OffscreenCanvas;
        window.Worker = undefined;
      });
      failures.length = 0;
      await page.reload();
      await waitReady(page);
      await waitState(page, (t) => t.promo.entries.length === 2 && t.promo.entries.every((e) => e.loaded),
                      'the two pictures', 40000);
      expect(failures.length === 0, failures.join(' | '));
    });
  } finally {
    await phone.close();
  }
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm', 'sw.js']);
  const site = await serve(siteDir);
  try {
    await twoTabs(site);
    unblock();
    await fullStorage(site);
    unblock();
    await damagedCache(site);
    unblock();
    await pictures(site);
  } finally {
    site.close();
  }
}

await runTest({ label: 'webstore', what: 'the page storage test', minutes: 12 }, main);
