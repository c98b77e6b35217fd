import { expect, it, vi } from "vitest";
import { followOtherWindowsLanguage, LANGUAGE_KEY, pageReload, setUpStrings } from "./strings";

it("reloads when another window stores a different language of the 13, and only then", () => {
  const reload = vi.spyOn(pageReload, "now").mockImplementation(() => {});
  setUpStrings("en", []);
  followOtherWindowsLanguage();
  const stored = (key: string, newValue: string | null) => window.dispatchEvent(new StorageEvent("storage", { key, newValue }));
  stored(LANGUAGE_KEY, "en");
  stored(LANGUAGE_KEY, "xx");
  stored("handsSplit", "de");
  expect(reload).not.toHaveBeenCalled();
  stored(LANGUAGE_KEY, "uk");
  expect(reload).toHaveBeenCalledTimes(1);
});
