// The one projection of the map: latitude/longitude (degrees) → outline SVG units → world
// units. The outline package does not say how its SVG was projected, so the tool fits an
// affine map from a projection's plane coordinates to SVG units by least squares over
// reference points (outline features whose latitude/longitude is known), for a few candidate
// projections, and keeps the one with the smallest residual.

const DEG = Math.PI / 180;

export const CANDIDATE_PROJECTIONS = {
  // Plane coordinates in degrees-like units; the affine fit absorbs scale and offset.
  equirectangular: ({ latitude, longitude }) => [longitude, latitude],
  mercator: ({ latitude, longitude }) => [longitude, Math.log(Math.tan(Math.PI / 4 + (latitude * DEG) / 2)) / DEG],
};

function solveLinearSystem(matrix, vector) {
  const n = vector.length;
  const a = matrix.map((row, i) => [...row, vector[i]]);
  for (let col = 0; col < n; col++) {
    let pivot = col;
    for (let r = col + 1; r < n; r++) if (Math.abs(a[r][col]) > Math.abs(a[pivot][col])) pivot = r;
    [a[col], a[pivot]] = [a[pivot], a[col]];
    if (Math.abs(a[col][col]) < 1e-12) throw new Error('projection fit: reference points are degenerate');
    for (let r = 0; r < n; r++) {
      if (r === col) continue;
      const f = a[r][col] / a[col][col];
      for (let c = col; c <= n; c++) a[r][c] -= f * a[col][c];
    }
  }
  return a.map((row, i) => row[n] / row[i]);
}

// Least squares for target ≈ c0 * u + c1 * v + c2 over the samples [[u, v], target].
function fitAffineRow(samples) {
  const ata = [[0, 0, 0], [0, 0, 0], [0, 0, 0]];
  const atb = [0, 0, 0];
  for (const [[u, v], target] of samples) {
    const row = [u, v, 1];
    for (let i = 0; i < 3; i++) {
      atb[i] += row[i] * target;
      for (let j = 0; j < 3; j++) ata[i][j] += row[i] * row[j];
    }
  }
  return solveLinearSystem(ata, atb);
}

// referencePoints: [{ name, latitude, longitude, svg: [x, y] }].
// svgToWorld: function [x, y] → [x, y] in world units (a similarity, so residuals in world
// units are the SVG residuals times its scale).
export function fitProjection(referencePoints, svgToWorld) {
  const fits = Object.entries(CANDIDATE_PROJECTIONS).map(([name, planeOf]) => {
    const plane = referencePoints.map((p) => planeOf(p));
    const xRow = fitAffineRow(plane.map((uv, i) => [uv, referencePoints[i].svg[0]]));
    const yRow = fitAffineRow(plane.map((uv, i) => [uv, referencePoints[i].svg[1]]));
    const toSvg = (place) => {
      const [u, v] = planeOf(place);
      return [xRow[0] * u + xRow[1] * v + xRow[2], yRow[0] * u + yRow[1] * v + yRow[2]];
    };
    const residuals = referencePoints.map((p) => {
      const [wx, wy] = svgToWorld(toSvg(p));
      const [rx, ry] = svgToWorld(p.svg);
      return { name: p.name, worldUnits: Math.hypot(wx - rx, wy - ry) };
    });
    const rms = Math.sqrt(residuals.reduce((s, r) => s + r.worldUnits ** 2, 0) / residuals.length);
    const max = Math.max(...residuals.map((r) => r.worldUnits));
    return { name, xRow, yRow, toSvg, residuals, rms, max };
  });
  fits.sort((a, b) => a.rms - b.rms);
  return { best: fits[0], all: fits };
}
