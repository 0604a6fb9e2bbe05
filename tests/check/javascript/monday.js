'use strict';
const {numbers, div} = require('./single.js');

const [last, first] = numbers();
console.log(`${first <= last ? div(last - first, 7) + 1 : 0}`);
