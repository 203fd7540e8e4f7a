// The page's backup codec (web/access.js) and the game's (corridors backup / restore) must
// read and write the same codes: a code made on one restores on the other, key for key,
// and both refuse the same bad codes. Run by ctest with the game's binary:
//   node tests/web/backup_codecs_agree.mjs build/default/corridors
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const game = process.argv[2];
if (!game) {
  console.error('usage: node backup_codecs_agree.mjs PATH_TO_CORRIDORS');
  process.exit(2);
}

// access.js as the page runs it, over the least of a DOM it touches while loading.
function loadPageCodec() {
  const element = () => ({ style: {}, setAttribute() {}, appendChild() {}, addEventListener() {}, remove() {} });
  const page = {
    document: { createElement: element, head: { appendChild() {} }, body: { appendChild() {} }, addEventListener() {} },
    navigator: {},
    localStorage: { getItem: () => null, setItem() {} },
  };
  page.window = page;
  const here = dirname(fileURLToPath(import.meta.url));
  vm.runInNewContext(readFileSync(join(here, '../../web/access.js'), 'utf8'), page);
  return page.corridorsAccess;
}
const page = loadPageCodec();

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else {
    failed++;
    console.log(`FAIL ${what}`);
  }
}
function run(dir, ...args) {
  return spawnSync(game, [...args, '--data-dir', dir], { encoding: 'utf8' });
}
const sorted = (o) => JSON.stringify(Object.keys(o || {}).sort().map((k) => [k, o[k]]));
const same = (a, b) => sorted(a) === sorted(b);

// One key of every kind the game stores, at values near the ends of their ranges.
const store = {
  SETTINGS_MUSIC_VOLUME: 100, SETTINGS_SFX_VOLUME: 0, SETTINGS_JOYSTICK: 1, SETTINGS_JOYSTICK_SIDE: 1,
  SETTINGS_HIGH_CONTRAST: 1, SETTINGS_REDUCED_MOTION: 1, SETTINGS_AUDIO_GUIDE: 1, SETTINGS_QUICK_START: 1,
  SETTINGS_HAPTICS: 0, IS__GUIDE: 1, Hint_Count: 2147483647, DAILY_DAYS: 3, TIP_QUICK_START: 1,
  LAST_MODE_PLAYED: -2147483648, LAB_WIDTH: 30, LAB_HEIGHT: 6, LAB_STRAIGHT: 100, LAB_LOOPS: 0, LAB_SEED: -7,
  LEVEL_EASY: 20, LEVEL_NORMAL: 0, LEVEL_HARD: 1, LEVEL_EASY0: 3, LEVEL_HARD19: 1,
  BEST_TIME_NORMAL7: 12345, BEST_SLIDES_HARD19: 42,
  DAILY_TIME20270104: 8300, DAILY_SLIDES20240229: 17, DAILY_STARS20261231: 3,
  RUN_EASY0_T: 9000, RUN_EASY0_S: 12, RUN_EASY0_N: 2, RUN_EASY0_0: 305419896, RUN_EASY0_1: -1,
  OWN0_SIZE: 1542, OWN0_ENDS: 35, OWN0_E0: 5, OWN0_NAME0: 65, OWN49_SIZE: 1, OWN49_TIME: 12,
  RUN_DAILY20270104_T: 5000, RUN_DAILY20270104_S: 9, RUN_DAILY20270104_N: 1, RUN_DAILY20270104_0: 77,
};

// Page -> game: the game takes the page's code whole, and its own backup is the same code.
{
  const dir = mkdtempSync(join(tmpdir(), 'codec-'));
  const code = page.encode(store);
  const restored = run(dir, 'restore', code, '--yes');
  check(restored.status === 0, `the game restores the page's code (exit ${restored.status}: ${restored.stderr.trim()})`);
  const back = run(dir, 'backup').stdout.trim();
  check(back === code, `the game's backup of what it restored is the page's code\n  page ${code}\n  game ${back}`);
  const read = page.decode(back);
  check(same(read.values, store), `the page reads the game's code back to the same keys: ${JSON.stringify(read)}`);
}

// Bad codes: both refuse, with the same words.
const good = page.encode({ LEVEL_EASY: 2 });
const bad = [
  ['not a code', 'hello'],
  ['newer format', good.replace('CORRIDORS-1-', 'CORRIDORS-2-')],
  ['check missing', good.slice(0, good.lastIndexOf('-'))],
  ['damaged check', good.slice(0, -1) + (good.endsWith('0') ? '1' : '0')],
  ['unknown key', page.encode({ LEVEL_EASY: 2, NO_SUCH_KEY: 1 })],
  ['completed count over the level count', page.encode({ LEVEL_EASY: 21 })],
  ['level past the mode', page.encode({ LEVEL_EASY20: 1 })],
  ['setting out of range', page.encode({ SETTINGS_MUSIC_VOLUME: 101 })],
  ['no such day', page.encode({ DAILY_TIME20230229: 5 })],
  ['negative stars', page.encode({ LEVEL_EASY3: -1 })],
];
for (const [what, code] of bad) {
  const dir = mkdtempSync(join(tmpdir(), 'codec-'));
  const r = run(dir, 'restore', code, '--yes');
  const said = page.decode(code).error;
  check(r.status === 1 && said !== undefined, `${what}: both refuse (game exit ${r.status}, page ${JSON.stringify(said)})`);
  check(said !== undefined && r.stderr.includes(said), `${what}: the same words\n  page ${said}\n  game ${r.stderr.trim()}`);
}

console.log(`codecs: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
