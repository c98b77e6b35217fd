// Set-up of every test file. The files share their workers (no isolation: a
// fresh browser document and module graph for each of ~80 files cost more than
// the tests themselves), so each file starts by dropping the source modules the
// previous file loaded: the frame's named stores (the query cache, the data
// listeners, the theme and zone, ...) start anew with them. The libraries stay
// loaded.
//
// Then the strings in English with the shipped English resources (as a page has
// them before its first render; a test of another language loads that
// language's files itself), the unmount of what each test rendered (Testing
// Library cannot register this itself without Vitest's globals), and at the end
// of the file the file's stores put back (which lets go of their timers and
// workers) and the shared document put back as a fresh one: no bridge, real
// timers, none of the file's listeners or timers, empty storage, no attributes
// on the root or body.
import { cleanup } from "@testing-library/react";
import { afterAll, afterEach, vi } from "vitest";
import { removeFakeBridge } from "./fakeBridge";
import { clearFileBoundary, watchFileBoundary } from "./fileBoundary";

watchFileBoundary();

vi.resetModules();
const { registerResources, setUpStrings } = await import("../frame/i18n/strings");
type Strings = import("../frame/i18n/strings").Strings;

setUpStrings("en", []);
registerResources(import.meta.glob<Strings>("../locales/en/*.json", { eager: true, import: "default" }));

afterEach(cleanup);
afterAll(async () => {
  const { resetStores } = await import("../frame/stores/namedStore");
  resetStores();
  vi.useRealTimers();
  if (typeof window === "undefined") return;
  clearFileBoundary();
  removeFakeBridge();
  window.localStorage.clear();
  window.sessionStorage.clear();
  for (const element of [document.documentElement, document.body])
    for (const name of element.getAttributeNames()) element.removeAttribute(name);
  document.head.replaceChildren();
  document.body.replaceChildren();
});
