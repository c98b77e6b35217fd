// Speed of the front-end's own engine: seven-card rankings, the odds
// calculator's counts and pot shares. Run with `npx vitest bench --run`.
import { bench, describe } from "vitest";
import { valueOfIndices } from "./handValue";
import { mulberry32, odds } from "./odds";
import { potShares } from "./potShares";

const HANDS = 65_536;
const sevens = new Int32Array(HANDS * 7);
{
  const random = mulberry32(7);
  const deck = Array.from({ length: 52 }, (_, i) => i);
  for (let h = 0; h < HANDS; h++) {
    for (let i = 0; i < 7; i++) {
      const j = i + Math.floor(random() * (52 - i));
      [deck[i], deck[j]] = [deck[j], deck[i]];
      sevens[h * 7 + i] = deck[i];
    }
  }
}

describe("front-end equity engine", () => {
  bench("65,536 seven-card rankings", () => {
    let sum = 0;
    const seven = new Int32Array(7);
    for (let h = 0; h < HANDS; h++) {
      for (let i = 0; i < 7; i++) seven[i] = sevens[h * 7 + i];
      sum += valueOfIndices(seven, 7);
    }
    if (sum < 0) throw new Error("never");
  });
  bench("odds of aces against kings preflop (40,000 samples)", () => {
    odds([["As", "Ah"], ["Ks", "Kh"]], []);
  });
  bench("odds of three hands on the flop (every deal)", () => {
    odds([["As", "Ah"], ["Ks", "Kh"], ["7c", "8c"]], ["2c", "9c", "Td"]);
  });
  bench("pot shares of ten players on the flop (every deal)", () => {
    potShares({
      holdings: [["As", "Ah"], ["Ks", "Kh"], ["Qs", "Qh"], ["Js", "Jh"], ["Ts", "Th"], ["9s", "9h"], ["8s", "8h"], ["7s", "7h"], ["6s", "6h"], ["5s", "5h"]],
      board: ["2c", "3c", "4d"],
      pots: [[0, 1, 2, 3, 4, 5, 6, 7, 8, 9], [1, 2, 3]],
    });
  });
});
