'use strict';
const {numbers} = require('./single.js');

const [x1, y1, x2, y2] = numbers();
console.log(`${x1} ${-y1} ${x2} ${-y2}`);
