import { afterEach, describe, expect, it } from "vitest";
import { installFakeBridge, removeFakeBridge } from "../../test/fakeBridge";
import { sharedFileHeaders } from "../saveFile";
import { autoSeparator, csvText } from "./csv";
import { exportFileName, saveExport } from "./exportFile";
import { slugOf } from "./slug";

afterEach(removeFakeBridge);

describe("export file names", () => {
  const date = new Date(2026, 0, 31, 23, 59);

  it.each([
    ["Ergebnisse für Müller", "tarsk-hud-ergebnisse-fur-muller-2026-01-31.csv"],
    ["Wyniki: Łódź & Kraków", "tarsk-hud-wyniki-lodz-krakow-2026-01-31.csv"],
    ["Отчёт по сессиям", "tarsk-hud-otchet-po-sessiyam-2026-01-31.csv"],
    ["Щоденні звіти", "tarsk-hud-shchodenni-zviti-2026-01-31.csv"],
    ["Straße ÆØ", "tarsk-hud-strasse-aeo-2026-01-31.csv"],
    ["%%% ???", "tarsk-hud-report-2026-01-31.csv"],
  ])("names %j %s", (title, name) => {
    expect(exportFileName(title, "csv", date)).toBe(name);
  });

  it("spells upper-case letters out in upper case before lowering", () => {
    expect(slugOf("ЖУК Щ")).toBe("zhuk-shch");
  });
});

describe("csvText", () => {
  it("starts with a byte-order mark and ends every row with a line feed", () => {
    expect(csvText(["a", "b"], [[1, null]])).toBe("\uFEFFa,b\n1,\n");
  });

  it("writes numbers plainly, with a decimal comma under the semicolon", () => {
    const row = [12.5, 0, -0, 1500, 0.125, Number.NaN, Number.POSITIVE_INFINITY];
    expect(csvText([], [row], ",")).toBe("\uFEFF\n12.5,0,0,1500,0.125,,\n");
    expect(csvText([], [row], ";")).toBe("\uFEFF\n12,5;0;0;1500;0,125;;\n");
  });

  it("guards formula-like texts and quotes what needs it", () => {
    const cells = ["=SUM(A1)", "+1", "-x", "@me", "\tpad", "a,b", 'say "hi"', "two\nlines", "a;b"];
    expect(csvText(cells, [], ",")).toBe(`\uFEFF'=SUM(A1),'+1,'-x,'@me,'\tpad,"a,b","say ""hi""","two\nlines",a;b\n`);
    expect(csvText(["a;b", "a,b", "\rx"], [], ";")).toBe(`\uFEFF"a;b";a,b;"'\rx"\n`);
  });

  it("takes the separator of the language's spreadsheets", () => {
    expect(autoSeparator("de")).toBe(";");
    expect(autoSeparator("uk")).toBe(";");
    expect(autoSeparator("en")).toBe(",");
  });
});

describe("saving a file", () => {
  it("percent-encodes the name, so names beyond Latin-1 reach the back end whole", () => {
    for (const name of ["tarsk-hud-łódź.csv", "Отчёт 5%.txt", "Zăpadă & ţară.csv", "plain.csv"]) {
      const value = sharedFileHeaders(name)["x-file-name"];
      expect(value).toMatch(/^[\x20-\x7e]*$/);
      expect(decodeURIComponent(value)).toBe(name);
    }
  });

  it("sends the text's bytes with the encoded name in the desktop shell", async () => {
    const fake = installFakeBridge();
    fake.bridge.invokeRaw = async (command, body, headers) => {
      expect(command).toBe("save_shared_file");
      expect([...new Uint8Array(body as Uint8Array).slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
      expect(new TextDecoder("utf-8", { ignoreBOM: true }).decode(body)).toBe("\uFEFFa\n");
      expect(headers).toEqual({ "x-file-name": "r%C4%99ce.csv" });
      return true;
    };
    await expect(saveExport("ręce.csv", "\uFEFFa\n", "text/csv")).resolves.toBe(true);
  });

  it("logs a failed save once and passes the failure on", async () => {
    const fake = installFakeBridge();
    const lines: unknown[] = [];
    fake.answer("log_from_frontend", (args) => lines.push(args));
    fake.bridge.invokeRaw = async () => Promise.reject("Could not save the file: disk full");
    await expect(saveExport("a.csv", "x", "text/csv")).rejects.toBe("Could not save the file: disk full");
    expect(lines).toEqual([{ level: "error", what: "Could not save the file", detail: "Could not save the file: disk full" }]);
  });
});
