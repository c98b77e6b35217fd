// The rotating mascot of the empty-page cards: each page that shows one picks
// the next of four, remembered across restarts.

export type Mascot = "panda" | "fox" | "frog" | "shiba";

const MASCOTS: readonly Mascot[] = ["panda", "fox", "frog", "shiba"];

const NEXT_MASCOT_KEY = "nextMascot";

/** Takes this page's mascot and moves the stored turn on. */
export function takeMascot(storage: Pick<Storage, "getItem" | "setItem"> | null = safeStorage()): Mascot {
  let index = 0;
  try {
    const stored = Number(storage?.getItem(NEXT_MASCOT_KEY));
    if (Number.isInteger(stored) && stored >= 0) index = stored % MASCOTS.length;
    storage?.setItem(NEXT_MASCOT_KEY, String((index + 1) % MASCOTS.length));
  } catch {
    // Without storage every page shows the first mascot.
  }
  return MASCOTS[index];
}

function safeStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}
