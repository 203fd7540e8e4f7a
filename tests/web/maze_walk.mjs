// Reads a level in the `corridors levels` format and finds the way out of it.
// Cells are [x, z]: x the column (0 at the west edge), z the row (0 at the north edge).

export const NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3;
const WALL_BIT = [1, 2, 4, 8];  // a set bit is a wall
const STEP = [[0, -1], [1, 0], [0, 1], [-1, 0]];

export function parseLevel(text) {
  const lines = text.trim().split('\n');
  const head = lines[0].split(' ');
  if (head[0] !== 'level' || head.length !== 9) throw new Error(`not a level dump: ${lines[0]}`);
  const [width, height, beginX, beginY, endX, endY] = head.slice(3).map(Number);
  const rows = lines.slice(1, 1 + height).map((r) => [...r].map((c) => parseInt(c, 16)));
  if (rows.length !== height || rows.some((r) => r.length !== width)) throw new Error('level rows do not match its size');
  return { width, height, begin: [beginX, beginY], end: [endX, endY], rows };
}

export function isOpen(level, [x, z], dir) {
  return (level.rows[z][x] & WALL_BIT[dir]) === 0;
}

// Where one slide from `from` in `dir` stops: the first cell with a side open across the
// direction of travel, or the last cell before a wall or the grid's edge.
export function slideEnd(level, from, dir) {
  const across = dir === EAST || dir === WEST ? [NORTH, SOUTH] : [EAST, WEST];
  let cell = from;
  for (;;) {
    const next = [cell[0] + STEP[dir][0], cell[1] + STEP[dir][1]];
    if (next[0] < 0 || next[1] < 0 || next[0] >= level.width || next[1] >= level.height) return cell;
    if (!isOpen(level, cell, dir)) return cell;
    cell = next;
    if (across.some((d) => isOpen(level, cell, d))) return cell;
  }
}

// The slides that lead from `from` to the exit: [{ from, dir, to }, ...].
export function planSlides(level, from) {
  const plan = [];
  let cell = from;
  while (!(cell[0] === level.end[0] && cell[1] === level.end[1])) {
    const dir = nextDirection(level, cell);
    if (dir === null || plan.length > level.width * level.height) throw new Error(`no way out from ${cell}`);
    const to = slideEnd(level, cell, dir);
    plan.push({ from: cell, dir, to });
    cell = to;
  }
  return plan;
}

// The first direction of a shortest way from `from` to the exit, or null when there is none.
export function nextDirection(level, from) {
  const key = ([x, z]) => z * level.width + x;
  const firstDir = new Map([[key(from), -1]]);
  const queue = [from];
  while (queue.length) {
    const cell = queue.shift();
    const d0 = firstDir.get(key(cell));
    if (cell[0] === level.end[0] && cell[1] === level.end[1]) return d0 < 0 ? null : d0;
    for (let d = 0; d < 4; ++d) {
      if (!isOpen(level, cell, d)) continue;
      const next = [cell[0] + STEP[d][0], cell[1] + STEP[d][1]];
      if (next[0] < 0 || next[1] < 0 || next[0] >= level.width || next[1] >= level.height) continue;
      if (firstDir.has(key(next))) continue;
      firstDir.set(key(next), d0 < 0 ? d : d0);
      queue.push(next);
    }
  }
  return null;
}
