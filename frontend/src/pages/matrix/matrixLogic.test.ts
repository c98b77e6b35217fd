// @vitest-environment node
// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cellTint, colorScale, gridHoldings, handsPosition, holdingAt, tintStyle, wonPercent, type MatrixCell } from "./matrixLogic";

const cell = (hand: string, dealt: number, netBb: number, won = 0): MatrixCell => ({ hand, dealt, netBb, won });

describe("the hand matrix", () => {
  it("lays pairs on the diagonal, suited hands above and offsuit below", () => {
    const grid = gridHoldings();
    expect(grid).toHaveLength(169);
    expect(grid.slice(0, 3)).toEqual(["AA", "AKs", "AQs"]);
    expect(holdingAt(1, 0)).toBe("AKo");
    expect(holdingAt(12, 0)).toBe("A2o");
    expect(grid[168]).toBe("22");
    expect(new Set(grid).size).toBe(169);
  });

  it("scales the colours to the 95th percentile of the values' sizes", () => {
    const cells = Array.from({ length: 20 }, (_, index) => cell(`h${index}`, 1, index + 1));
    expect(colorScale(cells, "net")).toBe(19);
    expect(colorScale([], "net")).toBe(0);
    expect(colorScale([cell("AA", 4, -8)], "perHand")).toBe(2);
  });

  it("greys a net below 0.05 bb and tints the rest by their strength", () => {
    expect(cellTint(cell("AA", 3, -0.04), "net", 10)).toEqual({ kind: "grey" });
    expect(cellTint(cell("AA", 3, -0.05), "net", 10)).toEqual({ kind: "negative", mix: 10 });
    expect(cellTint(cell("AA", 3, 20), "net", 10)).toEqual({ kind: "positive", mix: 60 });
    expect(cellTint(cell("AA", 3, 5), "net", 10)).toEqual({ kind: "positive", mix: 35 });
    expect(cellTint(undefined, "net", 10)).toEqual({ kind: "none" });
    expect(cellTint(cell("AA", 3, 5), "net", 0)).toEqual({ kind: "positive", mix: 10 });
  });

  it("tints every dealt hand with the accent colour when colouring by times dealt", () => {
    const cells = Array.from({ length: 20 }, (_, index) => cell(`h${index}`, index + 1, index % 2 === 0 ? -3 : 0));
    const scale = colorScale(cells, "dealt");
    expect(scale).toBe(19);
    expect(cellTint(cells[19], "dealt", scale)).toEqual({ kind: "accent", mix: 60 });
    expect(cellTint(cells[18], "dealt", scale)).toEqual({ kind: "accent", mix: 60 });
    expect(cellTint(cells[0], "dealt", scale)).toEqual({ kind: "accent", mix: 13 });
    expect(tintStyle({ kind: "accent", mix: 15 })).toBe("color-mix(in oklch, var(--color-accent) 15%, var(--color-surface))");
  });

  it("rounds the share won and maps positions to the hands filter's words", () => {
    expect(wonPercent(cell("AKs", 3, 4.5, 2))).toBe(67);
    expect(["all", "ep", "mp", "co", "bb"].map(handsPosition)).toEqual(["any", "early", "middle", "co", "bb"]);
  });
});
