// The slug of a title, for file names: Latin letters and digits joined by
// hyphens. Letters that do not decompose into a Latin base (ß, ł, Cyrillic)
// are spelt out first, so Polish, Czech, Romanian, Russian and Ukrainian titles
// keep their words.

const SPELT_OUT: Record<string, string> = {
  ß: "ss", ł: "l", ø: "o", æ: "ae", œ: "oe", đ: "d", ı: "i",
  а: "a", б: "b", в: "v", г: "g", ґ: "g", д: "d", е: "e", ё: "e", є: "ye", ж: "zh", з: "z",
  и: "i", і: "i", ї: "yi", й: "y", к: "k", л: "l", м: "m", н: "n", о: "o", п: "p", р: "r",
  с: "s", т: "t", у: "u", ф: "f", х: "kh", ц: "ts", ч: "ch", ш: "sh", щ: "shch", ъ: "",
  ы: "y", ь: "", э: "e", ю: "yu", я: "ya",
};

function spellOut(letter: string): string {
  const lower = letter.toLowerCase();
  const spelt = SPELT_OUT[lower];
  if (spelt === undefined) return letter;
  return letter === lower ? spelt : spelt.toUpperCase();
}

/** The title in lower-case a to z and 0 to 9, every other run a single hyphen, no hyphen at the ends. */
export function slugOf(title: string): string {
  return Array.from(title, spellOut)
    .join("")
    .normalize("NFD")
    .replace(/\p{M}+/gu, "")
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "");
}
