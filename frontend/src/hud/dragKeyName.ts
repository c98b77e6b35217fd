// The name of the key held to drag a panel, as the user reads it on a key.
import { t } from "../frame/i18n/strings";
import type { DragKey } from "./look";

const isMac = typeof navigator !== "undefined" && /Mac/.test(navigator.platform);

export function dragKeyName(key: DragKey): string {
  switch (key) {
    case "control":
      return t("Control");
    case "alt":
      return isMac ? t("Option") : "Alt";
    case "shift":
      return "Shift";
    case "meta":
      return t("Command");
    default:
      return "";
  }
}
