// Entry of overlay.html (one overlay window per followed table).
import "./frame/i18n/setup";
import "./overlayStrings";
import "./styles/shared.css";
import { bootOverlay } from "./frame/boot/bootOverlay";

document.documentElement.dataset.page = "overlay";
void bootOverlay();
