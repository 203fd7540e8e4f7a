// Game feel on the page: a blocked input vibrates (after a gesture), the page going to the
// background pauses the attempt and it stays paused on return, and the screen wake lock
// is held during an attempt only. navigator.wakeLock and navigator.vibrate are stubbed to
// record what the game asks of them.
//
//   node feel_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Closes with "feel: N passed, N failed"; exits 1 on failure.
import {
  expect, idle, openLevel, openPhone, passConsent, requireBuilt, runTest, serve, siteDir, sleep, state, step, tapButton,
  waitReady, waitState,
} from './harness.mjs';

// Before the page's own scripts: a wake lock and a vibrator that only keep count.
function stubDevice() {
  const wake = { requests: 0, releases: 0, held: 0 };
  window.__wake = wake;
  const sentinel = () => {
    const listeners = [];
    let released = false;
    return {
      get released() { return released; },
      type: 'screen',
      addEventListener: (type, f) => { if (type === 'release') listeners.push(f); },
      release() {
        if (released) return Promise.resolve();
        released = true;
        wake.releases++;
        wake.held--;
        listeners.forEach((f) => f());
        return Promise.resolve();
      },
    };
  };
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: { request: () => { wake.requests++; wake.held++; return Promise.resolve(sentinel()); } },
  });
  window.__vibrations = [];
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (p) => { window.__vibrations.push(p); return true; } });
}

// Makes the page look hidden (or shown again) and tells it, as a phone's browser does.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const wake = (page) => page.evaluate(() => ({ ...window.__wake }));

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { context, page, errors } = phone;
    await context.addInitScript(stubDevice);

    await step('no wake lock in the menu; one held once a level opens', async () => {
      await page.goto(site.origin + '/');
      await waitReady(page);
      await passConsent(page);
      expect((await wake(page)).held === 0, `a wake lock is held in the menu: ${JSON.stringify(await wake(page))}`);
      await openLevel(page, 'ButtonEasy', 1);
      const w = await wake(page);
      expect(w.requests >= 1 && w.held === 1, `wake lock while playing: ${JSON.stringify(w)}`);
    });

    await step('a blocked input answers with a 10 ms vibration (the page has had a gesture)', async () => {
      const before = await page.evaluate(() => window.__vibrations.length);
      await page.keyboard.press('ArrowDown');  // level 1's start cell has a wall to the south
      const s = await waitState(page, (t) => t.player && t.player.blocked !== null, 'the blocked input in the state');
      expect(s.player.cell[0] === 0 && s.player.cell[1] === 9, `moved to ${s.player.cell}`);
      const v = await page.evaluate((n) => window.__vibrations.slice(n), before);
      expect(v.some((p) => JSON.stringify(p) === '[10]'), `vibrations ${JSON.stringify(v)}`);
      // A real slide starts the attempt's clock, and ends with a light tick.
      await page.keyboard.press('ArrowRight');
      await waitState(page, (t) => idle(t) && t.player.cell[0] === 2 && t.attempt.timeMs > 0, 'the first slide');
      const w = await page.evaluate((n) => window.__vibrations.slice(n), before);
      expect(w.some((p) => JSON.stringify(p) === '[5]'), `no tick at the stop: ${JSON.stringify(w)}`);
    });

    await step('the page hidden: the attempt pauses, its clock stops, the wake lock goes', async () => {
      await setHidden(page, true);
      const s = await waitState(page, (t) => t.panels.pause, 'the pause panel');
      await sleep(1500);
      const t = await state(page);
      expect(t.attempt.timeMs - s.attempt.timeMs < 100, `the clock ran on: ${s.attempt.timeMs} -> ${t.attempt.timeMs}`);
      const w = await wake(page);
      expect(w.held === 0, `wake lock still held while paused: ${JSON.stringify(w)}`);
    });

    await step('shown again: still paused, the clock still; Resume plays on and takes the wake lock again', async () => {
      const s = await state(page);
      await setHidden(page, false);
      await sleep(1500);
      const t = await state(page);
      expect(t.panels.pause && !t.panels.ui, `panels ${JSON.stringify(t.panels)}: it must not resume by itself`);
      expect(t.attempt.timeMs - s.attempt.timeMs < 100, `the clock ran on: ${s.attempt.timeMs} -> ${t.attempt.timeMs}`);
      const requests = (await wake(page)).requests;
      await tapButton(page, 'ButtonReSume');
      await waitState(page, (u) => u.panels.ui, 'the play panel');
      const w = await wake(page);
      expect(w.requests > requests && w.held === 1, `wake lock after Resume: ${JSON.stringify(w)}`);
      await waitState(page, (u) => u.attempt.timeMs > t.attempt.timeMs + 300, 'the clock to run again');
    });

    await step('pagehide and blur pause too; the menu lets the wake lock go', async () => {
      for (const [what, fire] of [
        ['pagehide', () => window.dispatchEvent(new Event('pagehide'))],
        ['blur', () => window.dispatchEvent(new Event('blur'))],
      ]) {
        await page.evaluate(fire);
        await waitState(page, (t) => t.panels.pause, `the pause panel after ${what}`);
        await page.evaluate(() => window.dispatchEvent(new Event('focus')));
        await tapButton(page, 'ButtonReSume');
        await waitState(page, (t) => t.panels.ui, `the play panel after ${what}`);
      }
      await tapButton(page, 'ButtonPause');
      await waitState(page, (t) => t.buttons.ButtonHome, 'the pause panel');
      await tapButton(page, 'ButtonHome');
      await waitState(page, (t) => t.scene === 'Menu', 'the menu');
      const w = await wake(page);
      expect(w.held === 0, `wake lock held in the menu: ${JSON.stringify(w)}`);
    });

    await step('no page errors', async () => {
      expect(errors.length === 0, errors.join('; '));
    });
  } finally {
    if (phone) await phone.close();
    site.close();
  }
}

runTest({ label: 'feel', what: 'the feel test', minutes: 6 }, main);
