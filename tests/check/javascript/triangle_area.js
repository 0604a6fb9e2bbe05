'use strict';
const {numbers, f, fixed} = require('./single.js');

function dist(x1, y1, x2, y2) {
  const dx = Math.abs(x1 - x2);
  const dy = Math.abs(y1 - y2);
  const fx = f(dx);
  const fy = f(dy);
  const q = f(f(fx * fx) + f(fy * fy));
  return f(Math.sqrt(q));
}

const [x1, y1, x2, y2, x3, y3] = numbers();
const ab = dist(x1, y1, x2, y2);
const bc = dist(x2, y2, x3, y3);
const ac = dist(x1, y1, x3, y3);
const s = f(f(f(ab + bc) + ac) / 2);
let p = f(f(s - ab) * s);
p = f(p * f(s - bc));
p = f(f(s - ac) * p);
const area = p > 0 ? f(Math.sqrt(p)) : 0;
console.log(fixed(area, 3));
