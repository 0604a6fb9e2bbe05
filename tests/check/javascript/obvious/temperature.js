'use strict';
// Celsius to Fahrenheit and back, as the exercise reads, in JavaScript's numbers.
const tc = Number(require('fs').readFileSync(0, 'utf8').trim().split(/\s+/)[0]);
const tf = (tc * 9) / 5 + 32;
const tc2 = ((Math.trunc(tf) - 32) * 5) / 9;
console.log(tf.toFixed(2));
console.log(tc2.toFixed(2));
