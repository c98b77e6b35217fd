// One HUD panel: a player's name, hand count and shown statistics, drawn in one
// of the look's panel formats, each value in the colour of its tone against the
// bands of the table size. The overlay page, the customiser's previews and the
// table layout page all draw panels through this.
import type { CSSProperties, ReactNode } from "react";
import { formatFixed } from "../frame/format";
import { t } from "../frame/i18n/strings";
import { cx } from "../ui/classes";
import { Tooltip, type Area } from "../ui/Tooltip";
import {
  shownStats,
  statShown,
  statTone,
  STATS,
  type BandsByStat,
  type PlayerView,
  type StatId,
  type Tone,
} from "./catalogue";
import { glowStyle, handCountText, panelBackground, surfaceOf, textColorOn, type HudLook, type PanelFormat } from "./look";

const FONT_STACKS: Record<HudLook["fontFamily"], string> = {
  system: "system-ui, -apple-system, 'Segoe UI', sans-serif",
  inter: "Inter, system-ui, sans-serif",
  jetbrainsMono: "'JetBrains Mono', ui-monospace, monospace",
  robotoCondensed: "'Roboto Condensed', 'Arial Narrow', system-ui, sans-serif",
  nunito: "Nunito, system-ui, sans-serif",
  scienceGothic: "'Science Gothic', system-ui, sans-serif",
  exo2: "'Exo 2', system-ui, sans-serif",
};

const WEIGHTS: Record<HudLook["textWeight"], number> = { regular: 400, bold: 700, heavy: 800 };

const PREFLOP: readonly StatId[] = ["vpip", "pfr", "threeBet", "foldToThreeBet", "fourBet", "foldToFourBet", "squeeze", "limp", "steal", "foldToSteal"];

export interface HudPanelProps {
  player: PlayerView;
  look: HudLook;
  /** The bands of the table size the panel is drawn for. */
  bands: BandsByStat;
  /** The format to draw in (the look's own unless the page swaps it). */
  format?: PanelFormat;
  hero?: boolean;
  /** The player's note for the mark; no mark when undefined. */
  note?: NoteMark;
  /** Wraps each value, for hover cards. */
  wrapValue?: (id: StatId, content: ReactNode) => ReactNode;
  /** Where the note mark's tooltip must not show (parts of the table that another window covers), and whether it may now. */
  tips?: { hiddenOver?: readonly Area[]; enabled?: boolean };
  /** The arrangement of an adjustable format (so many items a row) and its width in pixels, from the width stops. */
  layout?: { perRow: number; width?: number };
  /** The "Around the seat" format's layout: the gap's size, which side the side window takes, and how much is drawn. */
  seat?: SeatLayout;
  className?: string;
  style?: CSSProperties;
}

/** What a panel's note mark knows of the player's note. */
export interface NoteMark {
  has: boolean;
  /** The note's text, for the mark's tooltip. */
  text?: string;
  /** Whether a click on the mark lets the user write the note. */
  writable?: boolean;
  onOpen?: () => void;
}

/** The longest part of a note a panel's tooltip shows. */
export const NOTE_PREVIEW_LENGTH = 280;

/** The note as a panel's tooltip shows it: its first 280 characters, an ellipsis after. */
export function notePreview(text: string): string {
  const characters = Array.from(text);
  return characters.length > NOTE_PREVIEW_LENGTH ? `${characters.slice(0, NOTE_PREVIEW_LENGTH).join("")}…` : text;
}

/** The note mark's tooltip: the note with "Click to open it", or that there is none yet. */
export function NoteMarkTip({ note, player }: { note: NoteMark; player: string }) {
  if (!note.has) {
    return <span>{note.writable ? t("No note on {{player}} yet. Click to write one.", { player }) : t("No note on {{player}} yet.", { player })}</span>;
  }
  return (
    <span className="block max-w-[280px]" data-testid="note-tip">
      <span className="block font-semibold">{t("Your note")}</span>
      <span className="block whitespace-pre-wrap">{notePreview(note.text ?? "")}</span>
      <span className="mt-1 block opacity-70">{t("Click to open it")}</span>
    </span>
  );
}

/** How an "Around the seat" panel is drawn: the hole for the seat's plate, the side of its side window and how much it shows. */
export interface SeatLayout {
  /** The hole's size, in the panel's own pixels. */
  gap: { width: number; height: number };
  /** Side window on the left and the hole on the right (seats on the right of the table). */
  mirrored: boolean;
  step: SeatStep;
  /** The side and bottom windows stacked beside the hole (a seat just above the client's controls). */
  beside: boolean;
}

export type SeatStep = "wide" | "narrow" | "bare";

interface Cell {
  id: StatId;
  label: string;
  text: string;
  tone: Tone;
}

/** A panel of one player. */
export function HudPanel({ player, look, bands, format = look.format, hero = false, note, wrapValue, tips, layout, seat, className, style }: HudPanelProps) {
  const ids = shownStats(look.visibleStats, look.customStats);
  const cells: Cell[] = ids.map((id) => {
    const stat = STATS[id];
    const counter = player.stats[id];
    return { id, label: stat.label, text: statShown(stat, counter, look.statValue), tone: statTone(stat, counter, bands[id] ?? stat.bands) };
  });
  const background = panelBackground(look);
  const surface = surfaceOf(look.backgroundColor);
  const toneColor = (tone: Tone): CSSProperties =>
    tone === "neutral" ? { color: "inherit" } : glowStyle(tone === "cold" ? look.coldColor : look.hotColor, look.statGlow);
  const hands = handCountText(player.hands, formatFixed);
  const perRow = layout?.perRow;
  const grid = (columns: number): CSSProperties => ({ display: "grid", gridTemplateColumns: `repeat(${Math.max(1, columns)}, auto)` });

  const value = (cell: Cell, extra?: string) => {
    const content = (
      <span className={cx("tabular-nums", extra)} style={toneColor(cell.tone)} data-tone={cell.tone} data-stat={cell.id}>
        {cell.text}
      </span>
    );
    return wrapValue ? wrapValue(cell.id, content) : content;
  };
  const label = (text: string) => (
    <span className="opacity-70" style={look.labelColor ? { color: look.labelColor, opacity: 1 } : undefined}>
      {text}
    </span>
  );
  const name = (
    <span
      className={cx("truncate font-semibold", hero && "underline decoration-dotted")}
      style={{ maxWidth: format === "tower" ? "6.5em" : format === "seatTarsk" ? "12em" : "14em", ...(look.nameColor ? glowStyle(look.nameColor, look.nameGlow) : look.nameGlow > 0 ? glowStyle(textColorOn(look.backgroundColor), look.nameGlow) : {}) }}
      title={player.name}
    >
      {player.name}
    </span>
  );
  const handsText = (
    <span className="tabular-nums opacity-80" style={look.handsColor ? { color: look.handsColor, opacity: 1 } : undefined} title={t("{{count}} hands", { count: player.hands })}>
      {hands}
    </span>
  );
  const mark = note ? (
    <Tooltip content={<NoteMarkTip note={note} player={player.name} />} hiddenOver={tips?.hiddenOver} enabled={tips?.enabled ?? true}>
      <button
        type="button"
        className={cx("shrink-0 leading-none", note.has ? "text-tone-warm" : "opacity-40")}
        aria-label={note.has ? t("Your note on {{player}}", { player: player.name }) : t("No note on {{player}}", { player: player.name })}
        data-note-mark={note.has ? "written" : "empty"}
        onClick={(event) => {
          event.stopPropagation();
          note.onOpen?.();
        }}
      >
        {note.has ? "✎" : "✐"}
      </button>
    </Tooltip>
  ) : null;

  let body: ReactNode;
  switch (format) {
    case "compact": {
      const each = perRow ?? Math.max(1, Math.ceil(cells.length / 2));
      const rows: Cell[][] = [];
      for (let i = 0; i < cells.length; i += each) rows.push(cells.slice(i, i + each));
      body = (
        <>
          <div className="flex items-center gap-1">{name}{mark}</div>
          {rows.map((row, index) => (
            <div key={index} className="whitespace-nowrap">
              {row.map((cell, i) => (
                <span key={cell.id}>
                  {i > 0 && <span className="opacity-50">/</span>}
                  {value(cell)}
                </span>
              ))}
              {index === rows.length - 1 && <span className="ml-1 opacity-80">H: {handsText}</span>}
            </div>
          ))}
          {rows.length === 0 && <div className="opacity-80">H: {handsText}</div>}
        </>
      );
      break;
    }
    case "strip":
    case "neonRail":
      body = (
        <div className="flex items-center gap-2 whitespace-nowrap">
          {name}
          {mark}
          {cells.map((cell) => (
            <span key={cell.id} className="flex gap-1">
              {label(cell.label)}
              {value(cell)}
            </span>
          ))}
          <span className="opacity-40">|</span>
          {handsText}
        </div>
      );
      break;
    case "cells":
      body = (
        <div className={perRow ? undefined : "flex items-stretch"} style={perRow ? grid(perRow) : undefined}>
          <span className="flex min-w-0 items-center gap-1 border border-current/20 px-1">{name}{mark}</span>
          {cells.map((cell) => (
            <span key={cell.id} className="border border-current/20 px-1 text-center" style={{ minWidth: "2.2em" }}>
              {value(cell)}
            </span>
          ))}
          <span className="border border-current/20 px-1">{handsText}</span>
        </div>
      );
      break;
    case "chips":
      body = (
        <div className={cx("items-center gap-1", !perRow && "flex")} style={perRow ? grid(perRow) : undefined}>
          <span className="flex min-w-0 items-center gap-1">
            {name}
            {mark}
            {handsText}
          </span>
          {cells.map((cell) => (
            <span key={cell.id} className="rounded-full px-1.5" style={{ background: cell.tone === "neutral" ? "rgb(127 127 127 / .2)" : `color-mix(in srgb, ${cell.tone === "cold" ? look.coldColor : look.hotColor} 22%, transparent)` }}>
              {value(cell)}
            </span>
          ))}
        </div>
      );
      break;
    case "columns":
    case "ruler":
      body = (
        <div className={cx("items-end gap-x-2", !(perRow && format === "columns") && "flex")} style={perRow && format === "columns" ? grid(perRow) : undefined}>
          <span className="flex flex-col leading-tight">
            <span className="text-[0.8em]">{format === "columns" ? t("{{hands}} hands", { hands }) : handsText}</span>
            <span className="flex items-center gap-1">{name}{mark}</span>
          </span>
          {cells.map((cell) => (
            <span key={cell.id} className={cx("flex flex-col items-center leading-tight", format === "ruler" && "border-t border-current/40")}>
              {format === "columns" ? <span className="text-[0.75em]">{label(cell.label)}</span> : null}
              {value(cell)}
              {format === "ruler" ? <span className="text-[0.75em]">{label(cell.label)}</span> : null}
            </span>
          ))}
        </div>
      );
      break;
    case "tower":
      body = (
        <div className="flex w-[8em] flex-col">
          <div className="flex items-center gap-1">{name}{mark}</div>
          <div className="text-[0.85em] opacity-80">{t("{{hands}} hands", { hands })}</div>
          {cells.map((cell) => (
            <div key={cell.id} className="flex justify-between gap-2">
              {label(cell.label)}
              {value(cell)}
            </div>
          ))}
        </div>
      );
      break;
    case "twoStreets": {
      const pre = cells.filter((cell) => PREFLOP.includes(cell.id) || STATS[cell.id].category === "position");
      const post = cells.filter((cell) => !pre.includes(cell));
      const row = (title: string, list: Cell[]) => (
        <div className="flex gap-1 whitespace-nowrap">
          {label(title)}
          {list.map((cell, i) => (
            <span key={cell.id}>
              {i > 0 && <span className="opacity-50">/</span>}
              {value(cell)}
            </span>
          ))}
        </div>
      );
      body = (
        <>
          <div className="flex items-center gap-1">{name}{mark}{handsText}</div>
          {row(t("Pre"), pre)}
          {row(t("Post"), post)}
        </>
      );
      break;
    }
    case "spreadsheet":
      body = (
        <table className="border-collapse text-center">
          <tbody>
            <tr>
              <td colSpan={Math.max(1, cells.length)} className="border border-current/30 px-1 text-left">
                <span className="flex items-center justify-between gap-2">
                  <span className="flex items-center gap-1">{name}{mark}</span>
                  {handsText}
                </span>
              </td>
            </tr>
            <tr>{cells.map((cell) => <td key={cell.id} className="border border-current/30 px-1 text-[0.75em]">{label(cell.label)}</td>)}</tr>
            <tr>{cells.map((cell) => <td key={cell.id} className="border border-current/30 px-1">{value(cell)}</td>)}</tr>
          </tbody>
        </table>
      );
      break;
    case "seatTarsk": {
      // Three small windows around a hole the size of the seat's own name plate; a fixed set of statistics.
      const fixed = (ids: readonly (readonly [StatId, string])[]) =>
        ids.map(([id, text]) => {
          const stat = STATS[id];
          const counter = player.stats[id];
          const cell: Cell = { id, label: text, text: statShown(stat, counter, look.statValue), tone: statTone(stat, counter, bands[id] ?? stat.bands) };
          return (
            <span key={id} className="flex flex-col items-center leading-tight">
              <span className="text-[0.7em]">{label(cell.label)}</span>
              {value(cell)}
            </span>
          );
        });
      const box = "rounded-md border px-1.5 py-1";
      const edge = { borderColor: look.borderColor ?? "#8b5cf6", background: background ?? "transparent" };
      const shape = seat ?? { gap: { width: 194, height: 58 }, mirrored: false, step: "wide", beside: false };
      const narrow = shape.step !== "wide";
      const row = (ids: readonly (readonly [StatId, string])[]) => (
        <div className={narrow ? "grid grid-cols-3 gap-x-2" : "flex gap-2"}>{fixed(ids)}</div>
      );
      const top = (
        <div className={box} style={{ ...edge, gridColumn: shape.step === "bare" ? undefined : "1 / span 2" }} data-seat-window="top">
          <div className="flex items-center gap-1">
            {name}
            {mark}
            <span className="ml-auto pl-2 text-[0.8em] whitespace-nowrap opacity-80">{t("{{count}} hands", { count: player.hands })}</span>
          </div>
          {row([["vpip", "VPIP"], ["pfr", "PFR"], ["threeBet", "3B"], ["af", "AF"], ["wtsd", "WTSD"]])}
          {shape.step !== "bare" && row([["stealCo", "CO"], ["stealBtn", "BTN"], ["stealSb", "SB"], ["foldToStealBtn", "F vBTN"], ["foldToStealSb", "F vSB"]])}
        </div>
      );
      const gapColumn = shape.mirrored ? 2 : 1;
      const gap = (
        <div
          style={{ width: shape.gap.width, height: shape.gap.height, gridRow: 2, gridColumn: shape.step === "bare" ? 1 : gapColumn, justifySelf: "center" }}
          aria-hidden
          data-seat-gap
        />
      );
      const side = (
        <div className={box} style={edge} data-seat-window="side">
          <div className="text-[0.75em] font-semibold opacity-70">{t("Flop")}</div>
          <div className={cx("grid gap-x-2", narrow ? "grid-cols-1" : "grid-cols-2")}>
            {fixed([["cbetIp", "CB IP"], ["cbetOop", "CB OOP"], ["foldToCbetIp", "FCB IP"], ["foldToCbetOop", "FCB OOP"], ["wwsf", "WWSF"], ["wsd", "W$SD"]])}
          </div>
        </div>
      );
      const bottom = (
        <div className={box} style={edge} data-seat-window="bottom">
          <div className="text-[0.75em] font-semibold opacity-70">{t("3-Bet")}</div>
          {row([["foldToThreeBet", "F3B"], ["squeeze", "SQZ"], ["fourBet", "4B"], ["foldToFourBet", "F4B"], ["foldToCbet", "FCB"]])}
        </div>
      );
      const sideColumn = shape.mirrored ? 1 : 2;
      body =
        shape.step === "bare" ? (
          <div className="grid gap-1" style={{ gridTemplateColumns: `minmax(${shape.gap.width}px, auto)` }} data-seat-step="bare">
            {top}
            {gap}
          </div>
        ) : (
          <div
            className="grid items-start gap-1"
            style={{ gridTemplateColumns: shape.mirrored ? `auto ${shape.gap.width}px` : `${shape.gap.width}px auto` }}
            data-seat-step={shape.step}
            data-mirrored={shape.mirrored ? "" : undefined}
            data-beside={shape.beside ? "" : undefined}
          >
            {top}
            {gap}
            {shape.beside ? (
              <div className="flex flex-col gap-1" style={{ gridRow: 2, gridColumn: sideColumn }}>
                {side}
                {bottom}
              </div>
            ) : (
              <>
                <div style={{ gridRow: 2, gridColumn: sideColumn }}>{side}</div>
                <div style={{ gridRow: 3, gridColumn: "1 / span 2" }}>{bottom}</div>
              </>
            )}
          </div>
        );
      break;
    }
    default: {
      // extended, tiles and folderTab: a header and a grid of statistics.
      const columns = format === "folderTab" ? 3 : (perRow ?? 3);
      const tiles = format === "tiles" || format === "folderTab";
      body = (
        <>
          <div className={cx("flex items-center gap-1", format === "folderTab" && "-mx-1.5 -mt-1 mb-1 rounded-t border-b border-current/20 px-1.5")}>
            {name}
            {mark}
            <span className="ml-auto pl-2 whitespace-nowrap">
              {tiles ? t("{{hands}} hands", { hands }) : <>H: {handsText}</>}
            </span>
          </div>
          <div className="grid gap-x-2" style={{ gridTemplateColumns: `repeat(${columns}, auto)` }}>
            {cells.map((cell) =>
              tiles ? (
                <span key={cell.id} className="flex flex-col items-center rounded bg-current/5 px-1 leading-tight">
                  <span className="text-[0.7em]">{label(cell.label)}</span>
                  {value(cell)}
                </span>
              ) : (
                <span key={cell.id} className="flex justify-between gap-1 whitespace-nowrap">
                  {label(cell.label)}
                  {value(cell)}
                </span>
              ),
            )}
          </div>
        </>
      );
    }
  }

  const border = look.borderColor ?? (format === "neonRail" ? "#a855f7" : null);
  return (
    <div
      className={cx("inline-block rounded-md px-1.5 py-1 leading-snug select-none", className)}
      data-hud-panel
      data-format={format}
      data-per-row={perRow}
      data-bare={background === null ? "" : undefined}
      data-hud-surface={surface}
      style={{
        fontFamily: FONT_STACKS[look.fontFamily],
        fontSize: `${look.fontSize + 2}px`,
        fontWeight: WEIGHTS[look.textWeight],
        color: textColorOn(look.backgroundColor),
        background: format === "seatTarsk" ? "transparent" : (background ?? "transparent"),
        border: format === "neonRail" || format === "seatTarsk" ? "none" : `1px solid ${border ?? "rgb(255 255 255 / .12)"}`,
        borderBottom: format === "neonRail" ? `2px solid ${border}` : undefined,
        boxShadow: format === "neonRail" ? `0 4px 8px -4px ${border}` : undefined,
        // At least the width of its stop: a longer name than the sample player's widens the panel rather than being cut.
        minWidth: layout?.width !== undefined ? `${layout.width}px` : undefined,
        ...style,
      }}
    >
      {body}
    </div>
  );
}
