// Entry of index.html (the main, replay and HUD windows). The import order is
// the boot order: language and strings first, then the page to reopen, then the
// rest of the boot.
import "./frame/i18n/setup";
import "./mainStrings";
import "./frame/reopenPage";
import "./styles/shared.css";
import { bootIndex } from "./frame/boot/bootIndex";

void bootIndex();
