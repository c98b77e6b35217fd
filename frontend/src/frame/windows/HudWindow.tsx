// The HUD window: the HUD settings column in a card, opened from a table's HUD
// bar for that table's size. It keeps its own look, saves it 300 ms after the
// last change (at once when the user closes the window, which waits for that
// save) and takes changes saved elsewhere only while nothing of its own waits.
import { useEffect, useMemo, useState } from "react";
import { listenHere } from "../events";
import { t } from "../i18n/strings";
import { logError } from "../log";
import { updateSettings, listenHudSettings, type Settings } from "../settings";
import { askBeforeClose, setWindowTitle } from "../windowFrame";
import { tableClassOf } from "../../hud/catalogue";
import { createLookStore, useFlushOnLeave, useLookStore } from "../../hud/lookStore";
import { Customizer, type CustomizerState } from "../../pages/hud/Customizer";

export interface HudWindowProps {
  initialSettings: Settings;
  seats: number | null;
}

function stateFor(look: { statsByTable: Record<string, unknown> }, seats: number | null): CustomizerState {
  if (seats === null) return { forTables: "all", bandsSize: 6 };
  const tableClass = tableClassOf(seats);
  return { forTables: look.statsByTable[tableClass] ? tableClass : "all", bandsSize: Math.min(10, Math.max(2, Math.round(seats))) };
}

/** The HUD window. */
export function HudWindow({ initialSettings, seats }: HudWindowProps) {
  const store = useMemo(() => createLookStore(initialSettings.hud, (look) => updateSettings({ hud: look })), [initialSettings.hud]);
  const [look, setLook] = useLookStore(store);
  const [state, setState] = useState<CustomizerState>(() => stateFor(store.get(), seats));
  useFlushOnLeave(store);

  useEffect(() => {
    setWindowTitle(t("Customize the HUD")).catch((error: unknown) => logError("Could not name the HUD window", error));
    let gone = false;
    const stops: (() => void)[] = [];
    const keep = (stop: () => void) => (gone ? stop() : stops.push(stop));
    askBeforeClose(() => store.flush()).then(keep, (error: unknown) => logError("Could not listen for the HUD window closing", error));
    listenHudSettings((hud) => store.replace(hud, true)).then(keep, (error: unknown) => logError("Could not listen for the HUD settings", error));
    listenHere("hud-window:table", (payload) => {
      if (typeof payload === "number") setState(stateFor(store.get(), payload));
    }).then(keep, (error: unknown) => logError("Could not listen for the table opening the HUD window", error));
    return () => {
      gone = true;
      for (const stop of stops) stop();
    };
  }, [store]);

  return (
    <main className="h-full overflow-y-auto bg-app p-4 text-text" data-window="hud">
      <div className="mx-auto max-w-xl rounded-xl border border-border bg-surface p-4">
        <Customizer look={look} onChange={setLook} state={state} onState={setState} />
      </div>
    </main>
  );
}
