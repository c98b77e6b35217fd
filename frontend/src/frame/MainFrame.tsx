// The main window's frame. For now it holds the page area with the product's
// name; the sidebar and the pages take their places here.
import { useEffect } from "react";
import { listenForDataChanges } from "./dataGeneration";
import type { Settings } from "./settings";

export interface MainFrameProps {
  initialSettings: Settings;
}

/** The main window: the page area, which fills the window and scrolls by itself. */
export function MainFrame(_props: MainFrameProps) {
  useEffect(() => {
    listenForDataChanges();
  }, []);
  return (
    <div className="flex h-full bg-app text-text">
      <main className="flex-1 overflow-auto p-8">
        <h1 className="text-2xl font-semibold">Tarsk HUD</h1>
      </main>
    </div>
  );
}
