// The overlay page's own, smaller set of strings: its own area and the HUD's
// (statistic names and panel texts). English, the fallback, comes with the page;
// of the other languages only the page's own is fetched, and the boot waits for
// it before the first render.
import { loadResources, registerResources, type Strings } from "./frame/i18n/strings";

registerResources(import.meta.glob<Strings>("./locales/en/{overlay,hud}.json", { eager: true, import: "default" }));

export const stringsLoaded: Promise<void> = loadResources(
  import.meta.glob<Strings>(["./locales/*/{overlay,hud}.json", "!./locales/en/*.json"], { import: "default" }),
);
