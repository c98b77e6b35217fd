// Measures the width stops of an adjustable panel format: the sample player's
// panel is drawn off-screen, hidden, in every arrangement the format allows,
// and each one's natural width is read before the page is painted. Measured
// again when the look changes in anything that moves text, and when web
// fonts finish loading.
import { useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { samplePlayerView, shownStats, type BandsByStat } from "./catalogue";
import { HudPanel } from "./HudPanel";
import type { HudLook, PanelFormat } from "./look";
import { arrangementsOf, stopsFrom, type WidthStop } from "./widths";

const sample = samplePlayerView();

/**
 * The stops of a format in a look, and the hidden element that measures them
 * (to be rendered by the caller); nothing is drawn or measured while not
 * `enabled`, and the stops measured last are kept.
 */
export function useWidthStops(look: HudLook, format: PanelFormat, bands: BandsByStat, enabled = true): { stops: WidthStop[]; ruler: ReactNode } {
  const count = shownStats(look.visibleStats, look.customStats).length;
  const arrangements = useMemo(() => arrangementsOf(format, count), [format, count]);
  const [stops, setStops] = useState<WidthStop[]>([]);
  const [fontsLoaded, setFontsLoaded] = useState(0);
  const box = useRef<HTMLDivElement>(null);
  // What changes the width of text; the stored widths themselves do not.
  const key = JSON.stringify([format, look.fontFamily, look.fontSize, look.textWeight, look.visibleStats, look.customStats, look.statValue, look.nameGlow, look.statGlow]);

  // Measured after every render in which the ruler is newly on the page or shows something else.
  const measuredFor = useRef<{ element: HTMLDivElement; token: string } | null>(null);
  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    const token = `${key} ${fontsLoaded}`;
    if (measuredFor.current?.element === element && measuredFor.current.token === token) return;
    measuredFor.current = { element, token };
    const children = Array.from(element.children);
    const measured = arrangements.map((arrangement, index) => ({
      ...arrangement,
      width: (children[index]?.firstElementChild as HTMLElement | null | undefined)?.getBoundingClientRect().width ?? 0,
    }));
    const next = stopsFrom(measured);
    setStops((current) => (JSON.stringify(current) === JSON.stringify(next) ? current : next));
  });

  useLayoutEffect(() => {
    const fonts = typeof document !== "undefined" ? document.fonts : undefined;
    if (!fonts?.addEventListener) return;
    const loaded = () => setFontsLoaded((n) => n + 1);
    fonts.addEventListener("loadingdone", loaded);
    return () => fonts.removeEventListener("loadingdone", loaded);
  }, []);

  const ruler =
    !enabled || arrangements.length === 0 ? null : (
      <div
        ref={box}
        aria-hidden
        data-width-ruler
        style={{ position: "fixed", left: -10000, top: 0, visibility: "hidden", pointerEvents: "none", width: "max-content" }}
      >
        {arrangements.map((arrangement) => (
          <div key={arrangement.perRow} style={{ width: "max-content" }}>
            <HudPanel player={sample} look={look} bands={bands} format={format} note={{ has: false }} layout={{ perRow: arrangement.perRow }} />
          </div>
        ))}
      </div>
    );
  return { stops, ruler };
}
