#!/usr/bin/env node
// Checks the generated map and place catalogues in an assets folder:
//   node check.mjs <assets folder>
// names, counts, simple polygons, sound triangulations, pieces that fit their regions,
// cities on land, no two catalogue entries with one name. Exits 1 on the first failed group.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { findSelfIntersection, pointInRing, signedArea } from './lib/geometry.mjs';
import { PUZZLE_NAMES } from './lib/mapBuilder.mjs';

const assets = process.argv[2];
if (!assets) {
  console.error('usage: node check.mjs <assets folder>');
  process.exit(2);
}
const readJson = (...parts) => JSON.parse(readFileSync(path.join(assets, ...parts), 'utf8'));
const failures = [];
let passed = 0;
let failedGroups = 0;
function check(group, fn) {
  const problems = [];
  fn((message) => problems.push(message));
  if (problems.length) {
    failures.push(...problems.slice(0, 20).map((p) => `${group}: ${p}`));
    failedGroups++;
  } else passed++;
  console.log(`${problems.length ? 'FAIL' : 'ok  '} ${group}${problems.length ? ` (${problems.length} problems)` : ''}`);
}

const pairs = (flat) => {
  const points = [];
  for (let i = 0; i < flat.length; i += 2) points.push([flat[i], flat[i + 1]]);
  return points;
};

const states = readJson('map', 'states.json').states;
const pieces = readJson('map', 'puzzle_pieces.json').pieces;
const rivers = readJson('map', 'rivers.json').rivers;
const parks = readJson('map', 'national_parks.json').nationalParks;
const mapInfo = readJson('map', 'map.json');
const cities = readJson('Resources', 'IndianCities.json');
const peaks = readJson('Resources', 'IndiaMountains.json');

const UNION_TERRITORIES = ['Andaman and Nicobar Islands', 'Chandigarh', 'Dadra and Nagar Haveli and Daman and Diu', 'Delhi', 'Jammu Kashmir', 'Ladakh', 'Lakshadweep', 'Puducherry'];
const REQUIRED_RIVERS = ['Ganga', 'Yamuna', 'Brahmaputra', 'Indus', 'Godavari', 'Krishna', 'Kaveri', 'Narmada', 'Tapi', 'Mahanadi', 'Chambal', 'Sutlej', 'Son', 'Damodar'].map((n) => `${n} River`);
// Seat of government of every state and union territory, as the catalogue must name it.
const CAPITALS = {
  'Andhra Pradesh': 'Amaravati', 'Arunachal Pradesh': 'Itanagar', Assam: 'Dispur', Bihar: 'Patna',
  Chhattisgarh: 'Raipur', Goa_base: 'Panaji', Gujarat: 'Gandhinagar', Haryana: 'Chandigarh',
  'Himachal Pradesh': 'Shimla', Jharkhand: 'Ranchi', Karnataka: 'Bengaluru', Kerala: 'Thiruvananthapuram',
  'Madhya Pradesh': 'Bhopal', Maharashtra: 'Mumbai', Manipur: 'Imphal', Meghalaya: 'Shillong',
  Mizoram: 'Aizawl', Nagaland: 'Kohima', Odisha: 'Bhubaneswar', Punjab: 'Chandigarh', Rajasthan: 'Jaipur',
  Sikkim: 'Gangtok', 'Tamil Nadu': 'Chennai', Telangana: 'Hyderabad', Tripura: 'Agartala',
  'Uttar Pradesh': 'Lucknow', Uttarakhand: 'Dehradun', 'West Bengal': 'Kolkata',
  'Andaman and Nicobar Islands': 'Sri Vijaya Puram', Chandigarh_UT: 'Chandigarh', 'Dadra and Nagar Haveli and Daman and Diu': 'Daman',
  Delhi: 'New Delhi', 'Jammu Kashmir': 'Srinagar', Ladakh: 'Leh', Lakshadweep: 'Kavaratti', Puducherry: 'Puducherry',
};

function checkMesh(report, owner, points, triangles) {
  if (points.length < 3) return report(`${owner}: fewer than 3 points`);
  if (triangles.length !== 3 * (points.length - 2)) report(`${owner}: ${triangles.length / 3} triangles for ${points.length} points`);
  let area = 0;
  for (let t = 0; t < triangles.length; t += 3) {
    const [a, b, c] = [triangles[t], triangles[t + 1], triangles[t + 2]].map((i) => points[i]);
    if (!a || !b || !c) return report(`${owner}: triangle ${t / 3} has an index out of range`);
    const triangleArea = signedArea([a, b, c]);
    if (triangleArea < -1e-9) report(`${owner}: triangle ${t / 3} is clockwise`);
    area += triangleArea;
  }
  const polygonArea = signedArea(points);
  if (Math.abs(area - polygonArea) > 1e-6 * Math.max(1, Math.abs(polygonArea)) + 1e-6) report(`${owner}: triangles cover ${area} of area ${polygonArea}`);
}

check('states: names, one region per puzzle piece and per union territory', (report) => {
  const names = states.map((s) => s.name);
  if (new Set(names).size !== names.length) report('two regions share a name');
  for (const n of [...PUZZLE_NAMES, ...UNION_TERRITORIES]) if (!names.includes(n)) report(`no region "${n}"`);
  if (states.length !== 36) report(`${states.length} regions, expected 28 states and 8 union territories`);
  for (const s of states) {
    if (!s.tag.includes('State')) report(`${s.name}: tag "${s.tag}"`);
    if (s.puzzlePiece !== PUZZLE_NAMES.includes(s.name)) report(`${s.name}: puzzlePiece flag is wrong`);
  }
});

check('states: polygons simple, counter-clockwise, triangulated, anchors inside', (report) => {
  for (const s of states) {
    if (!s.polygons.length) report(`${s.name}: no polygon`);
    s.polygons.forEach((p, k) => {
      const points = pairs(p.points);
      const crossing = findSelfIntersection(points);
      if (crossing) report(`${s.name} polygon ${k}: ${crossing.reason} at edges ${crossing.edgeA}, ${crossing.edgeB}`);
      if (signedArea(points) <= 0) report(`${s.name} polygon ${k}: not counter-clockwise`);
      checkMesh(report, `${s.name} polygon ${k}`, points, p.triangles);
    });
    if (!s.polygons.some((p) => pointInRing(s.labelAnchor, pairs(p.points)))) report(`${s.name}: label anchor outside the region`);
  }
});

check('puzzle pieces: one per puzzle name, pivot and outline equal to the region', (report) => {
  const names = pieces.map((p) => p.name);
  if (JSON.stringify(names) !== JSON.stringify(PUZZLE_NAMES)) report('pieces are not the thirty puzzle names in order');
  for (const piece of pieces) {
    const region = states.find((s) => s.name === piece.name);
    if (!region) continue;
    if (piece.pivot[0] !== region.pivot[0] || piece.pivot[1] !== region.pivot[1]) report(`${piece.name}: pivot differs from the region's`);
    if (piece.polygons.length !== region.polygons.length) report(`${piece.name}: ${piece.polygons.length} polygons, region has ${region.polygons.length}`);
    piece.polygons.forEach((p, k) => {
      const r = region.polygons[k];
      if (!r || r.points.length !== p.points.length) return report(`${piece.name} polygon ${k}: point count differs`);
      for (let i = 0; i < p.points.length; i++) {
        const placed = p.points[i] + piece.pivot[i % 2];
        if (Math.abs(placed - r.points[i]) > 2e-4) return report(`${piece.name} polygon ${k}: placed at its pivot it misses the region by ${Math.abs(placed - r.points[i])}`);
      }
      if (JSON.stringify(p.triangles) !== JSON.stringify(r.triangles)) report(`${piece.name} polygon ${k}: triangles differ from the region's`);
    });
  }
});

check('rivers: at least 14, the major ones present, names contain "River", meshes sound', (report) => {
  if (rivers.length < 14) report(`only ${rivers.length} rivers`);
  const names = rivers.map((r) => r.name);
  for (const n of REQUIRED_RIVERS) if (!names.includes(n)) report(`no "${n}"`);
  if (new Set(names).size !== names.length) report('two rivers share a name');
  for (const r of rivers) {
    if (!r.name.includes('River') || !r.tag.includes('River')) report(`${r.name}: name or tag without "River"`);
    if (!(r.width > 0)) report(`${r.name}: width ${r.width}`);
    if (r.course.length / 2 < 6) report(`${r.name}: course of ${r.course.length / 2} points`);
    if (r.triangles.length !== 6 * (r.course.length / 2 - 1)) report(`${r.name}: ${r.triangles.length / 3} triangles for ${r.course.length / 2} course points`);
    if (r.triangles.some((i) => i < 0 || i >= r.points.length / 2)) report(`${r.name}: triangle index out of range`);
  }
});

check('national parks: at least 25, unique names, small simple areas on the map', (report) => {
  if (parks.length < 25) report(`only ${parks.length} national parks`);
  const names = parks.map((p) => p.name);
  if (new Set(names).size !== names.length) report('two parks share a name');
  const land = states.flatMap((s) => s.polygons.map((p) => pairs(p.points)));
  for (const p of parks) {
    if (!p.tag.includes('National Park')) report(`${p.name}: tag "${p.tag}"`);
    const points = pairs(p.points);
    if (findSelfIntersection(points)) report(`${p.name}: outline not simple`);
    checkMesh(report, p.name, points, p.triangles);
    if (!(p.radius > 0 && p.radius <= 0.5)) report(`${p.name}: radius ${p.radius}`);
    if (!land.some((r) => pointInRing(p.pivot, r))) report(`${p.name}: centre not on land`);
  }
});

function checkCatalogue(report, entries, label, minimum) {
  if (!Array.isArray(entries)) return report('top level is not an array');
  if (entries.length < minimum) report(`only ${entries.length} ${label}`);
  const names = [];
  for (const e of entries) {
    if (JSON.stringify(Object.keys(e)) !== '["Name","vector"]') report(`entry members ${Object.keys(e).join(',')}`);
    if (typeof e.Name !== 'string' || !e.Name) report('entry without a name');
    const v = e.vector ?? {};
    if (JSON.stringify(Object.keys(v)) !== '["x","y","z"]' || ![v.x, v.y, v.z].every(Number.isFinite)) report(`${e.Name}: vector is not {x, y, z}`);
    names.push(e.Name);
  }
  if (new Set(names).size !== names.length) report(`two ${label} share a name`);
  // A look-up by name finds the entry of that whole name before one that only contains
  // it ("Gaya" beside "Bodh Gaya"), so unique names are enough.
}

check('city catalogue: format, at least 70, unique names, every capital, all on land', (report) => {
  checkCatalogue(report, cities, 'cities', 70);
  const names = cities.map((c) => c.Name);
  for (const [state, capital] of Object.entries(CAPITALS)) if (!names.includes(capital)) report(`no capital of ${state} (${capital})`);
  const land = states.flatMap((s) => s.polygons.map((p) => pairs(p.points)));
  for (const c of cities) if (!land.some((r) => pointInRing([c.vector.x, c.vector.y], r))) report(`${c.Name} is outside India's outline`);
});

check('mountain catalogue: format, at least 30, unique names, on the map', (report) => {
  checkCatalogue(report, peaks, 'peaks', 30);
  const b = mapInfo.background;
  for (const p of peaks) if (p.vector.x < b.minX || p.vector.x > b.maxX || p.vector.y < b.minY || p.vector.y > b.maxY) report(`${p.Name} is off the map`);
});

check('map: world size, background, layers and marker pools', (report) => {
  const ys = states.flatMap((s) => s.polygons.flatMap((p) => pairs(p.points).map(([, y]) => y)));
  const height = Math.max(...ys) - Math.min(...ys);
  if (Math.abs(height - 44) > 0.01) report(`country is ${height} units tall`);
  if (Math.abs(Math.max(...ys) + Math.min(...ys)) > 0.01) report('country not centred on the origin');
  const b = mapInfo.background;
  if (Math.abs((b.maxY - b.minY) / 2 - mapInfo.cameraSizeRange[1]) > 1e-3) report('background height does not match the widest zoom');
  for (const layer of ['mStates', 'mRivers', 'mNationalParks', 'mCities', 'mMountains']) if (!mapInfo.layers.some((l) => l.name === layer)) report(`no layer ${layer}`);
  for (const pool of mapInfo.markerPools) if (pool.count !== 10 || pool.markers.length !== 10) report(`${pool.layer}: ${pool.markers.length} markers`);
  if (!(mapInfo.projection.residualRms <= 0.3)) report(`projection residual ${mapInfo.projection.residualRms}`);
});

console.log(`${passed} passed, ${failedGroups} failed`);
if (failures.length) {
  for (const f of failures) console.error(f);
  process.exit(1);
}
