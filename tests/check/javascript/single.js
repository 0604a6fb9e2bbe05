// Single precision, integer division toward zero and C's "%.Nf" in JavaScript, as the manual
// pages' OTHER LANGUAGES section tells them: the solutions beside this file require it.
'use strict';

// The numbers of the problem on standard input.
function numbers() {
  return require('fs').readFileSync(0, 'utf8').trim().split(/\s+/).map(Number);
}

// x rounded to the nearest single-precision float. An operation on floats computed in double
// and rounded once with f is exactly the float result.
const f = Math.fround;

// a / b truncated toward zero, as C divides; exact for 32-bit numbers. a % b already takes the
// sign of a, as C's does.
function div(a, b) {
  return Math.trunc(a / b);
}

// What C's printf("%.Nf", x) prints for a float x: rounded from its exact value, an exact tie
// to the even digit, where toFixed rounds a tie away from zero. x times a power of ten up to
// 10^3 is exact in double, since a float has 24 significant bits and 5^3 takes 7 more.
function fixed(x, decimals) {
  const scaled = Math.abs(x) * 10 ** decimals;
  let whole = Math.floor(scaled);
  const rest = scaled - whole;
  if (rest > 0.5 || (rest === 0.5 && whole % 2 === 1)) whole += 1;
  const digits = BigInt(whole).toString().padStart(decimals + 1, '0');
  const sign = x < 0 || Object.is(x, -0) ? '-' : '';
  const point = digits.length - decimals;
  return sign + digits.slice(0, point) + (decimals > 0 ? '.' + digits.slice(point) : '');
}

module.exports = {numbers, f, div, fixed};
