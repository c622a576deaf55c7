// Builds the whole map model in world units from the outline package and the hand-written
// latitude/longitude facts in data/. Pure: same inputs, same model.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { loadOutlines } from './outlineSource.mjs';
import { boundsOf, carveRing, distanceToRing, isSimpleRing, pointInRing, repairRing, ringCentroid, signedArea } from './geometry.mjs';
import { fitProjection } from './projection.mjs';
import { triangulateRing } from './triangulate.mjs';
import { innermostPoint } from './labelAnchor.mjs';
import { polylineMidpoint, regularPolygon, ribbon } from './shapes.mjs';
import { roundWorld } from './numberFormat.mjs';

export const WORLD_HEIGHT = 44; // world units from the northern to the southern tip
export const MAX_CAMERA_SIZE = 22.40063; // largest orthographic half-height of the camera
const KM_PER_DEGREE_LATITUDE = 111.2;

// The thirty puzzle pieces, in the puzzle's alphabetic order.
export const PUZZLE_NAMES = [
  'Andhra Pradesh', 'Arunachal Pradesh', 'Assam', 'Bihar', 'Chhattisgarh', 'Goa_base', 'Gujarat',
  'Haryana', 'Himachal Pradesh', 'Jammu Kashmir', 'Jharkhand', 'Karnataka', 'Kerala', 'Ladakh',
  'Madhya Pradesh', 'Maharashtra', 'Manipur', 'Meghalaya', 'Mizoram', 'Nagaland', 'Odisha',
  'Punjab', 'Rajasthan', 'Sikkim', 'Tamil Nadu', 'Telangana', 'Tripura', 'Uttar Pradesh',
  'Uttarakhand', 'West Bengal',
];

const UNION_TERRITORIES = new Set([
  'Andaman and Nicobar Islands', 'Chandigarh', 'Dadra and Nagar Haveli and Daman and Diu', 'Delhi',
  'Jammu Kashmir', 'Ladakh', 'Lakshadweep', 'Puducherry',
]);

// A city whose point falls just off the simplified coastline is moved onto the land it
// belongs to, by at most this much (world units); farther off is a fault in the facts.
export const COAST_SNAP_LIMIT = 0.35;

function readData(dataDir, file) {
  return JSON.parse(readFileSync(path.join(dataDir, file), 'utf8'));
}

function byName(a, b) {
  return a.name < b.name ? -1 : a.name > b.name ? 1 : 0;
}

function findFeature(rings, reference) {
  // Rings left out of the map are null here, so that ring indices still match the source.
  const candidates = rings.filter((r) => r !== null);
  if (reference.feature === 'centroid') {
    const ring = reference.ring !== undefined ? rings[reference.ring]
      : candidates.reduce((a, b) => (Math.abs(signedArea(b)) > Math.abs(signedArea(a)) ? b : a));
    return ringCentroid(ring);
  }
  const score = { southmost: (p) => p[1], northmost: (p) => -p[1], eastmost: (p) => p[0], westmost: (p) => -p[0] }[reference.feature];
  if (!score) throw new Error(`reference point "${reference.name}": unknown feature ${reference.feature}`);
  return candidates.flat().reduce((a, b) => (score(b) > score(a) ? b : a));
}

export function buildMap(dataDir, log = () => {}) {
  const outlineFixes = readData(dataDir, 'outline_fixes.json');
  const leftOut = new Set(outlineFixes.ringsLeftOut.map((r) => `${r.object}#${r.ring}`));
  const moved = new Set((outlineFixes.ringsMoved ?? []).map((r) => `${r.object}#${r.ring}`));
  const outlines = loadOutlines().map((o) => ({
    objectName: o.objectName,
    sourceRings: o.rings,
    rings: o.rings.filter((_, k) => !leftOut.has(`${o.objectName}#${k}`) && !moved.has(`${o.objectName}#${k}`)),
  }));
  // A ring the outline data gives to the wrong object joins the right one (after its own rings).
  for (const r of outlineFixes.ringsMoved ?? []) {
    const from = outlines.find((o) => o.objectName === r.object);
    const to = outlines.find((o) => o.objectName === r.to);
    if (!from || !to || !from.sourceRings[r.ring]) throw new Error(`outline fix: no ring ${r.ring} of "${r.object}" to move to "${r.to}"`);
    to.rings.push(from.sourceRings[r.ring]);
  }

  // SVG units → world units: centre the country's bounds on the origin, flip y, scale so the
  // country is WORLD_HEIGHT tall.
  const svgBounds = boundsOf(outlines.flatMap((o) => o.rings.flat()));
  const svgScale = WORLD_HEIGHT / (svgBounds.maxY - svgBounds.minY);
  const svgCentre = [(svgBounds.minX + svgBounds.maxX) / 2, (svgBounds.minY + svgBounds.maxY) / 2];
  const svgToWorld = ([x, y]) => [(x - svgCentre[0]) * svgScale, -(y - svgCentre[1]) * svgScale];

  // The projection, fitted to the reference points.
  const outlineByName = new Map(outlines.map((o) => [
    o.objectName, o.sourceRings.map((r, k) => (leftOut.has(`${o.objectName}#${k}`) ? null : r)),
  ]));
  const references = readData(dataDir, 'reference_points.json').points.map((r) => {
    const rings = outlineByName.get(r.object);
    if (!rings) throw new Error(`reference point "${r.name}": no outline "${r.object}"`);
    return { ...r, svg: findFeature(rings, r) };
  });
  const fit = fitProjection(references, svgToWorld).best;
  const project = (latitude, longitude) => svgToWorld(fit.toSvg({ latitude, longitude })).map(roundWorld);

  // States and union territories.
  let repairedVertices = 0;
  const counterClockwise = (points) => (signedArea(points) > 0 ? points : points.slice().reverse());
  const polygonsByObject = new Map(outlines.map((o) => [o.objectName, o.rings
    .map((ring) => {
      const world = ring.map((p) => svgToWorld(p).map(roundWorld));
      const repaired = repairRing(world);
      repairedVertices += repaired.removed;
      if (!repaired.simple) throw new Error(`${o.objectName}: a ring could not be made simple`);
      return counterClockwise(repaired.points);
    })
    .filter((points) => points.length >= 3)]));

  // The parts of the scattered union territories: a part drawn from its own outline is cut
  // out of the states around it, so that it is the only region under a finger there.
  const territoryParts = readData(dataDir, 'territory_parts.json').parts.map((part) => {
    const owner = polygonsByObject.get(part.object);
    if (!owner) throw new Error(`territory part "${part.part}": no outline "${part.object}"`);
    if (part.outline) {
      const outline = counterClockwise(part.outline.map(([lat, lon]) => project(lat, lon)));
      for (const hostName of part.carveFrom ?? []) {
        const host = polygonsByObject.get(hostName);
        if (!host) throw new Error(`territory part "${part.part}": no outline "${hostName}" to cut it from`);
        const carved = host.map((ring) => carveRing(ring, outline)).filter((ring) => ring !== null)
          .map((ring) => ring.map((p) => p.map(roundWorld)));
        for (const ring of carved) if (!isSimpleRing(ring)) throw new Error(`${hostName}: not simple once "${part.part}" is cut out`);
        polygonsByObject.set(hostName, carved);
      }
      owner.push(outline);
    }
    return { territory: part.object, part: part.part, centre: project(part.latitude, part.longitude) };
  });

  const states = outlines.map((o) => {
    const polygons = polygonsByObject.get(o.objectName).map((points) => ({ points, triangles: triangulateRing(points) }));
    const bounds = boundsOf(polygons.flatMap((p) => p.points));
    const pivot = [roundWorld((bounds.minX + bounds.maxX) / 2), roundWorld((bounds.minY + bounds.maxY) / 2)];
    const largest = polygons.reduce((a, b) => (signedArea(b.points) > signedArea(a.points) ? b : a));
    return {
      name: o.objectName,
      tag: 'State',
      unionTerritory: UNION_TERRITORIES.has(o.objectName),
      puzzlePiece: PUZZLE_NAMES.includes(o.objectName),
      pivot,
      labelAnchor: innermostPoint(largest.points).map(roundWorld),
      polygons,
    };
  });
  const missingPieces = PUZZLE_NAMES.filter((n) => !states.some((s) => s.name === n));
  if (missingPieces.length) throw new Error(`no region for puzzle pieces ${missingPieces.join(', ')}`);

  const landRings = states.flatMap((s) => s.polygons.map((p) => p.points));
  const stateOf = (point) => states.find((s) => s.polygons.some((p) => pointInRing(point, p.points)));
  const distanceToState = (point, stateName) => {
    const state = states.find((s) => s.name === stateName);
    if (!state) throw new Error(`unknown state "${stateName}"`);
    return Math.min(...state.polygons.map((p) => (pointInRing(point, p.points) ? 0 : distanceToRing(point, p.points))));
  };
  const warnings = [];
  const checkPlacedIn = (kind, name, point, stateName) => {
    if (!stateName) return;
    const d = distanceToState(point, stateName);
    if (d > COAST_SNAP_LIMIT) warnings.push(`${kind} "${name}" is ${d.toFixed(2)} units outside ${stateName} (found in ${stateOf(point)?.name ?? 'the sea'})`);
  };

  // Rivers.
  const rivers = readData(dataDir, 'rivers.json').rivers.map((r) => {
    if (!r.name.includes('River')) throw new Error(`river "${r.name}": name must contain "River"`);
    const course = r.course.map(([lat, lon]) => project(lat, lon));
    const mesh = ribbon(course, r.width);
    return {
      name: r.name,
      states: r.states,
      tag: 'River',
      width: r.width,
      labelAnchor: polylineMidpoint(course).map(roundWorld),
      course,
      points: mesh.points.map((p) => p.map(roundWorld)),
      triangles: mesh.triangles,
    };
  }).sort(byName);

  // National parks: a 16-sided polygon of the park's area, never smaller than a fingertip.
  const parksData = readData(dataDir, 'national_parks.json');
  const worldUnitsPerKm = (() => {
    const a = project(20, 80);
    const b = project(21, 80);
    return Math.hypot(a[0] - b[0], a[1] - b[1]) / KM_PER_DEGREE_LATITUDE;
  })();
  const nationalParks = parksData.parks.map((p) => {
    const centre = project(p.latitude, p.longitude);
    checkPlacedIn('national park', p.name, centre, p.state);
    // The touch area of a small park is enlarged, but never into a neighbouring state.
    const areaRadius = Math.sqrt(p.areaKm2 / Math.PI) * worldUnitsPerKm;
    const inNeighbour = (r) => regularPolygon(centre, r, 16).points
      .some((q) => states.some((s) => s.name !== p.state && s.polygons.some((poly) => pointInRing(q, poly.points))));
    let radius = Math.min(parksData.largestRadius, Math.max(parksData.smallestRadius, areaRadius));
    while (radius > areaRadius && inNeighbour(radius)) radius = Math.max(areaRadius, radius * 0.95);
    const mesh = regularPolygon(centre, radius, 16);
    return {
      name: p.name,
      state: p.state,
      areaRadius: roundWorld(areaRadius),
      tag: 'National Park',
      pivot: centre,
      labelAnchor: centre,
      radius: roundWorld(radius),
      points: mesh.points.map((q) => q.map(roundWorld)),
      triangles: mesh.triangles,
    };
  }).sort(byName);

  // Place catalogues: cities must stand on land, peaks are checked against their state only.
  const snapped = [];
  const cities = readData(dataDir, 'cities.json').cities.map((c) => {
    let point = project(c.latitude, c.longitude);
    checkPlacedIn('city', c.name, point, c.state);
    if (!landRings.some((r) => pointInRing(point, r))) {
      const moved = moveOntoLand(point, states.find((s) => s.name === c.state), COAST_SNAP_LIMIT);
      if (!moved) throw new Error(`city "${c.name}" lies in the sea, more than ${COAST_SNAP_LIMIT} units off the coast`);
      snapped.push(`${c.name} moved ${Math.hypot(moved[0] - point[0], moved[1] - point[1]).toFixed(3)} units onto the coast of ${c.state}`);
      point = moved;
    }
    return { name: c.name, state: c.state, position: point };
  });
  const peaks = readData(dataDir, 'peaks.json').peaks.map((p) => {
    const point = project(p.latitude, p.longitude);
    checkPlacedIn('peak', p.name, point, p.state);
    return { name: p.name, state: p.state, elevationM: p.elevationM, position: point };
  });

  const landBounds = boundsOf(landRings.flat());
  return {
    fit, references, svgScale, svgCentre, repairedVertices, warnings, snapped, territoryParts,
    states, rivers, nationalParks, cities, peaks, landBounds, worldUnitsPerKm,
  };
}

// The nearest coast point of the state, pulled a little inland (towards the ring's centroid,
// so that it also works on islets smaller than any fixed step), or null when the coast is
// farther than limit.
function moveOntoLand(point, state, limit) {
  if (!state) return null;
  let best = null;
  let bestDistance = Infinity;
  for (const polygon of state.polygons) {
    const ring = polygon.points;
    const centre = ringCentroid(ring);
    for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      const a = ring[j];
      const b = ring[i];
      const dx = b[0] - a[0];
      const dy = b[1] - a[1];
      const ls = dx * dx + dy * dy;
      const t = ls > 0 ? Math.max(0, Math.min(1, ((point[0] - a[0]) * dx + (point[1] - a[1]) * dy) / ls)) : 0;
      const q = [a[0] + t * dx, a[1] + t * dy];
      const d = Math.hypot(q[0] - point[0], q[1] - point[1]);
      if (d >= bestDistance) continue;
      const reach = Math.hypot(centre[0] - q[0], centre[1] - q[1]);
      const f = Math.min(0.5, 0.03 / (reach || 1));
      const inland = [q[0] + f * (centre[0] - q[0]), q[1] + f * (centre[1] - q[1])].map(roundWorld);
      if (pointInRing(inland, ring)) {
        bestDistance = d;
        best = inland;
      }
    }
  }
  return bestDistance <= limit ? best : null;
}
