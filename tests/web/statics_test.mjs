// The page's run-wide state kept by the engine context: promotion pictures decoded by the
// page's worker under ids the page gives (one per picture, each answer reaching its own
// entry), and the test hooks' texts, each valid until its own next call.
//
//   node statics_test.mjs [SITE_DIR [OUT_DIR]]   (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "statics: N passed, N failed"; exits 1 on failure.
import {
  expect, openPhone, pageWithFeed, promoRoutes, requireBuilt, runTest, screenshot, serve, siteDir, state, step, unblock,
  waitReady, waitState,
} from './harness.mjs';
import { solidPng } from './png.mjs';

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, errors } = phone;

    await step('two promotion pictures decode in the page\'s worker, one id each (statics-promo.png)', async () => {
      Object.assign(site.routes, promoRoutes(site.origin, { alpha: solidPng(96, 96, [255, 138, 61]), beta: solidPng(64, 64, [61, 224, 255]) }));
      await page.goto(pageWithFeed(site.origin));
      await waitReady(page);
      const s = await waitState(page, (t) => t.promo.loaded && t.promo.entries.length === 2 && t.promo.entries.every((e) => e.loaded),
                                'two promotion entries with pictures', 30000);
      const ids = await page.evaluate(() => (window.Module.pictureWorker ? window.Module.pictureIds || 0 : -1));
      expect(ids === -1 || ids === 2, `the page gave ${ids} decode ids for 2 pictures`);
      expect(s.promo.entries[0].link.endsWith('/games/alpha'), `entry 1 links to ${s.promo.entries[0].link}`);
      await screenshot(page, 'statics-promo.png');
    });

    unblock();
    await step('the hooks\' texts stay their own: a level, a daily maze and the state read in turns', async () => {
      const got = await page.evaluate(() => {
        const c = window.corridors;
        const level = c.level(0, 1), daily = c.daily('2027-01-04'), s1 = c.state();
        return { level, daily, again: c.level(0, 1), dailyAgain: c.daily('2027-01-04'), scene: s1 && s1.scene, none: c.level(9, 1) };
      });
      expect(got.level && got.level.length > 20, `level text ${JSON.stringify(got.level)}`);
      expect(got.daily && got.daily.length > 20 && got.daily !== got.level, 'the daily maze reads as the level');
      expect(got.again === got.level, 'a second read of the level differs');
      expect(got.dailyAgain === got.daily, 'a second read of the daily maze differs');
      expect(got.scene === 'Menu', `state scene ${got.scene}`);
      expect(got.none === null, `no such level reads ${JSON.stringify(got.none)}`);
      const s = await state(page);
      expect(s && s.scene === 'Menu', 'the state hook after the others');
    });

    unblock();
    await step('the page reported no errors', async () => {
      expect(errors.length === 0, errors.slice(0, 5).join(' | '));
    });
  } finally {
    if (phone) await phone.close();
    await site.close();
  }
}

runTest({ label: 'statics', what: 'the statics browser test', minutes: 4 }, main);
