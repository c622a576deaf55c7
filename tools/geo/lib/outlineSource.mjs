// Reads the state and union-territory outlines shipped by the npm package @react-map/india
// (MIT) and names them as the game does. The package keeps its outlines as an object literal
// in src/constants.ts; it is evaluated in an empty sandbox, not imported, so no React is needed.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import vm from 'node:vm';
import path from 'node:path';
import { parsePathRings } from './svgPath.mjs';

const require = createRequire(import.meta.url);

// Package name → the game's object name. The thirty puzzle names are spelled as the puzzle
// and its regions match them ("Goa_base", "Jammu Kashmir"); the two halves of the union
// territory merged in 2020 become one object.
export const OUTLINE_NAME_TO_OBJECT_NAME = {
  'Andaman and Nicobar Islands': 'Andaman and Nicobar Islands',
  'Andhra Pradesh': 'Andhra Pradesh',
  'Arunachal Pradesh': 'Arunachal Pradesh',
  Assam: 'Assam',
  Bihar: 'Bihar',
  Chandigarh: 'Chandigarh',
  Chhattisgarh: 'Chhattisgarh',
  'Dadra and Nagar Haveli': 'Dadra and Nagar Haveli and Daman and Diu',
  'Daman and Diu': 'Dadra and Nagar Haveli and Daman and Diu',
  Delhi: 'Delhi',
  Goa: 'Goa_base',
  Gujarat: 'Gujarat',
  Haryana: 'Haryana',
  'Himachal Pradesh': 'Himachal Pradesh',
  'Jammu and Kashmir': 'Jammu Kashmir',
  Jharkhand: 'Jharkhand',
  Karnataka: 'Karnataka',
  Kerala: 'Kerala',
  Ladakh: 'Ladakh',
  Lakshadweep: 'Lakshadweep',
  'Madhya Pradesh': 'Madhya Pradesh',
  Maharashtra: 'Maharashtra',
  Manipur: 'Manipur',
  Meghalaya: 'Meghalaya',
  Mizoram: 'Mizoram',
  Nagaland: 'Nagaland',
  Odisha: 'Odisha',
  Puducherry: 'Puducherry',
  Punjab: 'Punjab',
  Rajasthan: 'Rajasthan',
  Sikkim: 'Sikkim',
  'Tamil Nadu': 'Tamil Nadu',
  Telangana: 'Telangana',
  Tripura: 'Tripura',
  'Uttar Pradesh': 'Uttar Pradesh',
  Uttarakhand: 'Uttarakhand',
  'West Bengal': 'West Bengal',
};

export function outlinePackageDirectory() {
  return path.dirname(require.resolve('@react-map/india/package.json'));
}

function readDrawPathObject() {
  const source = readFileSync(path.join(outlinePackageDirectory(), 'src', 'constants.ts'), 'utf8');
  const start = source.indexOf('export const drawPath = ');
  const end = source.indexOf('\n};', start);
  if (start < 0 || end < 0) throw new Error('@react-map/india: drawPath not found in src/constants.ts');
  const literal = source.slice(start + 'export const drawPath = '.length, end + 2);
  return vm.runInNewContext(`(${literal})`, Object.create(null), { timeout: 1000 });
}

// Returns [{ objectName, rings: [[ [x, y] ... ] ...] }] in SVG units, sorted by object name.
export function loadOutlines() {
  const drawPath = readDrawPathObject();
  const byObject = new Map();
  for (const [outlineName, d] of Object.entries(drawPath)) {
    const objectName = OUTLINE_NAME_TO_OBJECT_NAME[outlineName];
    if (!objectName) throw new Error(`@react-map/india: unknown outline "${outlineName}"`);
    if (!byObject.has(objectName)) byObject.set(objectName, []);
    byObject.get(objectName).push(...parsePathRings(d));
  }
  const missing = Object.values(OUTLINE_NAME_TO_OBJECT_NAME).filter((n) => !byObject.has(n));
  if (missing.length) throw new Error(`@react-map/india: missing outlines ${missing.join(', ')}`);
  return [...byObject.entries()]
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([objectName, rings]) => ({ objectName, rings }));
}
