'use strict';
const {numbers, div} = require('./single.js');

let [m] = numbers();
if (m < 0) m = (m % 1440) + 1440;
const h = div(m, 60) % 24;
const mm = (m - 60 * h) % 60;
console.log(`${String(h).padStart(2, '0')}:${String(mm).padStart(2, '0')}`);
