// @vitest-environment node
// @vitest-environment node
// Every text the pages show is looked up by its English key: each of the 12
// other languages must hold every key (with every plural form its language
// needs), and must be a translation rather than a copy of the English.
import { describe, expect, it } from "vitest";
import { LANGUAGES } from "./languages";
import { registerResources, setUpStrings, t, type Strings } from "./strings";

const sources = import.meta.glob<string>(["../../**/*.{ts,tsx}", "!../../**/*.test.{ts,tsx}", "!../../test/**"], {
  eager: true,
  query: "?raw",
  import: "default",
});
const shipped = import.meta.glob<Strings>("../../locales/*/*.json", { eager: true, import: "default" });

const KEY_USES = [
  /\b(?:t|translatable)\(\s*("(?:[^"\\]|\\.)*")/g,
  /<RichText[^>]*?\btext=("(?:[^"\\]|\\.)*")/g,
];
const PLURAL_SUFFIX = /_(?:zero|one|two|few|many|other)$/;

function usedKeys(): Set<string> {
  const keys = new Set<string>();
  for (const text of Object.values(sources)) {
    for (const use of KEY_USES) for (const match of text.matchAll(use)) keys.add(JSON.parse(match[1]) as string);
  }
  return keys;
}

function language(code: string): Strings {
  return Object.assign(
    {},
    ...Object.entries(shipped)
      .filter(([path]) => path.split("/")[3] === code)
      .map(([, strings]) => strings),
  );
}

const english = language("en");
const pluralKeys = new Set(Object.keys(english).map((key) => key.replace(PLURAL_SUFFIX, "")));
const keys = usedKeys();
const others = LANGUAGES.map((entry) => entry.code).filter((code) => code !== "en");

describe("the shipped strings", () => {
  it("find keys in the code", () => {
    expect(keys.size).toBeGreaterThan(150);
    expect(keys).toContain("HUD over {{count}} tables");
  });

  it("give English every plural form it needs", () => {
    for (const key of pluralKeys) {
      expect(english[`${key}_one`], key).toBeDefined();
      expect(english[`${key}_other`], key).toBeDefined();
    }
  });

  it.each(others)("hold every key in %s", (code) => {
    const texts = language(code);
    const categories = new Intl.PluralRules(code).resolvedOptions().pluralCategories;
    const missing: string[] = [];
    for (const key of keys) {
      if (pluralKeys.has(key)) {
        for (const category of categories) if (texts[`${key}_${category}`] === undefined) missing.push(`${key}_${category}`);
      } else if (texts[key] === undefined) {
        missing.push(key);
      }
    }
    expect(missing).toEqual([]);
  });

  it.each(others)("translate rather than copy in %s", (code) => {
    const texts = Object.entries(language(code));
    const copies = texts.filter(([key, text]) => !PLURAL_SUFFIX.test(key) && text === key);
    expect(copies.length / texts.length).toBeLessThan(0.05);
  });

  it.each(others)("keep the placeholders in %s", (code) => {
    const placeholders = (text: string) => [...text.matchAll(/\{\{\w+\}\}/g)].map((match) => match[0]).sort();
    for (const [key, text] of Object.entries(language(code))) {
      const base = key.replace(PLURAL_SUFFIX, "");
      const wanted = placeholders(base).filter((name) => !(PLURAL_SUFFIX.test(key) && name === "{{count}}" && !text.includes("{{count}}")));
      expect(placeholders(text), `${code}: ${key}`).toEqual(wanted);
    }
  });
});

describe("plural forms with few and many", () => {
  function inRussian() {
    setUpStrings("ru", []);
    registerResources(Object.fromEntries(Object.entries(shipped).map(([path, texts]) => [path.replace("../../", "./"), texts])));
  }

  it.each([
    [1, "1 минуту назад"],
    [3, "3 минуты назад"],
    [5, "5 минут назад"],
    [11, "11 минут назад"],
    [21, "21 минуту назад"],
    [24, "24 минуты назад"],
    [1.5, "1,5 минуты назад"],
  ])("write %s minutes ago in Russian", (count, text) => {
    inRussian();
    expect(t("{{count}} minutes ago", { count })).toBe(text);
  });

  it("falls back to English for a key the language lacks", () => {
    inRussian();
    registerResources({ "./locales/en/extra.json": { "Only in English": "Only in English" } });
    expect(t("Only in English")).toBe("Only in English");
  });
});
