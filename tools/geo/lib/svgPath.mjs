// Turns an SVG path "d" string into closed rings of [x, y] points (SVG units, y down).
// The outline package uses only straight segments (M/L/H/V/Z, absolute and relative);
// curve commands are reduced to their end points, which is exact enough for map outlines.

const ARGUMENT_COUNT = { M: 2, L: 2, H: 1, V: 1, C: 6, S: 4, Q: 4, T: 2, A: 7, Z: 0 };

function tokenize(d) {
  const tokens = [];
  const re = /([MLHVCSQTAZmlhvcsqtaz])|(-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)/g;
  let m;
  while ((m = re.exec(d)) !== null) {
    tokens.push(m[1] !== undefined ? m[1] : Number(m[2]));
  }
  return tokens;
}

export function parsePathRings(d) {
  const tokens = tokenize(d);
  const rings = [];
  let ring = null;
  let x = 0;
  let y = 0;
  let startX = 0;
  let startY = 0;
  let command = null;
  let i = 0;
  const closeRing = () => {
    if (ring && ring.length >= 3) rings.push(ring);
    ring = null;
  };
  while (i < tokens.length) {
    if (typeof tokens[i] === 'string') {
      command = tokens[i++];
      if (command === 'Z' || command === 'z') {
        closeRing();
        x = startX;
        y = startY;
        continue;
      }
    } else if (command === null) {
      throw new Error(`path data starts with a number: ${d.slice(0, 40)}`);
    }
    const upper = command.toUpperCase();
    const relative = command !== upper;
    const args = tokens.slice(i, i + ARGUMENT_COUNT[upper]);
    i += ARGUMENT_COUNT[upper];
    if (args.length < ARGUMENT_COUNT[upper] || args.some((a) => typeof a !== 'number')) {
      throw new Error(`malformed path data near token ${i}`);
    }
    if (upper === 'M') {
      closeRing();
      x = relative ? x + args[0] : args[0];
      y = relative ? y + args[1] : args[1];
      startX = x;
      startY = y;
      ring = [[x, y]];
      // Further coordinate pairs after a move are line-to commands.
      command = relative ? 'l' : 'L';
      continue;
    }
    if (upper === 'H') x = relative ? x + args[0] : args[0];
    else if (upper === 'V') y = relative ? y + args[0] : args[0];
    else {
      const n = args.length;
      x = relative ? x + args[n - 2] : args[n - 2];
      y = relative ? y + args[n - 1] : args[n - 1];
    }
    if (!ring) ring = [[startX, startY]];
    ring.push([x, y]);
  }
  closeRing();
  return rings;
}
