'use strict';
const {f} = require('./single.js');

const words = require('fs').readFileSync(0, 'utf8').trim().split(/\s+/);
const n = Number(words[0]);
const x = f(Number(words[1]));
const s = Math.trunc(f(f(n) * x));
console.log(`${Math.abs(s - n)}`);
