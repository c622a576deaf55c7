// Draws the generated map as an SVG document (world units scaled to pixels, y flipped) so
// that a reviewer can see every state, river, park, city and peak; rendered to PNG with
// rsvg-convert by generate.mjs.
import { formatWorld } from './numberFormat.mjs';

const PIXELS_PER_UNIT = 40;
const PALETTE = ['#f3d9a4', '#cfe3b0', '#f2c4b3', '#d7cbe8', '#bfe0dc', '#f6e7a1', '#e5c6d6', '#c9d9ef'];

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

export function drawMapSvg(model, background) {
  const w = background.maxX - background.minX;
  const h = background.maxY - background.minY;
  const px = (x) => formatWorld((x - background.minX) * PIXELS_PER_UNIT);
  const py = (y) => formatWorld((background.maxY - y) * PIXELS_PER_UNIT);
  const pathOf = (points, close) => `M${points.map(([x, y]) => `${px(x)} ${py(y)}`).join('L')}${close ? 'Z' : ''}`;
  const out = [];
  out.push(`<svg xmlns="http://www.w3.org/2000/svg" width="${Math.round(w * PIXELS_PER_UNIT)}" height="${Math.round(h * PIXELS_PER_UNIT)}" font-family="DejaVu Sans, sans-serif">`);
  out.push(`<rect x="0" y="0" width="100%" height="100%" fill="#a9cfe8"/>`);
  model.states.forEach((s, i) => {
    const d = s.polygons.map((p) => pathOf(p.points, true)).join('');
    out.push(`<path d="${d}" fill="${PALETTE[i % PALETTE.length]}" stroke="#6b5b45" stroke-width="1.2" stroke-linejoin="round"/>`);
  });
  for (const park of model.nationalParks) {
    out.push(`<path d="${pathOf(park.points, true)}" fill="#3f9b4a" fill-opacity="0.75" stroke="#1f5e28" stroke-width="1"/>`);
  }
  for (const r of model.rivers) {
    out.push(`<path d="${pathOf(r.course, false)}" fill="none" stroke="#2a6fd1" stroke-width="${formatWorld(r.width * PIXELS_PER_UNIT)}" stroke-linecap="round" stroke-linejoin="round"/>`);
  }
  for (const s of model.states) {
    const [x, y] = s.labelAnchor;
    const size = s.puzzlePiece ? 13 : 10;
    out.push(`<text x="${px(x)}" y="${py(y)}" font-size="${size}" text-anchor="middle" fill="#3b2f20">${escapeXml(s.name)}</text>`);
  }
  for (const r of model.rivers) {
    const [x, y] = r.labelAnchor;
    out.push(`<text x="${px(x)}" y="${py(y)}" font-size="10" font-style="italic" text-anchor="middle" fill="#123f85">${escapeXml(r.name)}</text>`);
  }
  for (const park of model.nationalParks) {
    const [x, y] = park.labelAnchor;
    out.push(`<text x="${px(x)}" y="${py(y) - 0}" dy="3" font-size="7" text-anchor="middle" fill="#0d3a14">${escapeXml(park.name.replace(' National Park', ' NP'))}</text>`);
  }
  for (const c of model.cities) {
    const [x, y] = c.position;
    out.push(`<circle cx="${px(x)}" cy="${py(y)}" r="3" fill="#c0392b" stroke="#fff" stroke-width="0.8"/>`);
    out.push(`<text x="${px(x)}" y="${py(y)}" dx="4" dy="-2" font-size="8" fill="#7a1a10">${escapeXml(c.name)}</text>`);
  }
  for (const p of model.peaks) {
    const [x, y] = p.position;
    const X = Number(px(x));
    const Y = Number(py(y));
    out.push(`<path d="M${formatWorld(X)} ${formatWorld(Y - 4)}L${formatWorld(X + 4)} ${formatWorld(Y + 3)}L${formatWorld(X - 4)} ${formatWorld(Y + 3)}Z" fill="#5b3a1e" stroke="#fff" stroke-width="0.6"/>`);
    out.push(`<text x="${px(x)}" y="${py(y)}" dx="5" dy="8" font-size="7.5" fill="#4a2c10">${escapeXml(p.name)}</text>`);
  }
  out.push('</svg>');
  return `${out.join('\n')}\n`;
}
