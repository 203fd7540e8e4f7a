// The browser build on a phone: Debian's Chromium (software WebGL 2) in a 390 x 844 touch
// context at 3x opens the page, taps through the menu at the positions the page's test
// hook gives, swipes the character out of level 1, pinches, checks screenshots, and
// reloads to see the progress kept. A local promotion feed exercises the page's
// downloads (emscripten_fetch) and its URL opening.
//
//   node phone_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "web: N passed, N failed"; exits 1 on failure.
import fs from 'node:fs';
import path from 'node:path';

import {
  ARROWS, PHONE, canvasBox, expect, gestureCentre, idle, openLevel, openPhone, outDir, pageWithFeed, passConsent,
  pinch, promoRoutes, requireBuilt, runTest, sameCell, screenshot, serve, siteDir, sleep, state, step, swipeMove,
  tapButton, unblock, waitReady, waitState, walkPlan,
} from './harness.mjs';
import { measureLook } from './look_figures.mjs';
import { nextDirection, parseLevel, planSlides, slideEnd } from './maze_walk.mjs';
import { colourCount, colourDistance, difference, meanColour, solidPng } from './png.mjs';

const MAX_PIXEL_RATIO = 2;  // the page caps its drawing buffer here (web_platform.h)

// The start flight and view switches move the camera for a while after the player is idle:
// the exit's place on the screen stops changing once the camera has arrived.
async function cameraSettled(page, label) {
  // At rest: unchanged over frames that ran (a page starved of frames also reads unchanged).
  let prev = null, prevFrame = 0;
  for (let i = 0; i < 100; i++) {
    const s = await state(page);
    const now = JSON.stringify([s.look && s.look.exit, s.camera]);
    if (s.look && s.look.exit && now === prev && s.frame >= prevFrame + 10) return s;
    if (now !== prev) { prev = now; prevFrame = s.frame; }
    await sleep(300);
  }
  throw new Error(`${label}: the camera never came to rest`);
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  const { origin } = site;
  // Two entries whose pictures this server makes.
  Object.assign(site.routes, promoRoutes(origin, { alpha: solidPng(96, 96, [255, 138, 61]), beta: solidPng(96, 96, [61, 224, 255]) }));
  const url = pageWithFeed(origin);
  let phone;
  try {
    phone = await openPhone();
    const { context, page, cdp, errors } = phone;
    let menuShot = null, level = null;

    await step('the page opens full-screen on a phone-sized screen', async () => {
      await page.goto(url);
      await waitReady(page);
      const s = await state(page);
      expect(s.scene === 'Menu', `scene is ${s.scene}, not Menu`);
      expect(s.controls && s.controls.keyboard === false, 'a touch screen: the guide must not name keys');
      const look = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        const se = document.scrollingElement;
        return {
          css: [r.left, r.top, r.width, r.height], buffer: [c.width, c.height],
          viewport: document.querySelector('meta[name=viewport]').content,
          scroll: [se.scrollWidth, se.scrollHeight, innerWidth, innerHeight],
          loadingShown: !document.getElementById('loading').hidden,
        };
      });
      expect(look.css.join() === `0,0,${PHONE.width},${PHONE.height}`, `canvas covers ${look.css}`);
      const ratio = Math.min(PHONE.scale, MAX_PIXEL_RATIO);
      expect(look.buffer.join() === `${PHONE.width * ratio},${PHONE.height * ratio}`, `drawing buffer ${look.buffer}`);
      expect(/width=device-width/.test(look.viewport) && /user-scalable=no/.test(look.viewport), `viewport ${look.viewport}`);
      expect(look.scroll[0] <= look.scroll[2] && look.scroll[1] <= look.scroll[3], `page scrolls: ${look.scroll}`);
      expect(!look.loadingShown, 'the loading indicator is still shown');
    });

    await step('the menu shows (screenshot menu.png)', async () => {
      await passConsent(page);
      const s = await waitState(page, (t) => t.panels && t.panels.difficulty && t.buttons.ButtonEasy, 'the difficulty panel');
      await sleep(600);  // let the panel settle
      menuShot = await screenshot(page, 'menu.png');
      const k = PHONE.scale;
      expect(menuShot.width === PHONE.width * k && menuShot.height === PHONE.height * k, `screenshot ${menuShot.width}x${menuShot.height}`);
      expect(colourCount(menuShot) > 30, `the menu screenshot has only ${colourCount(menuShot)} colours`);
      // The Easy button stands out from the page's background beside it.
      const r = s.buttons.ButtonEasy;
      const button = meanColour(menuShot, (r[0] + r[2] * 0.1) * k, (r[1] + r[3] * 0.3) * k, r[2] * 0.8 * k, r[3] * 0.4 * k);
      const beside = meanColour(menuShot, 2 * k, (r[1] + r[3] * 0.3) * k, Math.max(4, r[0] - 8) * k, r[3] * 0.4 * k);
      expect(colourDistance(button, beside) > 40,
             `the Easy button (${button.map(Math.round)}) looks like the background (${beside.map(Math.round)})`);
    });

    await step('the promotion feed and its pictures download', async () => {
      const s = await waitState(page, (t) => t.promo.loaded && t.promo.entries.length === 2 && t.promo.entries.every((e) => e.loaded),
                                'two promotion entries with pictures', 20000);
      expect(s.promo.entries[0].link === `${origin}/games/alpha`, `entry 1 links to ${s.promo.entries[0].link}`);
      for (const r of Object.keys(site.routes)) expect(site.requests.includes(r), `${r} was not requested`);
    });

    await step('the promotion button opens its link in a new tab', async () => {
      const s = await waitState(page, (t) => t.promo.index > 0 && t.buttons.ButtonAds, 'the promotion button to show an entry');
      await tapButton(page, 'ButtonAds');
      await page.waitForFunction(() => window.__opened.length > 0, null, { timeout: 10000 });
      const [href, target, features] = (await page.evaluate(() => window.__opened))[0];
      const links = s.promo.entries.map((e) => e.link);
      expect(links.includes(href), `opened ${href}, not an entry's link`);
      expect(target === '_blank' && /noopener/.test(features || ''), `opened with ${target}, ${features}`);
    });

    await step('taps on Easy and Level 1 open the maze', async () => {
      const s = await openLevel(page, 'ButtonEasy', 1);
      expect(s.mode === 0 && s.level === 1, `selection is mode ${s.mode}, level ${s.level}`);
      // Browsers hold sound back until a gesture; the taps were gestures.
      const audio = await page.evaluate(() => (typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
      expect(audio === 'running', `the sound is ${audio} after the taps`);
    });

    await step('the maze shows (screenshot maze.png)', async () => {
      await sleep(600);
      const shot = await screenshot(page, 'maze.png');
      const d = difference(menuShot, shot);
      expect(d > 12, `the maze screenshot is nearly the menu's (difference ${d.toFixed(1)})`);
      expect(colourCount(shot) > 30, `the maze screenshot has only ${colourCount(shot)} colours`);
    });

    await step('a swipe slides the character along a corridor', async () => {
      level = parseLevel(await page.evaluate(() => window.corridors.level(0, 1)));
      const s = await waitState(page, idle, 'the character to stand still');
      const dir = nextDirection(level, s.player.cell);
      expect(dir !== null, `no way out from ${s.player.cell}`);
      const after = await swipeMove(page, cdp, dir);
      const want = slideEnd(level, s.player.cell, dir);
      expect(sameCell(after.player.cell, want), `slid from ${s.player.cell} to ${after.player.cell}, not to ${want}`);
    });

    await step('an arrow key slides the character too', async () => {
      const s = await waitState(page, idle, 'the character to stand still');
      const dir = nextDirection(level, s.player.cell);
      await page.keyboard.press(ARROWS[dir]);
      const after = await waitState(page, (t) => idle(t) && !sameCell(t.player.cell, s.player.cell), 'a slide by key');
      const want = slideEnd(level, s.player.cell, dir);
      expect(sameCell(after.player.cell, want), `slid from ${s.player.cell} to ${after.player.cell}, not to ${want}`);
    });

    await step('the top bar counts the attempt, U undoes a slide, the floor keeps a trail (attempt.png)', async () => {
      const s = await waitState(page, idle, 'the character to stand still');
      expect(s.attempt && s.attempt.slides === 2 && s.attempt.timeMs > 0, `attempt ${JSON.stringify(s.attempt)}`);
      expect(s.trail > 2, `${s.trail} trail cells`);
      await screenshot(page, 'attempt.png');
      await page.keyboard.press('u');
      const t = await waitState(page, (u) => idle(u) && u.attempt.slides === 3, 'the undo step', 8000);
      expect(t.trail < s.trail, `the trail stayed at ${t.trail} cells`);
      expect(!sameCell(t.player.cell, s.player.cell), `the undo stayed on ${t.player.cell}`);
    });

    await step('two fingers zoom the camera, not the page', async () => {
      const s = await waitState(page, idle, 'the character to stand still');
      const fov = s.camera.fov;
      const box = await canvasBox(page);
      await pinch(cdp, gestureCentre(s, box), 70, 250);
      const t = await waitState(page, (u) => Math.abs(u.camera.fov - fov) > 0.5, `the field of view to leave ${fov}`, 8000);
      const zoom = await page.evaluate(() => (window.visualViewport ? window.visualViewport.scale : 1));
      expect(zoom === 1, `the page zoomed to ${zoom}`);
      console.log(`  field of view ${fov} -> ${t.camera.fov}`);
    });

    await step('swipes walk the character to the exit and win level 1', async () => {
      let s = await waitState(page, idle, 'the character to stand still');
      const plan = planSlides(level, s.player.cell);
      console.log(`  ${plan.length} slides from ${s.player.cell} to ${level.end}`);
      s = await walkPlan(page, cdp, plan, 20000 + plan.length * 4000);
      s = await waitState(page, (t) => t.panels.win, 'the win panel', 15000);
      expect(s.store.LEVEL_EASY === 1, `LEVEL_EASY is ${s.store.LEVEL_EASY}`);
      expect(s.store.LEVEL_EASY0 >= 1, `LEVEL_EASY0 is ${s.store.LEVEL_EASY0}`);
      expect(s.store.BEST_TIME_EASY0 === s.attempt.timeMs && s.store.BEST_SLIDES_EASY0 === s.attempt.slides,
             `best ${s.store.BEST_TIME_EASY0} ms / ${s.store.BEST_SLIDES_EASY0} slides, attempt ${JSON.stringify(s.attempt)}`);
      await screenshot(page, 'win.png');
    });

    await step('progress survives a reload (screenshot levels-after-reload.png)', async () => {
      await page.reload();
      await waitReady(page);
      let s = await state(page);
      expect(s.scene === 'Menu', `scene is ${s.scene} after the reload`);
      expect(s.store.LEVEL_EASY === 1, `LEVEL_EASY is ${s.store.LEVEL_EASY} after the reload`);
      expect(s.store.IS__GUIDE === 0, `IS__GUIDE is ${s.store.IS__GUIDE} after the reload`);
      // The consent decision lives in a table of its own; it was kept too.
      s = await waitState(page, (t) => t.buttons.ButtonEasy, 'the Easy button');
      expect(!s.buttons.ConsentDecline, 'the consent form came back after the reload');
      await tapButton(page, 'ButtonEasy');
      s = await waitState(page, (t) => t.panels.level && t.buttons['Level 2'], 'Level 2 to be playable');
      expect(s.levels[0].star >= 1, `level 1 shows star ${s.levels[0].star}`);
      expect(s.levels[1].interactable && !s.levels[2].interactable, 'levels 1 and 2 only should be playable');
      await sleep(600);
      await screenshot(page, 'levels-after-reload.png');
    });

    await step("the menu's Daily maze opens today's maze, grown as on the desktop (screenshot daily.png)", async () => {
      let s = await state(page);
      if (s.panels.level) {
        await tapButton(page, 'ButtonBackToMainmenu');
        s = await waitState(page, (t) => t.panels.difficulty && t.buttons.ButtonDaily, 'the Daily maze entry');
      }
      const before = await page.evaluate(() => new Date().toISOString().slice(0, 10));
      await tapButton(page, 'ButtonDaily');
      s = await waitState(page, (t) => t.scene === 'Scene' && idle(t), 'the daily maze, ready to move', 40000);
      const after = await page.evaluate(() => new Date().toISOString().slice(0, 10));
      const date = s.daily && s.daily.date;
      expect(date === before || date === after, `daily is ${JSON.stringify(s.daily)}, the browser's UTC day ${before}`);
      expect(s.mode === 1 && s.level === 0, `selection is mode ${s.mode}, level ${s.level}`);
      const maze = parseLevel(await page.evaluate((d) => window.corridors.daily(d), date));
      expect(maze.width === 23 && maze.height === 20, `the daily maze is ${maze.width} x ${maze.height}`);
      expect(sameCell(s.player.cell, maze.begin), `the character stands on ${s.player.cell}, not ${maze.begin}`);
      // The desktop tests pin this day's maze by the same hash (FNV-1a) of its dump.
      const pinned = await page.evaluate(() => window.corridors.daily('2026-12-25'));
      let h = 0xcbf29ce484222325n;
      for (const c of new TextEncoder().encode(pinned)) h = ((h ^ BigInt(c)) * 0x100000001b3n) & 0xffffffffffffffffn;
      expect(h === 7571612205608317053n, `the 2026-12-25 maze hashes to ${h} here`);
      expect(s.store.LEVEL_EASY === 1, `LEVEL_EASY is ${s.store.LEVEL_EASY} in the daily maze`);
      await sleep(600);
      await screenshot(page, 'daily.png');
    });

    await step('the look figures hold in every difficulty, view and material (look-*.png)', async () => {
      // Levels 1 to 4 of every mode open: their four materials.
      await page.evaluate(() => {
        for (const k of ['LEVEL_EASY', 'LEVEL_NORMAL', 'LEVEL_HARD']) localStorage.setItem(`corridors/settings/${k}`, '4');
      });
      await page.reload();
      await waitReady(page);
      const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      const misses = [], errorsBefore = errors.length;
      for (const [mode, button] of [[0, 'ButtonEasy'], [1, 'ButtonNormal'], [2, 'ButtonHard']]) {
        for (const level of [4, 1, 2, 3]) {
          await openLevel(page, button, level);
          await waitState(page, (t) => t.scene === 'Scene' && t.mode === mode && t.level === level && idle(t) && t.look,
                          `mode ${mode} level ${level} ready`, 40000);
          for (const view of [2, 1]) {
            if (view === 1) {
              await tapButton(page, 'ButtonCameraPress');
              await waitState(page, (t) => t.camera.index === 0, 'the first view');
            }
            const s = await cameraSettled(page, `mode ${mode} level ${level} view ${view}`);
            const f = measureLook(await screenshot(page, `look-m${mode}-l${level}-v${view}.png`), s.look, buffer);
            fs.writeFileSync(path.join(outDir, `look-m${mode}-l${level}-v${view}.json`), JSON.stringify({ look: s.look, buffer }));
            const name = `mode ${mode} level ${level} view ${view}`;
            console.log(`  ${name}: locator ${f.locatorArea.toFixed(0)} px2 ${f.locatorContrast.toFixed(2)}:1, exit ${f.exitArea.toFixed(0)} px2, ` +
                        `walls ${f.wallContrast.toFixed(2)}:1, width ${f.widthShare.toFixed(3)}`);
            if (f.floorSpots < 10 || f.wallSpots < 10) misses.push(`${name}: too few spots`);
            if (f.locatorArea < 300 || f.locatorContrast < 3) misses.push(`${name}: locator`);
            if (f.exitArea < 400) misses.push(`${name}: exit`);
            if (f.wallContrast < 3) misses.push(`${name}: walls`);
            if (view === 2 && f.widthShare < 0.9) misses.push(`${name}: width`);
          }
          await tapButton(page, 'ButtonPause');
          await waitState(page, (t) => t.buttons.ButtonHome, 'the pause panel');
          await tapButton(page, 'ButtonHome');
        }
      }
      // Going home from a level asks for an interstitial, which the declined consent refuses
      // with its own error lines: expected here, not a fault of the page.
      await waitState(page, (t) => t.scene === 'Menu' && t.buttons.ButtonEasy, 'the menu');
      await sleep(2000);
      errors.splice(errorsBefore, errors.length - errorsBefore,
                    ...errors.slice(errorsBefore).filter((e) => !/^console: error: Ads /.test(e)));
      expect(misses.length === 0, misses.join('; '));
    });

    await step('the settings panel opens and high contrast sticks across a reload (settings.png)', async () => {
      let s = await waitState(page, (t) => t.buttons.ButtonSettings, 'the settings button');
      await tapButton(page, 'ButtonSettings');
      s = await waitState(page, (t) => t.settingsPanel && t.buttons.ButtonHighContrast, 'the settings panel');
      expect(s.sliders.SliderMusic && s.sliders.SliderSFX, 'the volume sliders are not shown');
      await tapButton(page, 'ButtonHighContrast');
      s = await waitState(page, (t) => t.settings.highContrast, 'high contrast to be on');
      expect(s.store.SETTINGS_HIGH_CONTRAST === 1, `SETTINGS_HIGH_CONTRAST is ${s.store.SETTINGS_HIGH_CONTRAST}`);
      await sleep(400);
      await screenshot(page, 'settings.png');
      await page.reload();
      await waitReady(page);
      s = await state(page);
      expect(s.settings.highContrast === true, 'high contrast is off after the reload');
      expect(!s.settingsPanel, 'the panel came back open after the reload');
    });

    unblock();
    await step('a browser without WebGL 2 gets a message instead of the game (no-webgl2.png)', async () => {
      const bare = await context.newPage();
      try {
        await bare.addInitScript(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
            return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
          };
        });
        const before = site.requests.length;
        await bare.goto(`${origin}/index.html`);
        const msg = bare.locator('#message');
        await msg.waitFor({ state: 'visible', timeout: 10000 });
        const text = await msg.textContent();
        expect(/WebGL 2/.test(text), `the message says "${text}"`);
        await screenshot(bare, 'no-webgl2.png');
        expect(await bare.locator('#loading').isHidden(), 'the loading indicator is still shown');
        expect(!site.requests.slice(before).some((r) => r.startsWith('/corridors.')), 'the game was loaded anyway');
      } finally {
        await bare.close();
      }
    });

    await step('the page reported no errors', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
  console.log(`screenshots in ${outDir}`);
}

await runTest({ label: 'web', what: 'the browser test', minutes: 15 }, main);
