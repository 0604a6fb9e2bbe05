'use strict';
const {numbers, f, fixed} = require('./single.js');

const [tc] = numbers();
const tf = f(f(f(f(tc) * 9) / 5) + 32);
const wholeF = Math.trunc(tf);
const tc2 = f(f(f(f(wholeF) - 32) * 5) / 9);
console.log(`${fixed(tf, 2)}\n${fixed(tc2, 2)}`);
