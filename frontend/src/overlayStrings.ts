// The overlay page's own, smaller set of strings, in all 13 languages.
import { registerResources, type Strings } from "./frame/i18n/strings";

registerResources(
  import.meta.glob<Strings>("./locales/*/overlay.json", { eager: true, import: "default" }),
);
