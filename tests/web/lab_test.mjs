// The maze lab's panel on a phone: opened from the menu by touch, a preset and a slider
// dragged with a finger change the previewed maze, and the settings are kept across a reload.
//
//   node lab_test.mjs [SITE_DIR [OUT_DIR]]     (default: build/web, build/web/test-output)
//
// Prints one line per step and closes with "lab: N passed, N failed"; exits 1 on failure.
import {
  canvasBox, expect, openPhone, outDir, passConsent, requireBuilt, runTest, screenshot, serve, siteDir, sleep, state,
  step, swipe, tapButton, waitReady, waitState,
} from './harness.mjs';

// A slider's rectangle (screen pixels of the drawing buffer, origin bottom-left) in page CSS pixels.
async function sliderInCss(page, name) {
  const s = await state(page);
  const r = s.sliders && s.sliders[name];
  expect(r, `slider ${name} is not shown`);
  const box = await canvasBox(page);
  const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  const k = box.width / buffer[0];
  return { x: box.x + r[0] * k, y: box.y + (buffer[1] - r[1] - r[3]) * k, width: r[2] * k, height: r[3] * k };
}

async function main() {
  requireBuilt(['index.html', 'corridors.js', 'corridors.wasm']);
  const site = await serve(siteDir);
  let phone;
  try {
    phone = await openPhone();
    const { page, cdp, errors } = phone;

    await step('the menu shows the Maze lab entry', async () => {
      await page.goto(`${site.origin}/index.html`);
      await waitReady(page);
      await passConsent(page);
      const s = await waitState(page, (t) => t.buttons && t.buttons.ButtonLab, 'the ButtonLab button');
      expect(s.lab === null, `state.lab is ${JSON.stringify(s.lab)} before the panel opens`);
      const r = s.buttons.ButtonLab;
      expect(r[2] >= 48 && r[3] >= 48, `ButtonLab is ${r[2]} x ${r[3]} CSS px`);
    });

    await step('a tap opens the panel with a previewed maze, its par and rating', async () => {
      await tapButton(page, 'ButtonLab');
      const s = await waitState(page, (t) => t.lab, 'the lab panel');
      expect(s.lab.width === 12 && s.lab.height === 18, `size ${s.lab.width} x ${s.lab.height}`);
      expect(s.lab.par > 0 && s.lab.decisions > 0, `par ${s.lab.par}, decisions ${s.lab.decisions}`);
      expect(/^\d+\.\d$/.test(s.lab.rating), `rating ${s.lab.rating}`);
    });

    await step('the Huge preset and a finger on the loops slider change the maze (screenshot lab.png)', async () => {
      const before = await state(page);
      await tapButton(page, 'ButtonLabHuge');
      let s = await waitState(page, (t) => t.lab && t.lab.width === 20 && t.lab.height === 30, 'the Huge preset');
      const r = await sliderInCss(page, 'SliderLabLoops');
      const y = r.y + r.height / 2;
      await swipe(cdp, [r.x + r.width * 0.02, y], [r.x + r.width * 0.5, y], 6);
      s = await waitState(page, (t) => t.lab && t.lab.loops >= 40 && t.lab.loops <= 60, 'loops near half');
      expect(s.lab.par !== before.lab.par || s.lab.rating !== before.lab.rating, 'the preview did not change');
      await sleep(300);
      await screenshot(page, 'lab.png');
    });

    await step('after a reload the panel opens on the same settings', async () => {
      const kept = (await state(page)).lab;
      await page.reload();
      await waitReady(page);
      await passConsent(page);
      await waitState(page, (t) => t.buttons && t.buttons.ButtonLab, 'the ButtonLab button');
      await tapButton(page, 'ButtonLab');
      const s = await waitState(page, (t) => t.lab, 'the lab panel');
      expect(JSON.stringify(s.lab) === JSON.stringify(kept), `${JSON.stringify(s.lab)} is not ${JSON.stringify(kept)}`);
      await tapButton(page, 'ButtonLabClose');
      await waitState(page, (t) => t.lab === null && t.buttons.ButtonEasy, 'the panel to close');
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

await runTest({ label: 'lab', what: 'the lab browser test', minutes: 6 }, main);
