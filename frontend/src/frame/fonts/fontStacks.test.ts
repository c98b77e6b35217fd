import { afterEach, describe, expect, it } from "vitest";

import { resetStores } from "../stores/namedStore";
import { applyFontStacksAtBoot, checkFontStacks, cutStack, familyShows, stackFamilies, type FontStack } from "./fontStacks";

const KEY = "tarsk-hud.font-stacks";
const SANS = `-apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, Arial, sans-serif, "Noto Color Emoji"`;
const MONO = `ui-monospace, Menlo, "Courier New", monospace`;
const SHEETS: Record<FontStack, string> = { "--font-sans": SANS, "--font-mono": MONO };

/**
 * A machine's fonts as the engine measures them: text in a family it has
 * takes that family's width per letter, else the first generic family's.
 */
function machine(installed: Record<string, number>) {
  const generic: Record<string, number> = { monospace: 10, serif: 7, "sans-serif": 8 };
  return (font: string, text: string) => {
    const families = stackFamilies(font.replace(/^16px /, ""));
    const shown = families.find((family) => family in installed || family in generic);
    return shown === undefined ? Number.NaN : (installed[shown] ?? generic[shown]) * text.length;
  };
}

function freshRoot(): HTMLElement {
  return document.createElement("html");
}

describe("a font stack's families", () => {
  it.each([
    ["plain and quoted names", `Arial, "Segoe UI", sans-serif`, ["Arial", `"Segoe UI"`, "sans-serif"]],
    ["a comma inside quotes", `'Foo, Bar', Baz`, [`'Foo, Bar'`, "Baz"]],
    ["spaces and an empty entry", ` Arial ,, monospace `, ["Arial", "monospace"]],
  ])("splits %s", (_, stack, families) => {
    expect(stackFamilies(stack)).toEqual(families);
  });

  it("starts the stack at the first family shown, keeping every later one", () => {
    const shows = (family: string) => family === "Arial" || family === `"Noto Color Emoji"`;
    expect(cutStack(SANS, shows)).toBe(`Arial, sans-serif, "Noto Color Emoji"`);
    // Nothing shown: the engine falls back on its own, so the stack stays whole.
    expect(cutStack(SANS, () => false)).toBe(SANS);
    expect(cutStack(SANS, () => true)).toBe(SANS);
  });

  // A family counts as shown only when text set in it measures unlike both
  // generic fallbacks alone; one as wide as either of them is still told apart.
  it.each([
    ["a family not installed", "Roboto", {}, false],
    ["an installed family", "Roboto", { Roboto: 9 }, true],
    ["one as wide as the monospace font", "Menlo", { Menlo: 10 }, true],
    ["one as wide as the serif font", "Georgia", { Georgia: 7 }, true],
    ["a generic family", "sans-serif", {}, true],
  ])("tells %s", (_, family, installed, shown) => {
    expect(familyShows(family, machine(installed))).toBe(shown);
  });
});

describe("the font stacks kept between starts", () => {
  afterEach(() => {
    window.localStorage.clear();
    resetStores();
  });

  it("keeps the stacks cut for the machine and puts them in force at once and at the next boot", () => {
    const root = freshRoot();
    applyFontStacksAtBoot(root, window.localStorage, (name) => SHEETS[name]);
    expect(root.style.getPropertyValue("--font-sans")).toBe("");

    expect(checkFontStacks(machine({ Arial: 9, "\"Courier New\"": 10 }), root, window.localStorage)).toBe(true);
    expect(root.style.getPropertyValue("--font-sans")).toBe(`Arial, sans-serif, "Noto Color Emoji"`);
    expect(root.style.getPropertyValue("--font-mono")).toBe(`"Courier New", monospace`);

    const next = freshRoot();
    applyFontStacksAtBoot(next, window.localStorage, (name) => SHEETS[name]);
    expect(next.style.getPropertyValue("--font-sans")).toBe(`Arial, sans-serif, "Noto Color Emoji"`);
    expect(next.style.getPropertyValue("--font-mono")).toBe(`"Courier New", monospace`);
  });

  it("leaves a stack whole when the style sheets no longer hold the stack it was cut from", () => {
    const first = freshRoot();
    applyFontStacksAtBoot(first, window.localStorage, (name) => SHEETS[name]);
    checkFontStacks(machine({ Arial: 9 }), first, window.localStorage);
    expect(first.style.getPropertyValue("--font-sans")).toBe(`Arial, sans-serif, "Noto Color Emoji"`);
    const root = freshRoot();
    applyFontStacksAtBoot(root, window.localStorage, (name) => (name === "--font-sans" ? `Inter, ${SANS}` : SHEETS[name]));
    expect(root.style.getPropertyValue("--font-sans")).toBe("");
  });

  it("follows a font installed since: a family found earlier in the stack takes its place again", () => {
    const root = freshRoot();
    applyFontStacksAtBoot(root, window.localStorage, (name) => SHEETS[name]);
    checkFontStacks(machine({ Arial: 9 }), root, window.localStorage);
    checkFontStacks(machine({ Arial: 9, Roboto: 8.5 }), root, window.localStorage);
    expect(root.style.getPropertyValue("--font-sans")).toBe(`Roboto, Arial, sans-serif, "Noto Color Emoji"`);
    // The first family of the style sheets' stack installed: the stack is theirs again.
    checkFontStacks(machine({ "-apple-system": 8.7 }), root, window.localStorage);
    expect(root.style.getPropertyValue("--font-sans")).toBe("");
  });

  it.each([
    ["not JSON", "{"],
    ["a list", "[]"],
    ["a stack without its cut", JSON.stringify({ "--font-sans": { full: SANS } })],
    ["an empty cut", JSON.stringify({ "--font-sans": { full: SANS, cut: "" } })],
  ])("puts nothing in force from storage holding %s", (_, stored) => {
    window.localStorage.setItem(KEY, stored);
    const root = freshRoot();
    applyFontStacksAtBoot(root, window.localStorage, (name) => SHEETS[name]);
    expect(root.getAttribute("style")).toBeNull();
  });

  it("measures nothing where the engine cannot measure text", () => {
    expect(checkFontStacks(null, freshRoot(), window.localStorage)).toBe(false);
    expect(window.localStorage.getItem(KEY)).toBeNull();
  });
});
