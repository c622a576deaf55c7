// A label anchor well inside a polygon: the point farthest from its outline (found by a
// grid search refined three times), so that a label on a concave state does not fall
// outside it the way a centroid can.
import { boundsOf, distanceToRing, pointInRing } from './geometry.mjs';

export function innermostPoint(ring) {
  const b = boundsOf(ring);
  let best = null;
  let bestDistance = -1;
  let centre = [(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2];
  let halfW = (b.maxX - b.minX) / 2;
  let halfH = (b.maxY - b.minY) / 2;
  const steps = 24;
  for (let round = 0; round < 4; round++) {
    for (let i = 0; i <= steps; i++) {
      for (let j = 0; j <= steps; j++) {
        const p = [centre[0] - halfW + (2 * halfW * i) / steps, centre[1] - halfH + (2 * halfH * j) / steps];
        if (!pointInRing(p, ring)) continue;
        const d = distanceToRing(p, ring);
        if (d > bestDistance) {
          bestDistance = d;
          best = p;
        }
      }
    }
    if (!best) break;
    centre = best;
    halfW /= 6;
    halfH /= 6;
  }
  return best ?? ring[0];
}
