// The overlay page's own, smaller set of strings, in all 13 languages: its own
// area and the HUD's (statistic names and panel texts).
import { registerResources, type Strings } from "./frame/i18n/strings";

registerResources(
  import.meta.glob<Strings>("./locales/*/{overlay,hud}.json", { eager: true, import: "default" }),
);
