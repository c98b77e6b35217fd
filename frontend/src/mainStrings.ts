// The strings of the index page: every area of all 13 languages.
import { registerResources, type Strings } from "./frame/i18n/strings";

registerResources(import.meta.glob<Strings>("./locales/*/*.json", { eager: true, import: "default" }));
