// Fixed float formatting so that every run writes the same bytes: world units to 4 decimals
// (0.0001 units is about 7 m on the ground), never "-0".
export const DECIMALS = 4;

export function roundWorld(v) {
  const r = Math.round(v * 10 ** DECIMALS) / 10 ** DECIMALS;
  return Object.is(r, -0) ? 0 : r;
}

export function formatWorld(v) {
  const text = roundWorld(v).toFixed(DECIMALS);
  return text === `-${(0).toFixed(DECIMALS)}` ? (0).toFixed(DECIMALS) : text;
}

// JSON text with every number written by formatWorld except integers marked by key.
// Integer-valued members (indices, counts) are listed in integerKeys; members listed in
// preciseKeys (projection coefficients) get 10 decimals.
export function stringifyFixed(value, integerKeys = new Set(), preciseKeys = new Set(), indent = '') {
  const write = (v, key, ind) => {
    if (typeof v === 'number') {
      if (integerKeys.has(key)) {
        if (!Number.isInteger(v)) throw new Error(`member "${key}" must be an integer, got ${v}`);
        return String(v);
      }
      if (preciseKeys.has(key)) return (Object.is(v, -0) ? 0 : v).toFixed(10);
      return formatWorld(v);
    }
    if (typeof v === 'string' || typeof v === 'boolean' || v === null) return JSON.stringify(v);
    if (Array.isArray(v)) {
      // Flat number arrays (points, triangle indices) stay on one line to keep files small.
      if (v.every((x) => typeof x === 'number')) return `[${v.map((x) => write(x, key, ind)).join(',')}]`;
      if (v.length === 0) return '[]';
      const i2 = `${ind}  `;
      return `[\n${v.map((x) => i2 + write(x, key, i2)).join(',\n')}\n${ind}]`;
    }
    const entries = Object.entries(v);
    if (entries.length === 0) return '{}';
    const i2 = `${ind}  `;
    return `{\n${entries.map(([k, x]) => `${i2}${JSON.stringify(k)}: ${write(x, k, i2)}`).join(',\n')}\n${ind}}`;
  };
  return `${write(value, '', indent)}\n`;
}
