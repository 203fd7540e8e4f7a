// The settings panel on a phone: opened from the menu by touch, every switch and the
// joystick side's pills tapped with a finger on both pages, each change in `state` and the
// store at once, and all of them kept across a reload.
//
//   node settings_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "settings: N passed, N failed"; exits 1 on failure.
import {
  expect, openPhone, outDir, passConsent, requireBuilt, runTest, screenshot, serve, siteDir, sleep, state, step,
  tapButton, waitReady, waitState,
} from './harness.mjs';

// Each switch: its button, its `settings` name (null: its own `state` key), its stored key
// and the value a fresh profile starts with.
const SWITCHES = [
  ['ButtonJoystick', 'joystick', 'SETTINGS_JOYSTICK', true],
  ['ButtonHighContrast', 'highContrast', 'SETTINGS_HIGH_CONTRAST', false],
  ['ButtonQuickStart', 'quickStart', 'SETTINGS_QUICK_START', false],
  ['ButtonHaptics', 'haptics', 'SETTINGS_HAPTICS', true],
  ['ButtonAudioGuide', null, 'SETTINGS_AUDIO_GUIDE', false],
];

const switchValue = (s, name) => (name ? s.settings[name] : s.audioGuide);

// Turns the panel's pages until `button` shows.
async function pageTo(page, button) {
  for (let i = 0; i < 3; i++) {
    const s = await state(page);
    if (s.buttons[button]) return s;
    await tapButton(page, 'ButtonSettingsMore');
    await sleep(200);
  }
  return waitState(page, (t) => t.buttons[button], `${button} on a page`);
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, errors } = phone;

    await step('a tap opens the panel on its first page, the defaults shown (screenshot settings.png)', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await passConsent(page);
      await waitState(page, (t) => t.buttons && t.buttons.ButtonSettings, 'the ButtonSettings button');
      await tapButton(page, 'ButtonSettings');
      const s = await waitState(page, (t) => t.settingsPanel && t.buttons.ButtonJoystick, 'the settings panel');
      for (const [button, name, , def] of SWITCHES)
        expect(switchValue(s, name) === def, `${button}: ${switchValue(s, name)}, not ${def}`);
      expect(s.settings.joystickSideChosen === false, 'the side is chosen on a fresh profile');
      expect(s.sliders.SliderMusic && s.sliders.SliderSFX, 'the volumes are not shown');
      for (const b of ['ButtonJoystick', 'ButtonJoystickLeft', 'ButtonJoystickRight', 'ButtonSettingsClose'])
        expect(s.buttons[b] && s.buttons[b][3] >= 48, `${b} is not a 48 CSS px target`);
      await sleep(300);
      await screenshot(page, 'settings.png');
    });

    await step('every switch and the side flip by touch, stored at once', async () => {
      await tapButton(page, 'ButtonJoystickRight');
      let s = await waitState(page, (t) => t.settings.joystickSide === 'right', 'the right side');
      expect(s.settings.joystickSideChosen && s.store.SETTINGS_JOYSTICK_SIDE === 1, 'the side is not stored');
      for (const [button, name, key, def] of SWITCHES) {
        await pageTo(page, button);
        await tapButton(page, button);
        s = await waitState(page, (t) => switchValue(t, name) === !def, `${button} flipped`);
        expect(s.store[key] === (def ? 0 : 1), `${key} stored as ${s.store[key]}`);
      }
    });

    await step('after a reload every change is kept', async () => {
      await page.reload();
      await waitReady(page);
      await passConsent(page);
      const s = await waitState(page, (t) => t.settings && t.buttons.ButtonSettings, 'the menu');
      for (const [button, name, , def] of SWITCHES)
        expect(switchValue(s, name) === !def, `${button} came back as ${switchValue(s, name)}`);
      expect(s.settings.joystickSide === 'right' && s.settings.joystickSideChosen, 'the side was not kept');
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

await runTest({ label: 'settings', what: 'the settings browser test', minutes: 6 }, main);
