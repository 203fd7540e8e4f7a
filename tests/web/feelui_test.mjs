// The page's first load and its feel on small screens: scripts/serve_web.py sends the
// precompressed files, the loading bar counts the game's bytes on a throttled 1.6 Mbit/s
// connection, and sizes and contrasts are measured on screenshots.
//
//   node feelui_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "feelui: N passed, N failed"; exits 1 on failure.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  canvasBox, expect, openLevel, openPhone, outDir, passConsent, repo, requireBuilt, runTest, serve, siteDir, state, step,
  tapButton, waitReady, waitState,
} from './harness.mjs';
import { textContrast } from './look_figures.mjs';
import { decodePng } from './png.mjs';

// 1.6 Mbit/s down, as Chromium's network throttling takes it (bytes per second).
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// scripts/serve_web.py on a free port: resolves to { origin, stop }.
function startServeWeb(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(repo, 'scripts/serve_web.py'), '--port', '0', '--bind', '127.0.0.1', dir]);
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({ origin: `http://127.0.0.1:${m[1]}`, stop: () => child.kill() });
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`serve_web.py exited with ${code}`)));
  });
}

// A raw GET (no decoding): { status, headers, body }.
function rawGet(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { 'accept-encoding': acceptEncoding };
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decoded(r) {
  const enc = r.headers['content-encoding'];
  if (enc === 'gzip') return zlib.gunzipSync(r.body);
  if (enc === 'br') return zlib.brotliDecompressSync(r.body);
  return r.body;
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm', 'corridors.wasm.gz']);
  const hasBrotli = fs.existsSync(path.join(siteDir, 'corridors.wasm.br'));

  await step('serve_web.py sends the precompressed files with their encoding and type', async () => {
    const server = await startServeWeb(siteDir);
    try {
      const wasm = fs.readFileSync(path.join(siteDir, 'corridors.wasm'));
      const cases = [
        // [path, Accept-Encoding, the encoding wanted, the type wanted]
        ['/corridors.wasm', 'gzip, deflate', 'gzip', 'application/wasm'],
        ['/corridors.wasm', 'gzip, deflate, br', hasBrotli ? 'br' : 'gzip', 'application/wasm'],
        ['/corridors.wasm', 'br;q=0, gzip', 'gzip', 'application/wasm'],
        ['/corridors.wasm', 'gzip;q=0', undefined, 'application/wasm'],
        ['/corridors.wasm', undefined, undefined, 'application/wasm'],
        ['/corridors.js', 'gzip', 'gzip', 'text/javascript'],
        ['/', 'gzip', 'gzip', 'text/html'],
        ['/style.css', 'identity', undefined, 'text/css'],
      ];
      for (const [p, accept, enc, type] of cases) {
        const r = await rawGet(server.origin + p, accept);
        const what = `${p} with "${accept}"`;
        expect(r.status === 200, `${what}: status ${r.status}`);
        expect(r.headers['content-encoding'] === enc, `${what}: Content-Encoding ${r.headers['content-encoding']}, not ${enc}`);
        expect(String(r.headers['content-type']).startsWith(type), `${what}: type ${r.headers['content-type']}`);
        const want = fs.readFileSync(path.join(siteDir, p === '/' ? 'index.html' : p.slice(1)));
        expect(decoded(r).equals(want), `${what}: the bytes differ from the file`);
        if (enc) expect(Number(r.headers['content-length']) === r.body.length, `${what}: wrong Content-Length`);
      }
      const gz = await rawGet(server.origin + '/corridors.wasm', 'gzip');
      expect(gz.body.length < wasm.length / 2, `gzip sends ${gz.body.length} of ${wasm.length} bytes`);
      // Nothing outside the folder, however the path is spelt (the repository's README is two up).
      for (const p of ['/../../README.md', '/%2e%2e/%2e%2e/README.md', '/..%2f..%2fREADME.md', '/missing.js']) {
        const r = await rawGet(server.origin + p, 'gzip');
        expect(r.status === 404, `${p}: status ${r.status}`);
      }
    } finally {
      server.stop();
    }
  });

  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, cdp, errors } = phone;

    await step('first visit at 1.6 Mbit/s: the bar counts the bytes, the menu comes within 3 s of download', async () => {
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', SLOW);
      const seen = [];
      await page.goto(site.origin + '/');
      // The bar as it fills: every share it shows, until the menu's first frame.
      for (;;) {
        const p = await page.evaluate(() => ({
          ready: !!(window.corridors && window.corridors.ready),
          load: window.corridors && window.corridors.load,
          now: Number(document.getElementById('progress').getAttribute('aria-valuenow')),
          shown: !document.getElementById('loading').hidden,
        }));
        if (p.ready) break;
        if (p.shown) seen.push(p.now);
        await new Promise((r) => setTimeout(r, 100));
      }
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
      const s = await state(page);
      const { readyTime, load, wire } = await page.evaluate(() => ({
        readyTime: window.corridors.readyTime,
        load: window.corridors.load,
        // Bytes as they came over the wire (compressed), the page and the game's files.
        wire: performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
          .filter((e) => e.startTime < window.corridors.readyTime).reduce((n, e) => n + e.encodedBodySize, 0),
      }));
      expect(s && s.scene === 'Menu', `scene ${s && s.scene}`);
      expect(load.total > 500000 && load.loaded === load.total, `the bar counted ${load.loaded} of ${load.total} bytes`);
      const between = seen.filter((v) => v > 0 && v < 100);
      expect(between.length >= 2, `the bar showed no progress between empty and full: ${seen.join(',')}`);
      for (let i = 1; i < seen.length; i++) expect(seen[i] >= seen[i - 1], `the bar went back: ${seen.join(',')}`);
      // The figure's bound in bytes: what 3 s of this connection carries.
      expect(wire <= 3 * SLOW.downloadThroughput, `${wire} bytes over the wire: more than 3 s at 1.6 Mbit/s`);
      console.log(`  figure: first menu frame at 1.6 Mbit/s after ${(readyTime / 1000).toFixed(2)} s, ${wire} bytes over the wire`);
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
    });

    // Portrait phones: the level tiles' numbers readable on the orange of an open level and
    // the grey of a locked one; every button a finger can hit. The 320-wide screen's bottom
    // bar and difficulty buttons are still under 48 CSS px (they scale with the width): its
    // targets are printed as a figure, not yet held.
    for (const [width, height, holdTargets] of [[390, 844, true], [320, 568, false]]) {
      const what = holdTargets ? 'buttons of 48 CSS px and up, tile numbers' : 'tile numbers';
      await step(`at ${width} x ${height}: ${what} at 4.5 : 1 (levels-${width}.png)`, async () => {
        await page.setViewportSize({ width, height });
        await page.goto(site.origin + '/');
        await waitReady(page);
        await passConsent(page);
        const small = [];
        const check = (s, where) => {
          for (const [name, r] of Object.entries(s.buttons))
            if (r[2] < 47.5 || r[3] < 47.5) small.push(`${where} ${name} ${r[2].toFixed(0)}x${r[3].toFixed(0)}`);
        };
        let s = await waitState(page, (t) => t.buttons.ButtonEasy, 'the menu');
        check(s, 'menu');
        await tapButton(page, 'ButtonEasy');
        s = await waitState(page, (t) => t.panels && t.panels.level && t.buttons['Level 1'], 'the level panel');
        await new Promise((r) => setTimeout(r, 500));  // the panel's fade-in
        s = await state(page);
        check(s, 'levels');
        if (holdTargets) expect(small.length === 0, `buttons under 48 CSS px: ${small.join(', ')}`);
        else console.log(`  figure: ${small.length} buttons under 48 CSS px at ${width} x ${height}: ${small.join(', ')}`);
        const box = await canvasBox(page);
        const img = decodePng(await page.screenshot({ path: path.join(outDir, `levels-${width}.png`) }));
        const k = img.width / width;  // image pixels per CSS pixel
        // Level 1 is open; Level 2, the next tile of the row (126 + 16 wide at 720), still locked
        // on a fresh profile. The number sits in the tile's upper part.
        const one = s.buttons['Level 1'];
        expect(one && !s.buttons['Level 2'], 'Level 1 open and Level 2 locked expected');
        const two = [one[0] + one[2] * (142 / 126), one[1], one[2], one[3]];
        for (const [name, tile] of [['Level 1', one], ['Level 2', two]]) {
          const rect = [(box.x + tile[0] + tile[2] * 0.2) * k, (box.y + tile[1] + tile[3] * 0.1) * k, tile[2] * 0.6 * k, tile[3] * 0.4 * k];
          const m = textContrast(img, rect);
          console.log(`  ${width} x ${height} ${name}: number ${m.text} on ${m.background}, ${m.ratio.toFixed(2)} : 1`);
          expect(m.ratio >= 4.5, `${name}: ${m.ratio.toFixed(2)} : 1`);
        }
      });
    }

    await step('landscape 844 x 390: the play panel\'s buttons down the sides, 48 CSS px and up (landscape-play.png)', async () => {
      await page.setViewportSize({ width: 844, height: 390 });
      await page.goto(site.origin + '/');
      await waitReady(page);
      await passConsent(page);
      const s = await openLevel(page, 'ButtonEasy', 1);
      const b = s.buttons;
      const small = ['ButtonPause', 'ButtonGuide', 'ButtonCameraPress', 'ButtonShowHintList', 'ButtonUndo']
        .filter((n) => !b[n] || b[n][2] < 47.5 || b[n][3] < 47.5).map((n) => `${n} ${b[n] ? b[n].slice(2).map(Math.round).join('x') : 'missing'}`);
      expect(small.length === 0, `too small: ${small.join(', ')}`);
      expect(Math.abs(b.ButtonGuide[0] - b.ButtonPause[0]) < 1 && b.ButtonGuide[1] > b.ButtonPause[1], 'pause and guide are not one column');
      console.log(`  figure: round buttons ${b.ButtonPause[2].toFixed(0)} CSS px in landscape`);
      await page.screenshot({ path: path.join(outDir, 'landscape-play.png') });
    });

    await step('the page reported no errors', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
}

await runTest({ label: 'feelui', what: 'the feel test', minutes: 10 }, main);
