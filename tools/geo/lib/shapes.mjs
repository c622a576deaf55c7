// Meshes for the places that the map draws as shapes of their own: a river is a ribbon of
// constant width along its course, a national park a small regular polygon of the park's area.

// Ribbon along a polyline: two vertices per course point (left, right), two triangles per
// segment, counter-clockwise. Joints are mitred, the mitre capped at twice the half width.
export function ribbon(course, width) {
  const half = width / 2;
  const points = [];
  const n = course.length;
  for (let i = 0; i < n; i++) {
    const prev = course[Math.max(0, i - 1)];
    const next = course[Math.min(n - 1, i + 1)];
    const dIn = i > 0 ? unit(sub(course[i], prev)) : unit(sub(next, course[i]));
    const dOut = i < n - 1 ? unit(sub(next, course[i])) : dIn;
    const tangent = unit([dIn[0] + dOut[0], dIn[1] + dOut[1]]);
    const normal = [-tangent[1], tangent[0]];
    const cosHalf = Math.max(0.5, normal[0] * -dIn[1] + normal[1] * dIn[0]);
    const reach = half / cosHalf;
    const [x, y] = course[i];
    points.push([x + normal[0] * reach, y + normal[1] * reach], [x - normal[0] * reach, y - normal[1] * reach]);
  }
  const triangles = [];
  for (let i = 0; i < n - 1; i++) {
    const l0 = 2 * i;
    const r0 = 2 * i + 1;
    const l1 = 2 * i + 2;
    const r1 = 2 * i + 3;
    triangles.push(r0, r1, l1, r0, l1, l0);
  }
  return { points, triangles };
}

function sub(a, b) {
  return [a[0] - b[0], a[1] - b[1]];
}

function unit(v) {
  const length = Math.hypot(v[0], v[1]);
  return length > 0 ? [v[0] / length, v[1] / length] : [1, 0];
}

export function polylineLength(course) {
  let length = 0;
  for (let i = 1; i < course.length; i++) length += Math.hypot(course[i][0] - course[i - 1][0], course[i][1] - course[i - 1][1]);
  return length;
}

// The point halfway along a polyline, where its label goes.
export function polylineMidpoint(course) {
  const half = polylineLength(course) / 2;
  let walked = 0;
  for (let i = 1; i < course.length; i++) {
    const a = course[i - 1];
    const b = course[i];
    const segment = Math.hypot(b[0] - a[0], b[1] - a[1]);
    if (walked + segment >= half && segment > 0) {
      const t = (half - walked) / segment;
      return [a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])];
    }
    walked += segment;
  }
  return course[course.length - 1];
}

// Regular polygon around a centre, counter-clockwise, fanned into triangles from vertex 0.
export function regularPolygon(centre, radius, sides) {
  const points = [];
  for (let k = 0; k < sides; k++) {
    const a = (2 * Math.PI * k) / sides;
    points.push([centre[0] + radius * Math.cos(a), centre[1] + radius * Math.sin(a)]);
  }
  const triangles = [];
  for (let k = 1; k < sides - 1; k++) triangles.push(0, k, k + 1);
  return { points, triangles };
}
