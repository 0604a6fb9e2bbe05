'use strict';
const {numbers} = require('./single.js');

const [a, b] = numbers();
console.log(`${b} ${a}`);
