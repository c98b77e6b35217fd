// The boot of overlay.html, one page per followed table: error hooks, then the
// overlay page. It reads no settings, sets no theme (the dark defaults stay) and
// has no poker-client rules. The table's state is asked for while the strings of
// the page's language load, so that the first render draws the panels at once.
import { StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { OverlayPage } from "../../pages/overlay/OverlayPage";
import { readOverlayState, type OverlayState } from "../../pages/overlay/overlayLogic";
import { stringsLoaded } from "../../overlayStrings";
import { callCommand } from "../commands";
import { installErrorHooks } from "../errorHooks";
import { rootElement } from "./rootElement";

/** Boots the overlay page and answers its React root. */
export async function bootOverlay(): Promise<Root> {
  installErrorHooks();
  // A failure here is only a later start: the page asks again and logs its own failure.
  const first = callCommand<unknown>("overlay_state", {}).then(
    (answer): OverlayState | null => readOverlayState(answer),
    () => null,
  );
  const [, initialState] = await Promise.all([stringsLoaded, first]);
  const root = createRoot(rootElement());
  root.render(
    <StrictMode>
      <OverlayPage initialState={initialState} />
    </StrictMode>,
  );
  return root;
}
