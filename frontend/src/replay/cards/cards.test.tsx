// The card layouts by width, the decks' colours and the card component's spoken
// names, and the sprite every card draws from.
import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import sprite from "./cards-sprite.svg?raw";
import { cardLayout, peekHeight } from "./cardLayout";
import { cardColors, deckOf } from "./decks";
import { PlayingCard, spokenCard } from "./PlayingCard";

describe("the card layouts", () => {
  it("go compact up to 28 px, by the corner index below 70 px, and full from 70 px", () => {
    expect([28, 29, 69, 70].map((width) => cardLayout("K", "h", width).layout)).toEqual(["compact", "index", "index", "large"]);
  });

  it("draw ten pips of 0.16 w, 12 % larger for diamonds, with the corner index unchanged", () => {
    const diamonds = cardLayout("T", "d", 100);
    const pips = diamonds.symbols.filter((symbol) => symbol.id === "suit-diamond" && symbol.width > 15);
    expect(pips).toHaveLength(10);
    for (const pip of pips) expect(pip.width).toBeCloseTo(16 * 1.12);
    const index = diamonds.symbols.filter((symbol) => symbol.id === "suit-diamond" && symbol.width < 15);
    expect(index).toHaveLength(2);
    for (const symbol of index) expect(symbol.width).toBeCloseTo(14);
    expect(cardLayout("T", "s", 100).symbols.filter((symbol) => symbol.id === "suit-spade" && Math.abs(symbol.width - 16) < 1e-9)).toHaveLength(10);
  });

  it("turn the lower pips and the repeated index 180°, and cut a face card at its waist", () => {
    const seven = cardLayout("7", "c", 100).symbols.filter((symbol) => symbol.id === "suit-club" && Math.abs(symbol.width - 18) < 1e-9);
    expect(seven.filter((pip) => pip.turned)).toHaveLength(2);
    const king = cardLayout("K", "s", 100);
    expect(king.waist).toEqual({ y: 70, thickness: 1, x: 19, width: 62 });
    expect(king.symbols.filter((symbol) => symbol.id.startsWith("face-K")).map((symbol) => [symbol.id, symbol.half])).toEqual([
      ["face-K-tint", "top"],
      ["face-K-tint", "bottom"],
      ["face-K-line", "top"],
      ["face-K-line", "bottom"],
    ]);
  });

  it("keep the rank and its suit clear of the left edge", () => {
    for (const rank of "A23456789TJQK")
      for (const width of [24, 40, 100]) for (const symbol of cardLayout(rank, "s", width).symbols) expect(symbol.x).toBeGreaterThanOrEqual(0);
  });

  it("peek down to the end of the corner index", () => {
    expect(peekHeight(40)).toBeCloseTo(40 * 0.986);
    expect(peekHeight(100)).toBeCloseTo(53);
  });
});

describe("the decks", () => {
  it("fill a solid deck's card with the suit's colour and ink it in white", () => {
    expect(cardColors(deckOf("solid"), "Qh")).toMatchObject({ face: "#F03464", ink: "#FFFFFF" });
    expect(cardColors(deckOf("classic"), "Qh")).toMatchObject({ face: "#FFFFFF", ink: "#D22F3C" });
  });
});

describe("the card", () => {
  it("is named aloud, the T as the ten", () => {
    expect(spokenCard("As")).toBe("Ace of spades");
    expect(spokenCard("Td")).toBe("Ten of diamonds");
    const { container } = render(
      <>
        <PlayingCard card="Kh" />
        <PlayingCard card={null} />
      </>,
    );
    expect([...container.querySelectorAll("svg[role=img]")].map((card) => card.getAttribute("aria-label"))).toEqual(["King of hearts", "Face-down card"]);
    expect(document.getElementById("cards-sprite")).not.toBeNull();
  });

  it("draws from a sprite holding every symbol the layouts name", () => {
    const ids = new Set([...sprite.matchAll(/<symbol id="([^"]+)"/g)].map((match) => match[1]));
    for (const rank of "A23456789TJQK")
      for (const suit of "shdc")
        for (const width of [24, 40, 100]) for (const symbol of cardLayout(rank, suit, width).symbols) expect(ids.has(symbol.id), symbol.id).toBe(true);
    expect(sprite).toContain('id="card-back-stripes"');
  });
});
