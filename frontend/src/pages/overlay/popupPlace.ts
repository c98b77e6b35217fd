// Where a player's pop-up goes over the table.
import type { CSSProperties } from "react";
import type { Rect, Size } from "../../hud/geometry";

/** What opens for a player: the pop-up of its template, or the small note card a note mark opens. */
export type PopupKind = "classic" | "noteOnTop" | "dense" | "noteCard";

/** The note mark opens the note card, but in the classic template, whose window has a notes tab. */
export function popupKind(template: string, tab: "stats" | "notes"): PopupKind {
  if (template === "classic") return "classic";
  if (tab === "notes") return "noteCard";
  return template === "noteOnTop" ? "noteOnTop" : "dense";
}

const NOTE_CARD = { width: 256, height: 150 };

/** Beside its panel, away from the nearer edge, first where it fits; the classic template in the table's middle. */
export function popupPlace(panel: Rect, table: Size, kind: PopupKind): CSSProperties {
  const width = kind === "classic" ? Math.min(340, table.width - 16) : kind === "noteCard" ? NOTE_CARD.width : 320;
  const height = kind === "classic" ? Math.min(440, table.height - 16) : kind === "noteCard" ? NOTE_CARD.height : 300;
  if (kind === "classic") return { left: (table.width - width) / 2, top: Math.max(8, (table.height - height) / 2), width };
  const gap = 8;
  const margin = 8;
  const rightFirst = panel.left + panel.width / 2 < table.width / 2;
  const options = [
    rightFirst ? { left: panel.left + panel.width + gap, top: panel.top } : { left: panel.left - gap - width, top: panel.top },
    rightFirst ? { left: panel.left - gap - width, top: panel.top } : { left: panel.left + panel.width + gap, top: panel.top },
    { left: panel.left, top: panel.top + panel.height + gap },
    { left: panel.left, top: panel.top - gap - height },
  ];
  const fits = (o: { left: number; top: number }) => o.left >= margin && o.top >= margin && o.left + width <= table.width - margin && o.top + height <= table.height - margin;
  const chosen = options.find(fits) ?? options[0];
  return {
    left: Math.min(Math.max(margin, chosen.left), Math.max(margin, table.width - width - margin)),
    top: Math.min(Math.max(margin, chosen.top), Math.max(margin, table.height - height - margin)),
    width,
  };
}
