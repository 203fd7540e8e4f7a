// Maze codes on the page: ?maze=CODE opens that maze (a level, a hand-made maze played at
// its own size), and a code that does not open says why in a notice a tap puts away
// while the menu opens.
//
//   node share_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "share: N passed, N failed"; exits 1 on failure.
import {
  expect, idle, openPhone, requireBuilt, runTest, screenshot, serve, siteDir, state, step, unblock, waitReady, waitState,
} from './harness.mjs';

// Hard 20, and an 8 x 6 hand-made maze (the same codes as the command line's tests).
const HARD_20 = '102MN';
const HAND_MADE = '12860075ZZ8SJA8BB26MMY';

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  const page0 = (query) => `${site.origin}/?set=ads.enabled=false&${query}`;
  let phone;
  try {
    phone = await openPhone();
    const { page, errors } = phone;

    await step('?maze= with a level code opens that level', async () => {
      await page.goto(page0(`maze=${HARD_20}`));
      await waitReady(page);
      const s = await waitState(page, (t) => t.scene === 'Scene' && t.player, 'the play scene');
      expect(s.mode === 2 && s.level === 20, `mode ${s.mode} level ${s.level}, not Hard 20`);
      expect(s.maze && s.maze.code === HARD_20, `maze.code ${JSON.stringify(s.maze)}`);
    });

    await step('?maze= with a hand-made code plays it at its own size', async () => {
      await page.goto(page0(`maze=${HAND_MADE.toLowerCase().replace(/(.{4})/g, '$1-')}`));
      await waitReady(page);
      const s = await waitState(page, (t) => t.scene === 'Scene' && t.player && t.player.cell, 'the play scene');
      expect(s.maze && s.maze.code === HAND_MADE, `maze.code ${JSON.stringify(s.maze)}`);
      expect(s.level === 0, `level ${s.level}, not 0`);
      // After the start flight: the whole maze in view.
      await waitState(page, idle, 'the player free to move', 30000);
      await screenshot(page, 'share-hand-made.png');
    });

    unblock();
    await step('the page reported no errors while codes opened', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });

    await step('a code that does not check: a notice says why, the menu opens, a tap puts it away', async () => {
      await page.goto(page0('maze=102MP'));
      await waitReady(page);
      await waitState(page, (t) => t.scene === 'Menu', 'the menu');
      const notice = page.locator('#notice');
      expect(await notice.isVisible(), 'no notice is shown');
      const text = await notice.textContent();
      expect(text.includes('does not check'), `the notice says "${text}"`);
      await screenshot(page, 'share-bad-code.png');
      await notice.tap();
      expect(await notice.isHidden(), 'the notice is still shown after a tap');
      const s = await state(page);
      expect(s.maze && s.maze.code === null, `maze.code ${JSON.stringify(s.maze)} in the menu`);
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
}

await runTest({ label: 'share', what: 'the share test', minutes: 6 }, main);
