'use strict';
const {numbers, div} = require('./single.js');

const [a, b] = numbers();
const t = 100 * a + b;
const q = div(t, 106);
const r = t - 106 * q;
console.log(`${q} ${r}`);
