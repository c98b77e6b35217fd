// Entry of overlay.html (one overlay window per followed table).
import "./frame/i18n/setup";
import "./overlayStrings";
import "./styles/shared.css";
import { bootOverlay, rehearseOverlay } from "./frame/boot/bootOverlay";
import { waitsForWindow, whenAdopted } from "./frame/boot/adoption";

document.documentElement.dataset.page = "overlay";
// A page the shell loads ahead of time rehearses, then starts once an overlay window takes it.
if (waitsForWindow()) {
  const adopted = whenAdopted();
  void rehearseOverlay()
    .catch(() => {})
    .then(() => adopted)
    .then(() => bootOverlay());
} else void bootOverlay();
