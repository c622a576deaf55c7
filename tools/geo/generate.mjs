#!/usr/bin/env node
// Generates the game's map of India and its place catalogues.
//   node generate.mjs --out <assets folder> [--no-picture]
// writes <out>/map/*.json, <out>/map/india_map.svg and .png (rsvg-convert), and
// <out>/Resources/IndianCities.json, IndiaMountains.json. Prints the projection fit.
import { mkdirSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildMap, MAX_CAMERA_SIZE, PUZZLE_NAMES, WORLD_HEIGHT } from './lib/mapBuilder.mjs';
import { formatWorld, roundWorld, stringifyFixed } from './lib/numberFormat.mjs';
import { drawMapSvg } from './lib/mapPicture.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const MARKER_POOL_SIZE = 10; // MAX_CITIES_TO_SHOW and MAX_MOUNTAINS_TO_SHOW
const MARKER_SPACING = 1.5; // world units between two labelled places
const INTEGER_KEYS = new Set(['triangles', 'count', 'formatVersion', 'elevationM']);
const PRECISE_KEYS = new Set(['worldX', 'worldY', 'cameraSizeRange']);

function parseArguments(argv) {
  const options = { out: null, picture: true };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--out') options.out = argv[++i];
    else if (argv[i] === '--no-picture') options.picture = false;
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  if (!options.out) throw new Error('usage: node generate.mjs --out <assets folder> [--no-picture]');
  return options;
}

function flat(points) {
  return points.flatMap(([x, y]) => [x, y]);
}

function catalogueText(places) {
  const lines = places.map((p) => `  {"Name": ${JSON.stringify(p.name)}, "vector": {"x": ${formatWorld(p.position[0])}, "y": ${formatWorld(p.position[1])}, "z": ${formatWorld(0)}}}`);
  return `[\n${lines.join(',\n')}\n]\n`;
}

// The first places of the catalogue, in file order, that are spread out as the quiz spreads
// its labels; they give the marker pool's resting content before the first question.
function markerPool(places, layer, tag, catalogue) {
  const chosen = [];
  for (const p of places) {
    if (chosen.length === MARKER_POOL_SIZE) break;
    if (chosen.every((q) => Math.hypot(q.position[0] - p.position[0], q.position[1] - p.position[1]) >= MARKER_SPACING)) chosen.push(p);
  }
  return { layer, tag, catalogue, count: MARKER_POOL_SIZE, markers: chosen.map((p) => ({ name: p.name, position: p.position })) };
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const model = buildMap(path.join(here, 'data'));
  const { fit } = model;

  console.log(`projection: ${fit.name} (affine fit over ${model.references.length} reference points)`);
  for (const r of fit.residuals) console.log(`  ${r.worldUnits.toFixed(3)}  ${r.name}`);
  console.log(`  residual: rms ${fit.rms.toFixed(3)} world units, max ${fit.max.toFixed(3)} world units (target <= 0.3)`);
  if (fit.rms > 0.3) throw new Error('projection residual above 0.3 world units');
  if (model.repairedVertices) console.log(`outline repair: ${model.repairedVertices} vertices dropped to keep rings simple`);
  for (const s of model.snapped) console.log(`coast: ${s}`);
  for (const w of model.warnings) console.log(`warning: ${w}`);

  const mapDir = path.join(options.out, 'map');
  const resourcesDir = path.join(options.out, 'Resources');
  mkdirSync(mapDir, { recursive: true });
  mkdirSync(resourcesDir, { recursive: true });
  const write = (dir, file, text) => writeFileSync(path.join(dir, file), text);

  const lb = model.landBounds;
  const background = {
    name: 'Background',
    minX: roundWorld(lb.minX - 0.5), maxX: roundWorld(lb.maxX + 0.5),
    minY: roundWorld(-MAX_CAMERA_SIZE), maxY: roundWorld(MAX_CAMERA_SIZE),
  };

  // World = affine in (longitude, latitude) for the equirectangular fit: compose the fitted
  // SVG map with the SVG → world similarity.
  const k = model.svgScale;
  const [cx, cy] = model.svgCentre;
  const projection = {
    plane: fit.name,
    formula: 'x = worldX[0]*u + worldX[1]*v + worldX[2], y = worldY[0]*u + worldY[1]*v + worldY[2], u = longitude in degrees, v = latitude in degrees (equirectangular) or the Mercator ordinate in degrees (mercator)',
    worldX: [k * fit.xRow[0], k * fit.xRow[1], k * (fit.xRow[2] - cx)],
    worldY: [-k * fit.yRow[0], -k * fit.yRow[1], -k * (fit.yRow[2] - cy)],
    residualRms: fit.rms,
    residualMax: fit.max,
  };

  write(mapDir, 'map.json', stringifyFixed({
    formatVersion: 1,
    units: `world units; x east, y north; the country is ${WORLD_HEIGHT} units tall, its bounds centred on the origin`,
    outlineSource: '@react-map/india 1.0.21 (MIT)',
    projection,
    background,
    cameraSizeRange: [5, MAX_CAMERA_SIZE],
    layers: [
      { name: 'mStates', file: 'states.json', tag: 'State', position: [0, 0, 0], scale: 1 },
      { name: 'mRivers', file: 'rivers.json', tag: 'River', position: [0, 0, 0], scale: 1 },
      { name: 'mNationalParks', file: 'national_parks.json', tag: 'National Park', position: [0, 0, 0], scale: 1 },
      { name: 'mCities', file: 'IndianCities', tag: 'City', position: [0, 0, 0], scale: 1 },
      { name: 'mMountains', file: 'IndiaMountains', tag: 'Peak', position: [0, 0, 0], scale: 1 },
    ],
    markerPools: [
      markerPool(model.cities, 'mCities', 'City', 'IndianCities'),
      markerPool(model.peaks, 'mMountains', 'Peak', 'IndiaMountains'),
    ],
  }, INTEGER_KEYS, PRECISE_KEYS));

  write(mapDir, 'states.json', stringifyFixed({
    formatVersion: 1,
    states: model.states.map((s) => ({
      name: s.name, tag: s.tag, unionTerritory: s.unionTerritory, puzzlePiece: s.puzzlePiece,
      pivot: s.pivot, labelAnchor: s.labelAnchor,
      polygons: s.polygons.map((p) => ({ points: flat(p.points), triangles: p.triangles })),
    })),
  }, INTEGER_KEYS));

  // Which state or territory each place belongs to, and where the parts of the scattered
  // territories are: what the content check holds the drawn map against.
  write(mapDir, 'places.json', stringifyFixed({
    formatVersion: 1,
    territoryParts: model.territoryParts,
    cities: model.cities.map((c) => ({ name: c.name, state: c.state })),
    peaks: model.peaks.map((p) => ({ name: p.name, state: p.state })),
    nationalParks: model.nationalParks.map((p) => ({ name: p.name, state: p.state, areaRadius: p.areaRadius })),
    rivers: model.rivers.map((r) => ({ name: r.name, states: r.states })),
  }, INTEGER_KEYS));

  write(mapDir, 'puzzle_pieces.json', stringifyFixed({
    formatVersion: 1,
    layer: 'Puzzle_Pieces',
    pieces: PUZZLE_NAMES.map((name) => {
      const s = model.states.find((st) => st.name === name);
      return {
        name, pivot: s.pivot,
        polygons: s.polygons.map((p) => ({
          points: flat(p.points.map(([x, y]) => [roundWorld(x - s.pivot[0]), roundWorld(y - s.pivot[1])])),
          triangles: p.triangles,
        })),
      };
    }),
  }, INTEGER_KEYS));

  write(mapDir, 'rivers.json', stringifyFixed({
    formatVersion: 1,
    rivers: model.rivers.map((r) => ({
      name: r.name, tag: r.tag, width: r.width, labelAnchor: r.labelAnchor,
      course: flat(r.course), points: flat(r.points), triangles: r.triangles,
    })),
  }, INTEGER_KEYS));

  write(mapDir, 'national_parks.json', stringifyFixed({
    formatVersion: 1,
    nationalParks: model.nationalParks.map((p) => ({
      name: p.name, tag: p.tag, pivot: p.pivot, labelAnchor: p.labelAnchor, radius: p.radius,
      points: flat(p.points), triangles: p.triangles,
    })),
  }, INTEGER_KEYS));

  write(resourcesDir, 'IndianCities.json', catalogueText(model.cities));
  write(resourcesDir, 'IndiaMountains.json', catalogueText(model.peaks));

  const svg = drawMapSvg(model, background);
  write(mapDir, 'india_map.svg', svg);
  if (options.picture) {
    execFileSync('rsvg-convert', ['--format', 'png', '--output', path.join(mapDir, 'india_map.png'), path.join(mapDir, 'india_map.svg')]);
  }
  console.log(`wrote ${model.states.length} states and union territories, ${PUZZLE_NAMES.length} puzzle pieces, ${model.rivers.length} rivers, ${model.nationalParks.length} national parks, ${model.cities.length} cities, ${model.peaks.length} peaks`);
}

main();
