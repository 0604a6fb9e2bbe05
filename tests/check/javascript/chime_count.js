'use strict';
const {numbers, div} = require('./single.js');

const [a, b] = numbers();
console.log(`${a <= b ? div((a + b) * (b - a + 1), 2) : 0}`);
