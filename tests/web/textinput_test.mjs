// The menu's "Enter code" on a phone: a tap opens the page's box with the browser's own
// text input, the keyboard types a code (a bad one is said under it and opens nothing),
// and Open plays the maze of a good one, which then takes a swipe.
//
//   node textinput_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "textinput: N passed, N failed"; exits 1 on failure.
import {
  expect, idle, openPhone, passConsent, requireBuilt, runTest, sameCell, screenshot, serve, siteDir, sleep, state, step,
  swipeToward, tapButton, waitReady, waitState,
} from './harness.mjs';

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm', 'access.js']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, cdp, errors } = phone;

    await step('the menu shows Enter code as a touch target', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await passConsent(page);
      const s = await waitState(page, (t) => t.buttons && t.buttons.ButtonEnterCode, 'the ButtonEnterCode button');
      const r = s.buttons.ButtonEnterCode;
      expect(r[2] >= 48 && r[3] >= 48, `ButtonEnterCode is ${r[2]} x ${r[3]} CSS px`);
    });

    await step('a tap opens the box with the text input focused', async () => {
      await tapButton(page, 'ButtonEnterCode');
      await page.waitForSelector('#cx-code-text', { timeout: 5000 });
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'cx-code-text', null,
        { timeout: 5000 });
    });

    await step('a bad code typed on the keyboard says the decoder\'s line and opens nothing (screenshot textinput.png)', async () => {
      await page.keyboard.type('1-02mp');
      const typed = await page.inputValue('#cx-code-text');
      expect(typed === '1-02MP', `the box holds ${JSON.stringify(typed)}`);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => (document.getElementById('cx-code-error') || {}).textContent, null, { timeout: 5000 });
      const line = await page.textContent('#cx-code-error');
      expect(line === 'maze code: does not check (a symbol is wrong, missing or two are swapped)', `the line is ${line}`);
      const s = await state(page);
      expect(s.scene === 'Menu', `scene ${s.scene}`);
      await screenshot(page, 'textinput.png');
    });

    await step('Backspace and a good code: Open plays Hard 20 and takes a swipe', async () => {
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('mn');
      await page.tap('text=Open');
      let s = await waitState(page, (t) => t.scene === 'Scene' && idle(t), 'the play scene, ready to move', 40000);
      expect(s.mode === 2 && s.level === 20, `mode ${s.mode}, level ${s.level}`);
      expect(s.maze && s.maze.code === '102MN', `maze ${JSON.stringify(s.maze)}`);
      expect(!(await page.$('#cx-code')), 'the box closed');
      // Whichever way is open from the start.
      const from = s.player.cell;
      for (const dir of [1, 0, 2, 3]) {
        await swipeToward(page, cdp, s, dir);
        await sleep(1500);
        s = await waitState(page, idle, 'the character to stand still');
        if (!sameCell(s.player.cell, from)) break;
      }
      expect(!sameCell(s.player.cell, from), 'no swipe moved the character');
    });

    await step('no page errors but the bad code\'s line', async () => {
      const others = errors.filter((e) => !e.includes('maze code: does not check'));
      expect(others.length === 0, others.join('\n'));
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
}

runTest({ label: 'textinput', what: 'the text input test', minutes: 4 }, main);
