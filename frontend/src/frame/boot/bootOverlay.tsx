// The boot of overlay.html, one page per followed table: error hooks, then the
// overlay page. It reads no settings, sets no theme (the dark defaults stay) and
// has no poker-client rules.
import { StrictMode } from "react";
import { createRoot, type Root } from "react-dom/client";
import { OverlayPage } from "../../pages/overlay/OverlayPage";
import { installErrorHooks } from "../errorHooks";
import { rootElement } from "./rootElement";

/** Boots the overlay page and answers its React root. */
export function bootOverlay(): Root {
  installErrorHooks();
  const root = createRoot(rootElement());
  root.render(
    <StrictMode>
      <OverlayPage />
    </StrictMode>,
  );
  return root;
}
