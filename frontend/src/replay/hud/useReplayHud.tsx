// The HUD of the replay table: each seated player's panel, as the HUD draws it
// over a live table, moved where the user put it for this table size and seat,
// the user's notes and labels on the players, and the details of one player
// opened from a panel.
import { useCallback, useMemo, useRef, useState, type ReactNode } from "react";
import { useTheme } from "../../frame/theme";
import type { SiteId } from "../../frame/settings";
import { PopoverCard } from "../../ui/PopoverCard";
import { t } from "../../frame/i18n/strings";
import { playerViewOf, type PlayerCounters } from "../../hud/catalogue";
import { HudPanel } from "../../hud/HudPanel";
import { LIGHT_TONES, changeBackground, lookForTable, surfaceOf, type HudLook } from "../../hud/look";
import { keepsOtherPlayers, labelName, labelOf, playerKey } from "../../records/playerRecords";
import { useLabels, usePlayerNotes } from "../../records/recordStores";
import type { SeatState } from "../model/frames";
import type { SeatHud } from "../table/ReplayTable";
import { hudOffsetsFor, withHudOffset, type HudOffsets } from "./hudOffsets";
import { HudPanelHandle } from "./HudPanelHandle";
import { PlayerDetails, type DetailsTab } from "./PlayerDetails";

const LIGHT_BACKGROUND = "#f4f6f9";

/** The HUD settings as the light theme draws them: a light background and the light tones. */
export function lightFormOf(look: HudLook): HudLook {
  if (surfaceOf(look.backgroundColor) === "light") return look;
  const light = changeBackground(look, LIGHT_BACKGROUND);
  return { ...light, coldColor: LIGHT_TONES.cold, hotColor: LIGHT_TONES.hot };
}

export interface ReplayHudInput {
  site: SiteId;
  tableSize: number;
  heroPlayer: string | null;
  /** The players' counters by screen name; null: no HUD (switched off or left off). */
  players: Record<string, PlayerCounters> | null;
  look: HudLook;
  offsets: HudOffsets;
  onOffsets?: (offsets: HudOffsets) => void;
  /** The HUD customisation's preview: no notes, labels or details. */
  preview?: boolean;
  clientOpen: boolean;
}

export interface ReplayHud {
  hud: SeatHud | null;
  notes: (player: string) => boolean;
  labels: (player: string) => { name: string; color: string } | null;
  details: ReactNode;
}

interface Open {
  player: string;
  tab: DetailsTab;
  anchor: HTMLElement;
}

export function useReplayHud(input: ReplayHudInput): ReplayHud {
  const { site, tableSize, heroPlayer, players, offsets, onOffsets, preview = false, clientOpen } = input;
  const theme = useTheme();
  const shown = players !== null;
  const notesOn = shown && !preview && keepsOtherPlayers(site);
  const { notes, save } = usePlayerNotes(notesOn);
  const { labels } = useLabels(shown && !preview && !clientOpen);
  const [open, setOpen] = useState<Open | null>(null);
  const anchor = useRef<HTMLElement | null>(null);
  anchor.current = open?.anchor ?? null;

  const sized = useMemo(() => lookForTable(input.look, tableSize), [input.look, tableSize]);
  const look = useMemo(() => (theme === "light" && !preview ? { ...lightFormOf(sized), bands: sized.bands } : sized), [sized, theme, preview]);
  const byPosition = hudOffsetsFor(offsets, tableSize);
  const noteOf = useCallback((player: string) => (notesOn && notes !== null ? (notes[playerKey(site, player)] ?? null) : null), [notes, notesOn, site]);
  const saveOf = useCallback((player: string) => (notesOn ? (text: string) => save({ site, name: player }, text) : undefined), [notesOn, save, site]);

  const hud: SeatHud | null = !shown
    ? null
    : {
        panel: (seat: SeatState, position: number, _above: boolean, scale: number) => {
          const note = noteOf(seat.player);
          const openAt = (tab: DetailsTab) => (element: HTMLElement) =>
            setOpen((current) => (current !== null && current.player === seat.player && current.tab === tab ? null : { player: seat.player, tab, anchor: element }));
          return (
            <HudPanelHandle
              offset={byPosition[String(position)] ?? null}
              onMove={onOffsets === undefined ? undefined : (shift) => onOffsets(withHudOffset(offsets, tableSize, position, shift))}
              onOpen={preview ? undefined : (notesPart, element) => openAt(notesPart ? "notes" : "stats")(element)}
              scale={scale}
              player={seat.player}
              dragKey={input.look.dragKey}
            >
              {(openNotes) => (
                <HudPanel
                  player={playerViewOf(seat.player, players?.[seat.player] ?? null)}
                  look={look}
                  bands={look.bands}
                  hero={seat.player === heroPlayer}
                  note={notesOn ? { has: note !== null, onOpen: preview ? undefined : openNotes } : undefined}
                />
              )}
            </HudPanelHandle>
          );
        },
      };

  let details: ReactNode = null;
  if (open !== null && players !== null) {
    const note = noteOf(open.player);
    details = (
      <PopoverCard anchor={anchor} label={t("Details")} width={open.tab === "stats" && look.popupTemplate === "classic" ? 384 : 320} onClose={() => setOpen(null)}>
        <PlayerDetails
          key={`${open.player}/${open.tab}`}
          site={site}
          player={playerViewOf(open.player, players[open.player] ?? null)}
          hero={open.player === heroPlayer}
          look={look}
          bands={look.bands}
          tab={open.tab}
          note={note}
          saveNote={saveOf(open.player)}
          clientOpen={clientOpen}
          onClose={() => setOpen(null)}
        />
      </PopoverCard>
    );
  }

  return {
    hud,
    notes: (player) => noteOf(player) !== null,
    labels: (player) => {
      if (!shown || preview || clientOpen || labels === null) return null;
      const label = labelOf(labels, { site, name: player });
      return label === null ? null : { name: labelName(label), color: label.color };
    },
    details,
  };
}
