// How the play scene reads in a screenshot, as tests/support/look_survey.h measures it in
// the window: the locator's and the exit's visible areas (by their colours), the
// locator's and the wall tops' contrast with the floor (at the spots the state's `look`
// key names), and the share of the width the outer walls span. Areas are given in pixels
// of a 720-wide screen, so the budgets match the window's.

function hsv([r, g, b]) {
  const mx = Math.max(r, g, b), mn = Math.min(r, g, b), d = mx - mn;
  let h = 0;
  if (d > 1e-6) {
    if (mx === r) h = 60 * ((((g - b) / d) % 6) + 6) % 360;
    else if (mx === g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  return [h, mx > 0 ? d / mx : 0, mx];
}

export const isLocator = (c) => { const [h, s, v] = hsv(c); return h >= 295 && h <= 330 && s >= 0.45 && v >= 0.55; };
export const isExit = (c) => { const [h, s, v] = hsv(c); return h >= 36 && h <= 56 && s >= 0.5 && v >= 0.6; };

const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
export const luminance = ([r, g, b]) => 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
const median = (v) => (v.length ? [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)] : 0);

// `img` a decoded screenshot; `look` the state's look object; `buffer` the game's screen
// size ([width, height], the units of the look spots, origin bottom-left).
export function measureLook(img, look, buffer) {
  const k = img.width / buffer[0];
  const at = (x, y) => {
    const i = (y * img.width + x) * 4;
    return [img.rgba[i] / 255, img.rgba[i + 1] / 255, img.rgba[i + 2] / 255];
  };
  const places = (list) => (list || [])
    .map(([x, y]) => [Math.floor(x * k), Math.floor((buffer[1] - y) * k)])
    .filter(([x, y]) => x >= 0 && y >= 0 && x < img.width && y < img.height);
  const floorAt = places(look.floor);
  // A frame scaled up to the screenshot blends a thin wall top with its sides: the top is
  // the lightest pixel around each spot.
  const lightest = ([x, y]) => {
    let best = at(x, y);
    for (let dy = -2; dy <= 2; ++dy)
      for (let dx = -2; dx <= 2; ++dx) {
        const px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
        const c = at(px, py);
        if (luminance(c) > luminance(best)) best = c;
      }
    return best;
  };
  const floor = floorAt.map(([x, y]) => at(x, y)), tops = places(look.wallTops).map(lightest);
  // The walls' span is read in the rows the floor spots cover: inside the maze, clear of
  // the buttons and the joystick.
  // Spread a little past the spots: the south wall, the widest in the angled view, lies
  // below the last of them.
  const spotFrom = Math.min(...floorAt.map((p) => p[1])), spotTo = Math.max(...floorAt.map((p) => p[1]));
  const rowFrom = Math.floor(spotFrom - (spotTo - spotFrom) * 0.2), rowTo = Math.ceil(spotTo + (spotTo - spotFrom) * 0.2);
  const lf = median(floor.map(luminance)), lt = median(tops.map(luminance));
  const top = [0, 1, 2].map((i) => median(tops.map((c) => c[i])));
  let locator = 0, exit = 0;
  const loc = [[], [], []];
  const columns = new Array(img.width).fill(0);
  for (let y = 0; y < img.height; ++y)
    for (let x = 0; x < img.width; ++x) {
      const c = at(x, y);
      if (isLocator(c)) {
        ++locator;
        for (let i = 0; i < 3; ++i) loc[i].push(c[i]);
      }
      if (isExit(c)) ++exit;
      // Upscaled frames blend neighbours: a looser match than in the window.
      if (y >= rowFrom && y <= rowTo && Math.abs(c[0] - top[0]) + Math.abs(c[1] - top[1]) + Math.abs(c[2] - top[2]) < 0.18)
        ++columns[x];
    }
  // The outer walls' tops run slanted in the angled view: a column needs only a few.
  const enough = 2;
  const left = columns.findIndex((n) => n >= enough);
  const right = columns.length - 1 - [...columns].reverse().findIndex((n) => n >= enough);
  const ll = luminance(loc.map(median));
  const toRef = (720 / img.width) ** 2;
  return {
    locatorArea: locator * toRef,
    locatorContrast: locator ? contrast(ll, lf) : 0,
    exitArea: exit * toRef,
    wallContrast: contrast(lf, lt),
    widthShare: left >= 0 ? (right - left + 1) / img.width : 0,
    floorSpots: floor.length,
    wallSpots: tops.length,
  };
}

// The contrast of text with what is behind it inside a rectangle [x, y, width, height] of
// `img` (image pixels, origin top-left): the background is the rectangle's most common
// colour, the text the colour furthest from it in luminance among the pixels that differ
// from it clearly (the darkest or lightest 10 % of those, past the glyphs' soft edges).
export function textContrast(img, [x, y, w, h]) {
  const counts = new Map(), pixels = [];
  for (let yy = Math.max(0, Math.floor(y)); yy < Math.min(img.height, Math.ceil(y + h)); ++yy)
    for (let xx = Math.max(0, Math.floor(x)); xx < Math.min(img.width, Math.ceil(x + w)); ++xx) {
      const i = (yy * img.width + xx) * 4;
      const c = [img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]];
      const key = ((c[0] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[2] >> 3);
      const e = counts.get(key) || { n: 0, c };
      e.n++;
      counts.set(key, e);
      pixels.push(c);
    }
  let back = null;
  for (const e of counts.values()) if (!back || e.n > back.n) back = e;
  if (!back) return { ratio: 0, background: null, text: null };
  const lb = luminance(back.c.map((v) => v / 255));
  const away = pixels.map((c) => ({ c, l: luminance(c.map((v) => v / 255)) }))
    .filter((p) => contrast(p.l, lb) > 1.3).sort((a, b) => Math.abs(b.l - lb) - Math.abs(a.l - lb));
  if (!away.length) return { ratio: 1, background: back.c, text: null };
  const pick = away[Math.floor(away.length * 0.1)];
  return { ratio: contrast(pick.l, lb), background: back.c, text: pick.c };
}
