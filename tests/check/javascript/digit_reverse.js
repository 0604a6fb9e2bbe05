'use strict';
const {numbers, div} = require('./single.js');

let [n] = numbers();
let total = 0;
const lines = [];
for (let i = 5; i >= 0; --i) {
  const d = div(n, 10 ** i);
  total = total + d * 10 ** (5 - i);
  n = n % 10 ** i;
  lines.push(`${n} | ${total}`);
}
lines.push(`${total} `);
console.log(lines.join('\n'));
