// The strings of the index page: every area, of the page's language and English
// only; the boot waits for them before the first render.
import { loadResources, type Strings } from "./frame/i18n/strings";

export const stringsLoaded: Promise<void> = loadResources(
  import.meta.glob<Strings>("./locales/*/*.json", { import: "default" }),
);
