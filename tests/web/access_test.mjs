// Play without sight, a controller, and progress that survives, in Debian's Chromium as a
// phone: a stand-in gamepad (navigator.getGamepads) walks the menu and slides the
// character, garbage axes move nothing; the system's reduced motion and more contrast
// start those switches; a bot wins Easy 1 reading nothing but the page's aria-live
// region; the page's backup box gives the code, a fresh profile restores it through the
// page's restore box and the game's confirmation; after the win the page asks the
// browser to keep its storage.
//
//   node access_test.mjs [SITE_DIR [OUT_DIR]]
//
// Closes with "access: N passed, N failed".
import {
  ARROWS, expect, idle, openLevel, openPhone, requireBuilt, runTest, sameCell, screenshot, serve, siteDir, sleep, state,
  step, tapButton, waitReady, waitState,
} from './harness.mjs';

// A standard-mapping pad the test holds: window.__pad.press(i) holds button i for a while.
function fakePad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0], buttons };
  window.__pad = {
    pad,
    press(i) {
      buttons[i] = { pressed: true, touched: true, value: 1 };
      pad.timestamp++;
      setTimeout(() => { buttons[i] = { pressed: false, touched: false, value: 0 }; pad.timestamp++; }, 250);
    },
    stick(x, y) { pad.axes = [x, y, 0, 0]; pad.timestamp++; },
  };
  navigator.getGamepads = () => [pad];
}
const PAD = { up: 12, down: 13, left: 14, right: 15, a: 0, b: 1, x: 2, y: 3, start: 9, lb: 4, rb: 5 };

// "open: north, east; exit: 6 east, 3 south"
function parseStop(text) {
  const m = /^open: (.*); exit: (.*)$/.exec(text || '');
  if (!m) return null;
  const open = ['north', 'east', 'south', 'west'].map((n, d) => (m[1].includes(n) ? d : -1)).filter((d) => d >= 0);
  let east = 0, south = 0;
  for (const part of m[2].split(', ')) {
    const [n, dir] = part.split(' ');
    if (dir === 'east') east = +n;
    if (dir === 'west') east = -n;
    if (dir === 'south') south = +n;
    if (dir === 'north') south = -n;
  }
  return { open, east, south };
}

// Depth-first over stops known by their offset to the exit: an untried open way, toward
// the exit first; else back the way it came.
function guideBot() {
  const tried = new Map(), cameFrom = new Map();
  let last = -1;
  return (h) => {
    const at = `${h.east},${h.south}`;
    if (!tried.has(at)) {
      tried.set(at, new Set());
      if (last >= 0) cameFrom.set(at, (last + 2) % 4);
    }
    const done = tried.get(at);
    let best = -1, bestScore = 1e9;
    for (const d of h.open) {
      if (done.has(d)) continue;
      const toward = (d === 1 && h.east > 0) || (d === 3 && h.east < 0) || (d === 2 && h.south > 0) || (d === 0 && h.south < 0);
      const score = (toward ? 0 : 2) + (cameFrom.get(at) === d ? 4 : 0);
      if (score < bestScore) { bestScore = score; best = d; }
    }
    if (best < 0) best = cameFrom.has(at) ? cameFrom.get(at) : h.open[0];
    done.add(best);
    last = best;
    return best;
  };
}

const live = (page) => page.evaluate(() => {
  const el = document.getElementById('cx-live');
  return { text: el ? el.textContent : null, said: (window.corridorsAccess && window.corridorsAccess.said) || 0,
    polite: el ? el.getAttribute('aria-live') : null };
});

async function pad(page, button) {
  await page.evaluate((i) => window.__pad.press(i), button);
  await sleep(400);
}

async function main() {
  requireBuilt(['index.html', 'access.js', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  const url = `${site.origin}/index.html?set=ads.enabled=false`;
  let code = null;
  let phone = await openPhone();
  try {
    const { context, page, cdp, errors } = phone;
    await context.addInitScript(fakePad);
    await cdp.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'prefers-reduced-motion', value: 'reduce' }, { name: 'prefers-contrast', value: 'more' }],
    });

    await step('the system asks for reduced motion and more contrast: both switches start on', async () => {
      await page.goto(url);
      await waitReady(page);
      const s = await waitState(page, (t) => t.buttons.ButtonEasy, 'the menu');
      expect(s.settings.reducedMotion === true && s.settings.highContrast === true, `settings ${JSON.stringify(s.settings)}`);
      expect(s.store.SETTINGS_REDUCED_MOTION === undefined, 'nothing is stored until the player chooses');
    });

    await step('the gamepad walks the menu with a focus ring and A presses the focused button', async () => {
      await pad(page, PAD.down);
      let s = await waitState(page, (t) => t.pad && t.pad.focus, 'a focused button');
      expect(s.pad.lastUsed === true, 'the pad is the last input');
      // Down from the top-right settings button reaches the difficulties, then Easy.
      for (let i = 0; i < 6 && s.pad.focus !== 'ButtonEasy'; i++) {
        await pad(page, s.pad.focus === 'ButtonSettings' ? PAD.left : PAD.down);
        s = await state(page);
      }
      expect(s.pad.focus === 'ButtonEasy', `focus ${s.pad.focus}`);
      await screenshot(page, 'access-focus.png');
      await pad(page, PAD.a);
      s = await waitState(page, (t) => t.panels.level, 'the level panel');
      await pad(page, PAD.b);
      await waitState(page, (t) => t.panels.difficulty && !t.panels.level, 'back to the difficulties (B)');
    });

    await step('in play the d-pad slides as the keys do, garbage axes move nothing, Start pauses, B resumes', async () => {
      let s = await openLevel(page, 'ButtonEasy', 1);
      const start = s.player.cell;
      await page.evaluate(() => { window.__pad.stick(NaN, 0); });
      await sleep(300);
      await page.evaluate(() => { window.__pad.stick(0, 7); });
      await sleep(300);
      await page.evaluate(() => { window.__pad.stick(0, 0); });
      s = await state(page);
      expect(sameCell(s.player.cell, start) && idle(s), `garbage axes moved the character to ${s.player.cell}`);
      let moved = false;
      for (const b of [PAD.right, PAD.up, PAD.down]) {
        await pad(page, b);
        s = await waitState(page, idle, 'the character to stand still');
        moved = moved || !sameCell(s.player.cell, start);
      }
      expect(moved, 'the d-pad moved nothing');
      await pad(page, PAD.start);
      await waitState(page, (t) => t.panels.pause, 'the pause panel (Start)');
      await pad(page, PAD.b);
      await waitState(page, (t) => !t.panels.pause && t.panels.ui, 'resumed (B)');
      // Back to the menu for the next step.
      await pad(page, PAD.start);
      await waitState(page, (t) => t.panels.pause, 'paused again');
      await tapButton(page, 'ButtonHome');
      await waitState(page, (t) => t.scene === 'Menu' && t.buttons.ButtonSettings, 'the menu');
    });

    const transcript = [];
    await step('a bot reading only the aria-live region wins Easy 1', async () => {
      await tapButton(page, 'ButtonSettings');
      await waitState(page, (t) => t.buttons.ButtonSettingsMore, 'the settings panel');
      await tapButton(page, 'ButtonSettingsMore');  // the second page of switches
      await waitState(page, (t) => t.buttons.ButtonAudioGuide, 'the settings panel');
      await tapButton(page, 'ButtonAudioGuide');
      await waitState(page, (t) => t.audioGuide, 'the audio guide on');
      await sleep(300);
      await tapButton(page, 'ButtonSettingsClose');
      await waitState(page, (t) => !t.settingsPanel, 'the settings panel closed');
      await openLevel(page, 'ButtonEasy', 1);
      await page.locator('#canvas').focus();
      const next = guideBot();
      let heard = null;
      for (let i = 0; i < 60 && !(heard = await live(page)).text; i++) await sleep(100);
      expect(heard.polite === 'polite', 'the live region is polite');
      for (let moves = 0; moves < 300; moves++) {
        if (heard.text.startsWith('Level complete')) break;
        const h = parseStop(heard.text);
        expect(h, `not a stop: "${heard.text}"`);
        transcript.push(heard.text);
        const before = heard.said;
        await page.keyboard.press(ARROWS[next(h)]);
        const end = Date.now() + 10000;
        while ((heard = await live(page)).said === before && Date.now() < end) await sleep(50);
        expect(heard.said !== before, `nothing said after "${transcript[transcript.length - 1]}"`);
        expect(heard.text !== 'wall', 'the bot only takes ways the guide said are open');
      }
      transcript.push(heard.text);
      expect(/^Level complete, \d+:\d\d, \d+ slides$/.test(heard.text), `last words "${heard.text}"`);
      const s = await state(page);
      expect(s.announce === heard.text, 'state.announce says the same');
      console.log(`  transcript (${transcript.length} lines): ${transcript.join(' | ')}`);
    });

    await step('after the first win the page asked the browser to keep its storage', async () => {
      const kept = await page.waitForFunction(() => window.corridorsAccess && window.corridorsAccess.persisted !== undefined,
        null, { timeout: 10000 }).then(() => page.evaluate(() => ({
        persisted: window.corridorsAccess.persisted, nudge: !!document.getElementById('cx-nudge'),
        flag: localStorage.getItem('corridors/storage-nudge') })));
      expect(kept.persisted === true || (kept.nudge && kept.flag === '1'), `persist ${JSON.stringify(kept)}`);
    });

    await step('the backup box holds the code of what is stored', async () => {
      await waitState(page, (t) => t.panels.win, 'the win panel');
      await tapButton(page, 'ButtonHome');
      await waitState(page, (t) => t.scene === 'Menu' && t.buttons.ButtonSettings, 'the menu');
      await page.evaluate(() => { const n = document.getElementById('cx-nudge'); if (n) n.remove(); });
      await tapButton(page, 'ButtonSettings');
      await waitState(page, (t) => t.buttons.ButtonSettingsMore, 'the settings panel');
      await tapButton(page, 'ButtonSettingsMore');
      await waitState(page, (t) => t.buttons.ButtonBackup, 'the settings panel');
      await tapButton(page, 'ButtonBackup');
      await page.waitForSelector('#cx-backup textarea');
      code = await page.$eval('#cx-backup textarea', (t) => t.value);
      const s = await state(page);
      expect(/^CORRIDORS-1-[A-Za-z0-9_-]*-[0-9a-f]{8}$/.test(code), `code ${code.slice(0, 40)}`);
      const back = await page.evaluate((c) => window.corridorsAccess.decode(c), code);
      expect(JSON.stringify(back.values) === JSON.stringify(Object.fromEntries(Object.entries(s.store).sort())),
        `the code holds ${JSON.stringify(back)}, the store ${JSON.stringify(s.store)}`);
      expect(s.store.LEVEL_EASY === 1, 'the win is stored');
      await screenshot(page, 'access-backup.png');
      await page.click('#cx-backup button:last-child');
      expect(errors.length === 0, errors.join('; '));
    });
  } finally {
    await phone.close();
  }

  phone = await openPhone();
  try {
    const { page, errors } = phone;
    // Restores `text` through the page's box: the plan it shows, then Restore.
    async function restore(text, want) {
      await page.waitForFunction(() => !document.querySelector('.cx-box'));
      for (let i = 0; i < 3 && !(await state(page)).settingsPanel; i++) {
        await sleep(300);
        await tapButton(page, 'ButtonSettings');
        await waitState(page, (t) => t.settingsPanel, 'the settings panel', 3000).catch(() => {});
      }
      if (!(await state(page)).buttons.ButtonRestore) await tapButton(page, 'ButtonSettingsMore');
      await waitState(page, (t) => t.buttons.ButtonRestore, 'the settings panel');
      for (let i = 0; i < 3 && !(await page.$('#cx-restore textarea')); i++) {
        await sleep(300);
        await tapButton(page, 'ButtonRestore');
        await page.waitForSelector('#cx-restore textarea', { timeout: 5000 }).catch(() => {});
      }
      await page.waitForSelector('#cx-restore textarea', { timeout: 1000 });
      await page.fill('#cx-restore textarea', text);
      await page.click('#cx-restore button:text("Check")');
      const plan = await page.$eval('#cx-plan', (e) => e.textContent);
      expect(plan.includes(want), `the plan says "${plan}"`);
      return plan;
    }

    await step('a new device restores the code after showing what it would change', async () => {
      expect(code, 'no code from the first device');
      await page.goto(url);
      await waitReady(page);
      let s = await waitState(page, (t) => t.buttons.ButtonSettings, 'the menu');
      expect(s.store.LEVEL_EASY === undefined, 'a fresh profile');
      await restore(code.replace(/(.{40})/g, '$1\n'), 'Easy levels completed: none -> 1');  // wrapped as pasted
      s = await state(page);
      expect(s.store.LEVEL_EASY === undefined, 'nothing written before the confirmation');
      await screenshot(page, 'access-restore.png');
      await page.click('#cx-restore button:text("Restore")');
      s = await waitState(page, (t) => t.store.LEVEL_EASY === 1 && t.scene === 'Menu', 'the restored progress');
      expect(s.audioGuide === true, 'the settings came along');
      expect(errors.length === 0, errors.join('; '));
    });

  } finally {
    await phone.close();
    site.close && site.close();
  }
}

runTest({ label: 'access', what: 'the access test', minutes: 8 }, main);
