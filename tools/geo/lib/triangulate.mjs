// Ear clipping of one simple polygon (no holes) into triangles, as indices into its points.
// O(n²) per polygon, which is instant for the outline sizes here (≤ 1000 points).
import { signedArea } from './geometry.mjs';

function cross(o, a, b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

function pointInTriangle(p, a, b, c) {
  // Counter-clockwise triangle; points on its edges count as inside so that no ear is cut
  // across a vertex lying on its diagonal.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// points: [[x, y] ...] counter-clockwise (positive signed area). Returns flat index triples,
// each triangle counter-clockwise.
export function triangulateRing(points) {
  if (signedArea(points) <= 0) throw new Error('triangulateRing: ring must be counter-clockwise');
  const remaining = points.map((_, i) => i);
  const triangles = [];
  const isEar = (k) => {
    const n = remaining.length;
    const ia = remaining[(k - 1 + n) % n];
    const ib = remaining[k];
    const ic = remaining[(k + 1) % n];
    const a = points[ia];
    const b = points[ib];
    const c = points[ic];
    if (cross(a, b, c) <= 0) return false;
    for (const j of remaining) {
      if (j === ia || j === ib || j === ic) continue;
      const p = points[j];
      if ((p[0] === a[0] && p[1] === a[1]) || (p[0] === c[0] && p[1] === c[1])) continue;
      if (pointInTriangle(p, a, b, c)) return false;
    }
    return true;
  };
  let guard = 0;
  let k = 0;
  while (remaining.length > 3) {
    const n = remaining.length;
    let found = -1;
    for (let step = 0; step < n; step++) {
      const candidate = (k + step) % n;
      if (isEar(candidate)) {
        found = candidate;
        break;
      }
    }
    if (found < 0) throw new Error(`triangulateRing: no ear left with ${n} points (ring not simple?)`);
    const m = remaining.length;
    triangles.push(remaining[(found - 1 + m) % m], remaining[found], remaining[(found + 1) % m]);
    remaining.splice(found, 1);
    k = found % remaining.length;
    if (++guard > points.length * 4) throw new Error('triangulateRing: did not finish');
  }
  triangles.push(remaining[0], remaining[1], remaining[2]);
  return triangles;
}
