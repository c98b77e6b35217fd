// The style sheets' font stacks, started at the first family this machine can
// show. The web engine looks a text's families up in order, once for every new
// size and weight of text in the window, and each family it does not find costs
// about as much as the one it finds (about 2.5 ms each with a hundred fonts
// installed): the sans-serif stack names six families, made for other systems,
// before the one found here, so each new kind of text cost about 18 ms, most of
// a page's first drawing in a fresh window. Leaving out the families before the
// first one shown changes no glyph: text was never drawn with them, and every
// family from the first one shown on, fallbacks for other scripts and emoji
// included, stays. Which family is shown is found by measuring text, as the
// engine itself picks it, at a quiet moment; the stacks found are kept in the
// window's storage with the stacks they were cut from, and put in force at the
// next boot before anything is drawn.
import { windowStore } from "../stores/stores";

/** The style sheets' custom properties that hold a font stack. */
export const FONT_STACKS = ["--font-sans", "--font-mono"] as const;

export type FontStack = (typeof FONT_STACKS)[number];

const STACKS_KEY = "tarsk-hud.font-stacks";

/** A stack as the style sheets give it, and as cut for this machine. */
interface CutStack {
  full: string;
  cut: string;
}

type CutStacks = Partial<Record<FontStack, CutStack>>;

const stacks = windowStore.part("font stacks", () => ({
  /** The style sheets' own stacks, read at boot before any was replaced. */
  full: {} as Partial<Record<FontStack, string>>,
}));

/** The families of a stack, each written as in the stack ("Segoe UI" keeps its quotes). */
export function stackFamilies(stack: string): string[] {
  const families: string[] = [];
  let current = "";
  let quote: string | null = null;
  for (const char of stack) {
    if (quote !== null) {
      current += char;
      if (char === quote) quote = null;
    } else if (char === '"' || char === "'") {
      quote = char;
      current += char;
    } else if (char === ",") {
      families.push(current.trim());
      current = "";
    } else {
      current += char;
    }
  }
  families.push(current.trim());
  return families.filter((family) => family !== "");
}

/**
 * The stack from its first family that `shows` finds on this machine; the
 * whole stack when none is found, as the engine then falls back on its own.
 */
export function cutStack(stack: string, shows: (family: string) => boolean): string {
  const families = stackFamilies(stack);
  const first = families.findIndex(shows);
  return first <= 0 ? stack.trim() : families.slice(first).join(", ");
}

/** Text with wide and narrow letters, so that two fonts hardly ever measure the same. */
const SAMPLE = "mmmmmmmmmmlli1WQ@#%";
const FALLBACKS = ["monospace", "serif"];

/**
 * Whether the engine draws text in this family: text set in the family,
 * falling back on a generic one, measures as the generic family alone for
 * both of two generic families only when the family is not there.
 * `measure` gives the width of the sample in a CSS font.
 */
export function familyShows(family: string, measure: (font: string, text: string) => number): boolean {
  return FALLBACKS.some((fallback) => measure(`16px ${family}, ${fallback}`, SAMPLE) !== measure(`16px ${fallback}`, SAMPLE));
}

/** The width of text in a CSS font, measured by the engine's canvas; null where there is none. */
export function canvasMeasure(): ((font: string, text: string) => number) | null {
  let context: CanvasRenderingContext2D | null = null;
  try {
    context = document.createElement("canvas").getContext("2d");
  } catch {
    return null;
  }
  if (context === null || typeof context.measureText !== "function") return null;
  const drawing = context;
  return (font, text) => {
    drawing.font = font;
    return drawing.measureText(text).width;
  };
}

function readKept(storage: Storage): CutStacks {
  try {
    const kept: unknown = JSON.parse(storage.getItem(STACKS_KEY) ?? "null");
    if (typeof kept !== "object" || kept === null) return {};
    const out: CutStacks = {};
    for (const name of FONT_STACKS) {
      const entry = (kept as Record<string, unknown>)[name];
      if (typeof entry !== "object" || entry === null) continue;
      const { full, cut } = entry as Record<string, unknown>;
      if (typeof full === "string" && typeof cut === "string" && cut !== "") out[name] = { full, cut };
    }
    return out;
  } catch {
    return {};
  }
}

/**
 * Puts the cut stacks kept for this machine in force on the root element,
 * each only while the style sheets still hold the stack it was cut from.
 * Called before the first drawing; remembers the style sheets' stacks.
 */
export function applyFontStacksAtBoot(
  root: HTMLElement = document.documentElement,
  storage: Storage | null = windowStorage(),
  sheets: (name: FontStack) => string = (name) => getComputedStyle(root).getPropertyValue(name),
): void {
  for (const name of FONT_STACKS) {
    const full = sheets(name).trim();
    if (full !== "") stacks.full[name] = full;
  }
  if (storage === null) return;
  const kept = readKept(storage);
  for (const name of FONT_STACKS) {
    const entry = kept[name];
    if (entry !== undefined && entry.full === stacks.full[name]) root.style.setProperty(name, entry.cut);
  }
}

/**
 * Finds for every stack the first family this machine shows, keeps the cut
 * stacks and puts them in force at once where they differ from those in
 * force (a font installed or removed since they were kept). Answers whether
 * anything was measured.
 */
export function checkFontStacks(
  measure: ((font: string, text: string) => number) | null = canvasMeasure(),
  root: HTMLElement = document.documentElement,
  storage: Storage | null = windowStorage(),
): boolean {
  if (measure === null) return false;
  const kept: CutStacks = {};
  for (const name of FONT_STACKS) {
    const full = stacks.full[name];
    if (full === undefined) continue;
    const cut = cutStack(full, (family) => familyShows(family, measure));
    kept[name] = { full, cut };
    const inForce = root.style.getPropertyValue(name).trim() || full;
    if (cut !== inForce) {
      if (cut === full) root.style.removeProperty(name);
      else root.style.setProperty(name, cut);
    }
  }
  try {
    storage?.setItem(STACKS_KEY, JSON.stringify(kept));
  } catch {
    // The next boot looks the families up in the whole stacks again.
  }
  return Object.keys(kept).length > 0;
}

function windowStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
