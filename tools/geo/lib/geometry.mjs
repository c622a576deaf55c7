// Plane geometry on rings of [x, y] points: areas, bounds, containment, simplicity.

export function signedArea(ring) {
  let twiceArea = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    twiceArea += ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
  }
  return twiceArea / 2;
}

export function ringCentroid(ring) {
  let twiceArea = 0;
  let cx = 0;
  let cy = 0;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const cross = ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
    twiceArea += cross;
    cx += (ring[j][0] + ring[i][0]) * cross;
    cy += (ring[j][1] + ring[i][1]) * cross;
  }
  return [cx / (3 * twiceArea), cy / (3 * twiceArea)];
}

export function boundsOf(points) {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const [x, y] of points) {
    if (x < minX) minX = x;
    if (y < minY) minY = y;
    if (x > maxX) maxX = x;
    if (y > maxY) maxY = y;
  }
  return { minX, minY, maxX, maxY };
}

export function pointInRing([px, py], ring) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if (yi > py !== yj > py && px < ((xj - xi) * (py - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

export function distanceToSegment([px, py], [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const lengthSquared = dx * dx + dy * dy;
  let t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

export function distanceToRing(point, ring) {
  let best = Infinity;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    best = Math.min(best, distanceToSegment(point, ring[j], ring[i]));
  }
  return best;
}

function orientation(a, b, c) {
  const v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

function onSegment(a, b, p) {
  return (
    Math.min(a[0], b[0]) <= p[0] && p[0] <= Math.max(a[0], b[0]) &&
    Math.min(a[1], b[1]) <= p[1] && p[1] <= Math.max(a[1], b[1])
  );
}

// True when the closed segments ab and cd share at least one point.
export function segmentsTouch(a, b, c, d) {
  const o1 = orientation(a, b, c);
  const o2 = orientation(a, b, d);
  const o3 = orientation(c, d, a);
  const o4 = orientation(c, d, b);
  if (o1 !== o2 && o3 !== o4) return true;
  if (o1 === 0 && onSegment(a, b, c)) return true;
  if (o2 === 0 && onSegment(a, b, d)) return true;
  if (o3 === 0 && onSegment(c, d, a)) return true;
  if (o4 === 0 && onSegment(c, d, b)) return true;
  return false;
}

// Finds the first pair of non-adjacent edges that touch, or null when the ring is simple.
// Edges are bucketed on a grid so that the 1000-point rings stay fast.
export function findSelfIntersection(ring) {
  const n = ring.length;
  if (n < 3) return { edgeA: 0, edgeB: 0, reason: 'fewer than three points' };
  for (let i = 0; i < n; i++) {
    const next = ring[(i + 1) % n];
    if (next[0] === ring[i][0] && next[1] === ring[i][1]) return { edgeA: i, edgeB: i, reason: 'repeated point' };
  }
  const b = boundsOf(ring);
  const cells = Math.max(1, Math.ceil(Math.sqrt(n)));
  const cellW = (b.maxX - b.minX) / cells || 1;
  const cellH = (b.maxY - b.minY) / cells || 1;
  const grid = new Map();
  const cellRange = (i) => {
    const p = ring[i];
    const q = ring[(i + 1) % n];
    const x0 = Math.min(cells - 1, Math.floor((Math.min(p[0], q[0]) - b.minX) / cellW));
    const x1 = Math.min(cells - 1, Math.floor((Math.max(p[0], q[0]) - b.minX) / cellW));
    const y0 = Math.min(cells - 1, Math.floor((Math.min(p[1], q[1]) - b.minY) / cellH));
    const y1 = Math.min(cells - 1, Math.floor((Math.max(p[1], q[1]) - b.minY) / cellH));
    return [x0, x1, y0, y1];
  };
  for (let i = 0; i < n; i++) {
    const [x0, x1, y0, y1] = cellRange(i);
    for (let gx = x0; gx <= x1; gx++) {
      for (let gy = y0; gy <= y1; gy++) {
        const key = gx * cells + gy;
        if (!grid.has(key)) grid.set(key, []);
        grid.get(key).push(i);
      }
    }
  }
  for (const edges of grid.values()) {
    for (let s = 0; s < edges.length; s++) {
      for (let t = s + 1; t < edges.length; t++) {
        const i = edges[s];
        const j = edges[t];
        const adjacent = Math.abs(i - j) === 1 || Math.abs(i - j) === n - 1;
        if (adjacent) {
          // Adjacent edges share one end; they must not fold back onto each other.
          const [first, second] = (j - i + n) % n === 1 ? [i, j] : [j, i];
          const a = ring[first];
          const shared = ring[second];
          const c = ring[(second + 1) % n];
          if (orientation(a, shared, c) === 0 && (a[0] - shared[0]) * (c[0] - shared[0]) + (a[1] - shared[1]) * (c[1] - shared[1]) > 0) {
            return { edgeA: first, edgeB: second, reason: 'edge folds back' };
          }
          continue;
        }
        if (segmentsTouch(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) {
          return { edgeA: Math.min(i, j), edgeB: Math.max(i, j), reason: 'edges cross or touch' };
        }
      }
    }
  }
  return null;
}

export function isSimpleRing(ring) {
  return findSelfIntersection(ring) === null;
}

// Removes repeated points (the outline data closes each ring by repeating its first point)
// and spikes (a point whose neighbours coincide), which would make a ring non-simple.
export function cleanRing(ring) {
  let points = ring.map((p) => [p[0], p[1]]);
  let changed = true;
  while (changed && points.length >= 3) {
    changed = false;
    const kept = [];
    for (let i = 0; i < points.length; i++) {
      const prev = kept.length ? kept[kept.length - 1] : points[points.length - 1];
      const p = points[i];
      if (p[0] === prev[0] && p[1] === prev[1]) {
        changed = true;
        continue;
      }
      kept.push(p);
    }
    const result = [];
    for (let i = 0; i < kept.length; i++) {
      const prev = kept[(i - 1 + kept.length) % kept.length];
      const next = kept[(i + 1) % kept.length];
      const p = kept[i];
      const cross = (p[0] - prev[0]) * (next[1] - prev[1]) - (p[1] - prev[1]) * (next[0] - prev[0]);
      // Drop exactly collinear points that turn back (spikes) or lie on a straight run.
      // Exactly collinear points add nothing on a straight run (dot < 0) and fold the
      // ring back onto itself on a spike (dot >= 0): both go.
      if (cross === 0 && kept.length > 3) {
        changed = true;
        continue;
      }
      result.push(p);
    }
    points = result;
  }
  return points;
}

// Makes a ring simple by dropping the vertex that closes each crossing, one at a time.
// Only a few tiny islands of the outline data need it; the count is reported by the caller.
export function repairRing(ring) {
  let points = cleanRing(ring);
  let removed = 0;
  for (let crossing = findSelfIntersection(points); crossing && points.length > 3; crossing = findSelfIntersection(points)) {
    points.splice((crossing.edgeA + 1) % points.length, 1);
    points = cleanRing(points);
    removed++;
  }
  return { points, removed, simple: points.length >= 3 && findSelfIntersection(points) === null };
}

// Where segment ab crosses segment cd: the fraction along ab, or null.
function crossingFraction(a, b, c, d) {
  const rx = b[0] - a[0];
  const ry = b[1] - a[1];
  const sx = d[0] - c[0];
  const sy = d[1] - c[1];
  const denominator = rx * sy - ry * sx;
  if (denominator === 0) return null;
  const t = ((c[0] - a[0]) * sy - (c[1] - a[1]) * sx) / denominator;
  const u = ((c[0] - a[0]) * ry - (c[1] - a[1]) * rx) / denominator;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1 ? t : null;
}

// The ring `host` with the small ring `cut` taken out of it, both counter-clockwise: where
// the host's boundary enters the cut it follows the cut's boundary backwards to where it
// leaves. Meant for a small place on a state's edge (a coastal enclave): the host's
// boundary may cross the cut any number of times, but the cut must not lie wholly inside
// the host (that would need a hole). Returns the host unchanged when they do not meet, and
// null when the host lies wholly inside the cut.
export function carveRing(host, cut) {
  const start = host.findIndex((p) => !pointInRing(p, cut));
  if (start < 0) return null;
  const ring = [...host.slice(start), ...host.slice(0, start)];
  const m = cut.length;
  const out = [];
  let entry = null;
  let crossings = 0;
  for (let i = 0; i < ring.length; i++) {
    const a = ring[i];
    const b = ring[(i + 1) % ring.length];
    if (!entry) out.push(a);
    const hits = [];
    for (let k = 0; k < m; k++) {
      const t = crossingFraction(a, b, cut[k], cut[(k + 1) % m]);
      if (t !== null) hits.push({ t, k, point: [a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])] });
    }
    hits.sort((p, q) => p.t - q.t);
    for (const hit of hits) {
      crossings++;
      if (!entry) {
        entry = hit;
        continue;
      }
      out.push(entry.point);
      // Backwards along the cut from the entry edge's start to the exit edge's end.
      if (entry.k !== hit.k) {
        for (let k = entry.k; k !== hit.k; k = (k - 1 + m) % m) out.push(cut[k]);
      }
      out.push(hit.point);
      entry = null;
    }
  }
  if (entry) throw new Error('carveRing: the host boundary enters the cut and never leaves it');
  if (crossings === 0 && cut.every((p) => pointInRing(p, host))) throw new Error('carveRing: the cut lies wholly inside the host');
  return crossings === 0 ? host : out;
}
