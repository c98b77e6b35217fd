// @vitest-environment node
import { describe, expect, it } from "vitest";
import { chooseLanguage, localeOf } from "./languages";
import { loadResources, registerResources, setUpStrings, t, type Strings } from "./strings";

const shipped = import.meta.glob<Strings>("../../locales/*/*.json", { eager: true, import: "default" });

/** The shipped files under the path form the bundles use ("./locales/<code>/<area>.json"). */
function shippedResources(): Record<string, Strings> {
  return Object.fromEntries(
    Object.entries(shipped).map(([path, strings]) => [path.replace("../../locales/", "./locales/"), strings]),
  );
}

function inLanguage(code: string) {
  setUpStrings(code, []);
  registerResources(shippedResources());
  registerResources({
    "./locales/en/test.json": { "{{count}} chips_one": "{{count}} chip", "{{count}} chips_other": "{{count}} chips" },
  });
}

describe("chooseLanguage", () => {
  it.each([
    ["a stored code wins", "de", ["fr-FR"], "de"],
    ["a stored code outside the 13 counts as nothing", "xx", ["pt-BR", "en-US"], "pt"],
    ["the first preferred language that is one of the 13", null, ["zh-CN", "sv-SE", "de"], "sv"],
    ["only the first two letters, in any case", null, ["EN-gb"], "en"],
    ["English when nothing fits", null, ["zh-CN"], "en"],
  ] as const)("%s", (_case, stored, preferred, code) => {
    expect(chooseLanguage(stored, preferred)).toBe(code);
  });

  it.each([
    ["en", "en-US"],
    ["pt", "pt-PT"],
    ["de", "de"],
    ["uk", "uk"],
    ["zh", "en-US"],
  ])("gives %s the locale %s", (code, locale) => {
    expect(localeOf(code)).toBe(locale);
  });
});

describe("texts", () => {
  it("keeps ids bare and groups counts by the language's locale", () => {
    inLanguage("en");
    expect(t("Hand #{{id}}", { id: 9047 })).toBe("Hand #9047");
    expect(t("HUD over {{count}} tables", { count: 1262 })).toBe("HUD over 1,262 tables");
    expect(t("HUD over {{count}} tables", { count: 1 })).toBe("HUD over 1 table");
    expect(t("{{value}} bb", { value: 1234.5 })).toBe("1,234.5 bb");
    inLanguage("de");
    expect(t("HUD over {{count}} tables", { count: 1262 })).toBe("HUD über 1.262 Tischen");
  });

  it("uses the language's plural categories", () => {
    inLanguage("cs");
    expect(t("HUD over {{count}} tables", { count: 1 })).toBe("HUD nad 1 stolem");
    expect(t("HUD over {{count}} tables", { count: 3 })).toBe("HUD nad 3 stoly");
    expect(t("HUD over {{count}} tables", { count: 1.5 })).toBe("HUD nad 1,5 stolu");
  });

  it("falls back to English, then to the key itself", () => {
    inLanguage("de");
    expect(t("{{count}} chips", { count: 1 })).toBe("1 chip");
    expect(t("{{count}} chips", { count: 2 })).toBe("2 chips");
    expect(t("Not translated anywhere: {{name}}")).toBe("Not translated anywhere: {{name}}");
  });

  it("treats dots and colons as part of the key and puts values in unescaped", () => {
    inLanguage("en");
    expect(t("Is {{name}} you? Yes: no.", { name: "<Ann & Bo>" })).toBe("Is <Ann & Bo> you? Yes: no.");
  });

  it("skips files whose third path part is not one of the 13 codes", () => {
    inLanguage("de");
    registerResources({ "./locales/xx/app.json": { "HUD off": "nope" }, "./locales/de.json": { Hello: "nope" } });
    expect(t("HUD off")).toBe("HUD aus");
    expect(t("Hello")).toBe("Hello");
  });

  it("loads only the page's language and English, the fallback", async () => {
    setUpStrings("de", []);
    const fetched: string[] = [];
    const file = (path: string, texts: Strings) => [path, async () => (fetched.push(path), texts)] as const;
    await loadResources(
      Object.fromEntries([
        file("./locales/de/app.json", { "HUD off": "HUD aus" }),
        file("./locales/en/app.json", { "{{count}} hands_one": "{{count}} hand", "{{count}} hands_other": "{{count}} hands" }),
        file("./locales/fr/app.json", { "HUD off": "HUD désactivé" }),
      ]),
    );
    expect(fetched.sort()).toEqual(["./locales/de/app.json", "./locales/en/app.json"]);
    expect(t("HUD off")).toBe("HUD aus");
    expect(t("{{count}} hands", { count: 1 })).toBe("1 hand");
  });
});
