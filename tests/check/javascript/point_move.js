'use strict';
const {numbers} = require('./single.js');

const [x, y, dx, dy] = numbers();
console.log(`${x + dx} ${y + dy}`);
