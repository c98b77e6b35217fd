// The right edge of an adjustable panel: dragged to make the HUD wider or
// narrower. It asks for the resize cursor while the pointer is over it.
import { t } from "../../frame/i18n/strings";
import { stopEm, type WidthStop } from "../../hud/widths";
import { send } from "./sendOverlay";
import type { WidthDrag } from "./useWidthDrag";

const FALLBACK_WIDTH_PX = 160;

/** The edge of a panel drawn at `stop` in `rows` rows. */
export function WidthEdge({ stop, rows, drag }: { stop: WidthStop | null; rows: number; drag: WidthDrag }) {
  return (
    <div
      role="slider"
      aria-orientation="horizontal"
      aria-valuenow={stop ? stopEm(stop) : 0}
      aria-valuetext={t("{{count}} rows", { count: rows })}
      aria-label={t("Drag to make the HUD wider or narrower")}
      title={t("Drag to make the HUD wider or narrower")}
      className="absolute top-0 -right-[3.5px] h-full w-[7px] cursor-ew-resize rounded hover:bg-accent/40"
      data-width-edge
      onPointerEnter={() => send("overlay_cursor", { resize: true }, "Could not change the cursor")}
      onPointerLeave={() => !drag.dragging && send("overlay_cursor", { resize: false }, "Could not change the cursor")}
      onPointerDown={(event) => drag.down(event, stop?.width ?? event.currentTarget.parentElement?.offsetWidth ?? FALLBACK_WIDTH_PX)}
      onPointerMove={drag.move}
      onPointerUp={drag.up}
    />
  );
}
