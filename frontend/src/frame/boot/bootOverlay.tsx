// The boot of overlay.html, one page per followed table: error hooks, then the
// overlay page. It reads no settings, sets no theme (the dark defaults stay) and
// has no poker-client rules. The table's state is asked for while the strings of
// the page's language load, so that the first render draws the panels at once.
import { StrictMode } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { SAMPLE_PLAYER, sampleCounters, sampleTargets } from "../../hud/catalogue";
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
  const first = callCommand("overlay_state", {}).then(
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

// A made-up six-handed table: the players' counters come from the sample player's targets.
const REHEARSAL_TARGETS = [
  SAMPLE_PLAYER.targets,
  sampleTargets([24, 19, 8, 55, 68, 41, 2.9, 27, 52, 3, 42, 6, 4, 38, 33, 9, 47]),
  sampleTargets([38, 12, 4, 61, 52, 48, 1.4, 33, 45, 1, 55, 2, 22, 21, 51, 5, 40]),
];

function rehearsalState(): OverlayState {
  const seats = [1, 2, 3, 4, 5, 6].map((seat) => ({
    seat,
    player: `Player ${seat}`,
    counters: sampleCounters(100 * seat, REHEARSAL_TARGETS[seat % REHEARSAL_TARGETS.length]),
  }));
  return {
    site: "pokerstars",
    table: "Rehearsal",
    tableSize: 6,
    heroSeat: 1,
    heroScreenSeat: null,
    clientHeroScreenSeat: null,
    seats,
    positions: {},
    panelSize: "m",
    barAt: null,
    tableOnlyPositions: false,
    hud: null,
    waiting: false,
    simulated: true,
    lab: false,
  };
}

const REHEARSAL_MS = 200;

/**
 * While a page loaded ahead of time waits for its window, draws a made-up
 * table once and takes it away again: the first real table then finds the
 * drawing code compiled, the styles matched and the fonts loaded. The page's
 * commands are refused meanwhile (it has no window), which the page takes as
 * it takes any failed command.
 */
export async function rehearseOverlay(): Promise<void> {
  const root = createRoot(rootElement());
  flushSync(() => root.render(<OverlayPage initialState={rehearsalState()} />));
  // The panels are measured and drawn again, and the page's effects run.
  await new Promise((resolve) => setTimeout(resolve, REHEARSAL_MS));
  root.unmount();
}
