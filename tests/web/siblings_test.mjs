// The references each piece is handed on the page: the settings panel's privacy choices
// follow the adverts it was given (shown with adverts on, absent with them off), a swipe
// moves the character through the controls the player was given, and a double tap puts
// back the field of view of the view the pinch zoom was given.
//
//   node siblings_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "siblings: N passed, N failed"; exits 1 on failure.
import {
  canvasBox, expect, gestureCentre, idle, openLevel, openPhone, passConsent, pinch, requireBuilt, runTest, sameCell,
  serve, siteDir, sleep, state, step, swipeMove, tapButton, unblock, waitReady, waitState,
} from './harness.mjs';
import { nextDirection, parseLevel, slideEnd } from './maze_walk.mjs';

// Opens the settings panel and turns its pages until `name` shows or every page was seen.
async function findInSettings(page, name) {
  await waitState(page, (t) => t.scene === 'Menu' && t.buttons.ButtonSettings, 'the menu');
  await tapButton(page, 'ButtonSettings');
  let s = await waitState(page, (t) => t.buttons.ButtonSettingsClose, 'the settings panel');
  for (let turns = 0; !s.buttons[name] && s.buttons.ButtonSettingsMore && turns < 4; turns++) {
    await tapButton(page, 'ButtonSettingsMore');
    await sleep(300);
    s = await state(page);
  }
  const shown = Boolean(s.buttons[name]);
  await tapButton(page, 'ButtonSettingsClose');
  await waitState(page, (t) => !t.settingsPanel, 'the settings panel to close');
  return shown;
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, cdp, errors } = phone;

    await step('with adverts on, the settings panel offers the privacy choices', async () => {
      await page.goto(`${site.origin}/`);
      await waitReady(page);
      await passConsent(page);
      expect(await findInSettings(page, 'ButtonPrivacyOptions'), 'no ButtonPrivacyOptions on any page of the panel');
    });

    await step('with adverts off, it does not', async () => {
      await page.goto(`${site.origin}/?set=ads.enabled=false`);
      await waitReady(page);
      expect(!(await findInSettings(page, 'ButtonPrivacyOptions')), 'ButtonPrivacyOptions shown with adverts off');
    });

    await step('a swipe slides the character', async () => {
      const s = await openLevel(page, 'ButtonEasy', 1);
      const level = parseLevel(await page.evaluate(() => window.corridors.level(0, 1)));
      const dir = nextDirection(level, s.player.cell);
      expect(dir !== null, `no way out from ${s.player.cell}`);
      const after = await swipeMove(page, cdp, dir);
      const want = slideEnd(level, s.player.cell, dir);
      expect(sameCell(after.player.cell, want), `slid from ${s.player.cell} to ${after.player.cell}, not to ${want}`);
    });

    await step("a double tap puts back the view's field of view after a pinch", async () => {
      const s = await waitState(page, idle, 'the character at rest');
      const view = s.camera.fov;
      const box = await canvasBox(page);
      const centre = gestureCentre(s, box);
      await pinch(cdp, centre, 70, 250);
      await waitState(page, (t) => Math.abs(t.camera.fov - view) > 0.5, `the field of view to leave ${view}`, 8000);
      await sleep(300);  // the pinch's end settles before a tap counts
      const finger = [{ x: centre[0], y: centre[1], id: 1 }];
      for (let i = 0; i < 2; i++) {  // each press seen down and up in frames of its own
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
        await sleep(50);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await sleep(80);
      }
      const t = await waitState(page, (u) => Math.abs(u.camera.fov - view) < 0.01, `the field of view back at ${view}`, 8000);
      console.log(`  field of view ${view} -> pinched -> ${t.camera.fov}`);
    });

    unblock();
    await step('the page reported no errors', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
}

await runTest({ label: 'siblings', what: 'the hand-over test', minutes: 5 }, main);
