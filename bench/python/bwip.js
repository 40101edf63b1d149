// SPDX-License-Identifier: Apache-2.0
// bwip-js's EAN-13 PNGs for the codes on standard input, one a line, at two
// pixels a module with the text beneath: the best of ROUNDS rounds, printed
// as seconds per code. usage: node bwip.js ROUNDS < codes.txt
const bwipjs = require('bwip-js');

async function main() {
  const rounds = Number(process.argv[2] || 3);
  const codes = require('fs').readFileSync(0, 'utf8').split('\n').filter(Boolean);
  let best = Infinity;
  for (let r = 0; r < rounds; ++r) {
    const start = process.hrtime.bigint();
    for (const text of codes) await bwipjs.toBuffer({bcid: 'ean13', text, scale: 2, height: 10, includetext: true});
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
  }
  console.log(best / codes.length);
}
main().catch((e) => { console.error(e); process.exit(1); });
