// The pop-up of one player, opened by clicking a panel: every statistic by
// category, and the user's note on the player with its editor. Three
// templates: "dense" (foldable sections, a grid per category), "noteOnTop"
// (the note first, then lines per category) and "classic" (a window with
// tabs: the stats, the player's showdowns where there are any, and the note
// with a form saved by its button). Opened at the note (from a panel's note
// mark), the first two are a small card holding only the note editor.
import { useEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { formatNumber, formatSignedMoney } from "../frame/format";
import { dateFormatter } from "../frame/time/dates";
import { t } from "../frame/i18n/strings";
import { Icon } from "../ui/Icon";
import { Tooltip } from "../ui/Tooltip";
import { cx } from "../ui/classes";
import {
  CATEGORIES,
  categoryTitle,
  hasData,
  statDescription,
  statName,
  statPercentText,
  statsOfCategory,
  statText,
  statTone,
  type BandsByStat,
  type PlayerView,
  type StatCategory,
  type Tone,
} from "./catalogue";
import { StatCard } from "./StatExplanation";
import type { HudLook } from "./look";

const POPUP_BACKGROUND = { dark: "#1c1d22", light: "#ffffff" };
const SAVE_DELAY_MS = 1200;
const SAVED_MS = 2500;
const NOTE_LIMIT = 2000;

export interface PlayerPopupProps {
  player: PlayerView;
  hero: boolean;
  look: HudLook;
  bands: BandsByStat;
  tab: "stats" | "notes";
  note: string;
  /** Saves the note; absent when notes are read-only. */
  onSaveNote?: (text: string) => Promise<void>;
  /** Told when a note field takes or gives up the keyboard. */
  onKeyboard?: (take: boolean) => void;
  /** Hands the player showed down (net in cents); only the customiser's preview passes sample ones (over a live table there are none). */
  showdowns?: readonly Showdown[];
  /** The player's last showdowns as the caller draws them (the replayer's), under the header. */
  showdownsPart?: ReactNode;
  /** When the stored note was written, as stored. */
  written?: string;
  onClose: () => void;
}

/** A hand a player showed down: the two cards ("Qh"), the board and the player's net. */
export interface Showdown {
  cards: readonly string[];
  board: readonly string[];
  net: number;
}

const SUITS: Record<string, { symbol: string; red: boolean }> = {
  s: { symbol: "♠", red: false },
  h: { symbol: "♥", red: true },
  d: { symbol: "♦", red: true },
  c: { symbol: "♣", red: false },
};

function CardText({ card }: { card: string }) {
  const suit = SUITS[card.slice(-1)] ?? { symbol: "", red: false };
  return (
    <span className={cx("rounded px-0.5 font-semibold tabular-nums", suit.red ? "text-[#e5484d]" : undefined)}>
      {card.slice(0, -1).replace("T", "10")}
      {suit.symbol}
    </span>
  );
}

/** The pop-up of one player. */
type ClassicTab = "stats" | "showdowns" | "notes";

export function PlayerPopup({ player, hero, look, bands, tab, note, onSaveNote, onKeyboard, showdowns, showdownsPart, written, onClose }: PlayerPopupProps) {
  const light = look.popupLook === "light" && look.popupTemplate !== "classic";
  const background = light ? POPUP_BACKGROUND.light : POPUP_BACKGROUND.dark;
  const toneColor = (tone: Tone) => (tone === "neutral" ? undefined : tone === "cold" ? look.coldColor : look.hotColor);
  const [classicTab, setClassicTab] = useState<ClassicTab>(tab);
  useEffect(() => setClassicTab(tab), [tab]);
  const [open, setOpen] = useState<Record<string, boolean>>((): Record<string, boolean> =>
    look.popupTemplate === "noteOnTop" ? { preflop: true } : { note: true, preflop: true, postflop: true, showdown: true, position: true },
  );

  const header = (
    <div className="flex items-start justify-between gap-2">
      <div className="min-w-0">
        <div className="truncate font-semibold" title={player.name}>
          {player.name}
        </div>
        <div className="text-[0.85em] opacity-70">
          {hero ? t("{{count}} hands", { count: player.hands }) : t("Over {{n}} hands together", { n: player.hands })}
        </div>
      </div>
      <button type="button" className="rounded p-1 opacity-70 hover:opacity-100" aria-label={t("Close")} onClick={onClose}>
        <Icon name="x" size={14} />
      </button>
    </div>
  );

  const editor = (
    <NoteEditor note={note} player={player.name} onSave={onSaveNote} onKeyboard={onKeyboard} onEscape={onClose} autoFocus={tab === "notes"} />
  );

  const value = (category: StatCategory) =>
    statsOfCategory(category).map((stat) => {
      const counter = player.stats[stat.id];
      return { stat, counter, tone: statTone(stat, counter, bands[stat.id] ?? stat.bands) };
    });

  const showdownList = showdowns && showdowns.length > 0 && (
    <ul className="mt-1 space-y-0.5">
      {showdowns.map((hand, index) => (
        <li key={index} className="flex items-center justify-between gap-2">
          <span className="flex gap-0.5">
            {hand.cards.map((card) => (
              <CardText key={card} card={card} />
            ))}
          </span>
          <span className="flex gap-0.5 opacity-70">
            {hand.board.map((card) => (
              <CardText key={card} card={card} />
            ))}
          </span>
          <span className="tabular-nums" style={{ color: toneColor(hand.net >= 0 ? "cold" : "hot") }}>
            {formatSignedMoney(hand.net, "usd")}
          </span>
        </li>
      ))}
    </ul>
  );
  const sampleTag = (
    <span className="rounded-full bg-current/10 px-1.5 text-[0.8em]" title={t("Sample hands. Over a live table there are no showdowns.")}>
      {t("In the replayer only")}
    </span>
  );

  // Opened from the note mark where writing is offered: the note alone, in a small card.
  if (look.popupTemplate !== "classic" && tab === "notes" && onSaveNote) {
    return (
      <div
        className="rounded-xl border border-current/15 p-3 text-xs shadow-2xl"
        style={{ background, color: light ? "#1c1f24" : "#e9ebef", width: "100%" }}
        data-testid="note-card"
        role="dialog"
        aria-label={t("Your note on {{player}}", { player: player.name })}
      >
        <div className="flex items-center justify-between gap-2">
          <div className="truncate font-semibold" title={player.name}>
            {player.name}
          </div>
          <button type="button" className="rounded p-1 opacity-70 hover:opacity-100" aria-label={t("Close")} onClick={onClose}>
            <Icon name="x" size={14} />
          </button>
        </div>
        <div className="mt-1">
          <NoteEditor note={note} player={player.name} onSave={onSaveNote} onKeyboard={onKeyboard} onEscape={onClose} autoFocus rows={3} />
        </div>
      </div>
    );
  }

  let body;
  if (look.popupTemplate === "classic") {
    const tabs: ClassicTab[] = showdownList ? ["stats", "showdowns", "notes"] : ["stats", "notes"];
    const tabTitle = (key: ClassicTab) => (key === "stats" ? t("Stats") : key === "showdowns" ? t("Showdowns") : note.trim() !== "" ? t("Notes ✎") : t("Notes"));
    body = (
      <>
        <div className="mt-2 flex gap-1 border-b border-current/15" role="tablist" aria-label={t("Details")}>
          {tabs.map((key) => (
            <button
              key={key}
              type="button"
              role="tab"
              aria-selected={classicTab === key}
              className={cx("px-2 py-1", classicTab === key ? "border-b-2 border-accent font-semibold" : "opacity-70")}
              onClick={() => setClassicTab(key)}
            >
              {tabTitle(key)}
            </button>
          ))}
        </div>
        <div className="mt-2 max-h-[360px] overflow-y-auto">
          {classicTab === "stats"
            ? CATEGORIES.map((category) => (
                <section key={category} className="mb-2">
                  <h3 className="mb-1 text-[0.8em] font-semibold uppercase opacity-60">{categoryTitle(category)}</h3>
                  {value(category).map(({ stat, counter, tone }) => (
                    <div key={stat.id} className="flex items-start justify-between gap-2 py-0.5">
                      <div className="min-w-0">
                        <div>
                          <span className="font-semibold">{stat.label}</span> · {statName(stat)}
                        </div>
                        <div className="text-[0.8em] opacity-60">{statDescription(stat)}</div>
                        <div className="text-[0.8em] opacity-60">
                          {!hasData(counter)
                            ? t("No opportunities yet")
                            : stat.format === "percent"
                              ? t("{{part}} of {{total}}", { part: counter.count, total: counter.total })
                              : t("{{bets}} bets/raises to {{calls}} calls", { bets: counter.count, calls: counter.total })}
                        </div>
                      </div>
                      <span className="shrink-0 font-semibold tabular-nums" style={{ color: toneColor(tone) }}>
                        {statPercentText(stat, counter)}
                      </span>
                    </div>
                  ))}
                </section>
              ))
            : classicTab === "showdowns" && showdownList
              ? (
                  <div data-testid="popup-showdowns">
                    <div className="flex justify-end">{sampleTag}</div>
                    {showdownList}
                  </div>
                )
              : onSaveNote
                ? <SavedNoteForm note={note} player={player.name} written={written} onSave={onSaveNote} onKeyboard={onKeyboard} onEscape={onClose} />
                : (
                    <div>
                      <p className="whitespace-pre-wrap">{note.trim() !== "" ? note : t("No note on {{player}} yet.", { player: player.name })}</p>
                      <p className="mt-2 text-[0.8em] opacity-60">
                        {t("Notes are written in Tarsk HUD: on the player's profile on the Players page, or in the replayer.")}
                      </p>
                    </div>
                  )}
        </div>
      </>
    );
  } else {
    const section = (key: string, title: string, content: React.ReactNode, count?: number) => (
      <section key={key} className="border-t border-current/10 py-1">
        <button
          type="button"
          aria-expanded={open[key] === true}
          className="flex w-full items-center gap-1 text-left text-[0.8em] font-semibold uppercase opacity-70"
          onClick={() => setOpen((all) => ({ ...all, [key]: !all[key] }))}
        >
          <Icon name={open[key] ? "chevron-down" : "chevron-right"} size={12} />
          {title}
          {count !== undefined && <span className="ml-auto font-normal">{formatNumber(count)}</span>}
        </button>
        {open[key] && <div className="mt-1">{content}</div>}
      </section>
    );
    const grid = (category: StatCategory) =>
      look.popupTemplate === "dense" ? (
        <div className="grid grid-cols-3 gap-x-3 gap-y-0.5">
          {value(category).map(({ stat, counter, tone }) => (
            <Tooltip key={stat.id} content={<StatCard id={stat.id} counter={counter} />}>
              <span className="flex justify-between gap-1">
                <span className="opacity-70">{stat.label}</span>
                <span className="font-semibold tabular-nums" style={{ color: toneColor(tone) }}>
                  {statText(stat, counter)}
                </span>
              </span>
            </Tooltip>
          ))}
        </div>
      ) : (
        <div>
          {value(category).map(({ stat, counter, tone }) => (
            <div key={stat.id} className="flex justify-between gap-2">
              <span className="truncate">
                <span className="opacity-70">{stat.label}</span> · {statName(stat)}
              </span>
              <span className="font-semibold tabular-nums" style={{ color: toneColor(tone) }}>
                {statText(stat, counter)}
              </span>
            </div>
          ))}
        </div>
      );
    const noteSection =
      look.popupTemplate === "noteOnTop" ? (
        <div className="border-t border-current/10 py-1">
          <div className="text-[0.8em] font-semibold uppercase opacity-70">{t("Your note")}</div>
          {editor}
        </div>
      ) : (
        section("note", t("Your note"), editor)
      );
    body = (
      <div className="mt-2 max-h-[260px] overflow-y-auto">
        {noteSection}
        {CATEGORIES.map((category) =>
          section(category, categoryTitle(category), grid(category), look.popupTemplate === "noteOnTop" ? statsOfCategory(category).length : undefined),
        )}
      </div>
    );
  }

  return (
    <div
      className="rounded-xl border border-current/15 p-3 text-xs shadow-2xl"
      style={{ background, color: light ? "#1c1f24" : "#e9ebef", width: "100%" }}
      data-testid="player-popup"
      data-template={look.popupTemplate}
    >
      {header}
      {showdownsPart}
      {body}
      {look.popupTemplate !== "classic" && showdownList && (
        <section className="mt-2 border-t border-current/10 pt-1" data-testid="popup-showdowns">
          <div className="flex items-center justify-between gap-2">
            <span className="text-[0.8em] font-semibold uppercase opacity-70">{categoryTitle("showdown")}</span>
            {sampleTag}
          </div>
          {showdownList}
        </section>
      )}
    </div>
  );
}

type SaveStatus = "idle" | "saving" | "saved" | "failed" | "unsaved";

/** A note field that saves by itself 1200 ms after the last key, on leaving and on Cmd/Ctrl+Enter. */
export function NoteEditor({
  note,
  player,
  onSave,
  onKeyboard,
  onEscape,
  autoFocus = false,
  rows = 2,
}: {
  note: string;
  player: string;
  onSave?: (text: string) => Promise<void>;
  onKeyboard?: (take: boolean) => void;
  onEscape?: () => void;
  autoFocus?: boolean;
  rows?: number;
}) {
  const [text, setText] = useState(note);
  const [status, setStatus] = useState<SaveStatus>("idle");
  const saved = useRef(note);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const inFlight = useRef(false);
  const latest = useRef(text);
  const field = useRef<HTMLTextAreaElement>(null);
  latest.current = text;

  // A note changed elsewhere is taken when nothing of ours is pending.
  useEffect(() => {
    if (status === "idle" || status === "saved") {
      setText(note);
      saved.current = note;
    }
  }, [note]);

  useFocusOnOpen(field, autoFocus);

  useEffect(() => () => {
    if (timer.current) clearTimeout(timer.current);
  }, []);

  if (!onSave) {
    return <p className="whitespace-pre-wrap">{note.trim() !== "" ? note : t("Notes are written in Tarsk HUD: on the player's profile on the Players page, or in the replayer.")}</p>;
  }

  const save = async () => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    const wanted = latest.current;
    if (wanted.trim() === saved.current.trim()) {
      setStatus((now) => (now === "unsaved" ? "idle" : now));
      return;
    }
    if (inFlight.current) return;
    inFlight.current = true;
    setStatus("saving");
    try {
      await onSave(wanted);
      saved.current = wanted;
      setStatus("saved");
      setTimeout(() => setStatus((now) => (now === "saved" ? "idle" : now)), SAVED_MS);
    } catch {
      setStatus("failed");
    } finally {
      inFlight.current = false;
    }
    // Typed on while the save was out: that text goes too.
    if (latest.current.trim() !== saved.current.trim()) void save();
  };

  const statusText: Record<SaveStatus, string> = {
    idle: "",
    saving: t("Saving…"),
    saved: t("Saved"),
    failed: t("The note could not be saved. Try again."),
    unsaved: t("Unsaved changes"),
  };

  return (
    <div>
      <textarea
        ref={field}
        rows={rows}
        maxLength={NOTE_LIMIT}
        spellCheck
        value={text}
        aria-label={t("Your note on {{player}}", { player })}
        placeholder={t("e.g. 3-bets light from the button, folds to a 4-bet. Calls down with any pair.")}
        className="w-full resize-none rounded border border-current/20 bg-transparent p-1 text-[1em] outline-none focus:border-accent"
        onChange={(event) => {
          setText(event.target.value);
          setStatus("unsaved");
          if (timer.current) clearTimeout(timer.current);
          timer.current = setTimeout(() => void save(), SAVE_DELAY_MS);
        }}
        onFocus={() => onKeyboard?.(true)}
        onBlur={() => {
          onKeyboard?.(false);
          void save();
        }}
        onKeyDown={(event) => {
          if (event.key === "Enter" && (event.metaKey || event.ctrlKey)) {
            event.preventDefault();
            void save();
          } else if (event.key === "Escape") {
            event.preventDefault();
            field.current?.blur();
            onEscape?.();
          }
        }}
      />
      <div className="min-h-[1.2em] text-[0.8em] opacity-70" role="status">
        {statusText[status]}
      </div>
    </div>
  );
}

const FOCUS_TRIES = 30;

/**
 * Gives the field the focus when it opens, trying again on each animation
 * frame until the focus holds: an overlay window is only handed the keyboard
 * a moment after its page asks for it.
 */
function useFocusOnOpen(field: RefObject<HTMLTextAreaElement | null>, wanted: boolean) {
  useEffect(() => {
    if (!wanted) return;
    let tries = 0;
    let frame = 0;
    const attempt = () => {
      const element = field.current;
      element?.focus();
      if ((element && document.activeElement === element) || ++tries >= FOCUS_TRIES) return;
      frame = requestAnimationFrame(attempt);
    };
    attempt();
    return () => cancelAnimationFrame(frame);
  }, [wanted]);
}

/** When the note was written, as day, short month, year, hours and minutes; the raw text when it reads as no time. */
function writtenText(written: string): string {
  const moment = Date.parse(written);
  if (Number.isNaN(moment)) return written;
  return dateFormatter({ day: "numeric", month: "short", year: "numeric", hour: "numeric", minute: "2-digit" }).format(moment);
}

/** The classic pop-up's note: a form saved by its button (or Cmd/Ctrl+Enter) rather than as the user types. */
export function SavedNoteForm({
  note,
  player,
  written,
  onSave,
  onKeyboard,
  onEscape,
}: {
  note: string;
  player: string;
  written?: string;
  onSave: (text: string) => Promise<void>;
  onKeyboard?: (take: boolean) => void;
  onEscape?: () => void;
}) {
  const [text, setText] = useState(note);
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<"saved" | "failed" | null>(null);
  const savedTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // Another player or a note changed elsewhere: the field takes the stored text, and the failure goes.
  useEffect(() => {
    setText(note);
    setOutcome((now) => (now === "failed" ? null : now));
  }, [player, note]);
  useEffect(() => () => {
    if (savedTimer.current) clearTimeout(savedTimer.current);
  }, []);

  const changed = text.trim() !== note.trim();
  const save = async (wanted: string) => {
    if (saving) return;
    setSaving(true);
    try {
      await onSave(wanted);
      setOutcome("saved");
      if (savedTimer.current) clearTimeout(savedTimer.current);
      savedTimer.current = setTimeout(() => setOutcome((now) => (now === "saved" ? null : now)), SAVED_MS);
    } catch {
      setOutcome("failed");
    } finally {
      setSaving(false);
    }
  };

  const status =
    outcome === "failed"
      ? t("The note could not be saved. Try again.")
      : outcome === "saved"
        ? t("Saved")
        : written && note.trim() !== ""
          ? t("Written {{when}}", { when: writtenText(written) })
          : `${formatNumber(text.length)}/${formatNumber(NOTE_LIMIT)}`;

  return (
    <form
      className="space-y-2"
      data-testid="saved-note-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (changed) void save(text);
      }}
    >
      <label className="block space-y-1">
        <span className="block opacity-80">{t("Your own words about {{player}}: how they play, what to watch for. Shown here, in the replayer and, to read only, over a live table.", { player })}</span>
        <textarea
          rows={5}
          maxLength={NOTE_LIMIT}
          value={text}
          spellCheck
          placeholder={t("e.g. 3-bets light from the button, folds to a 4-bet. Calls down with any pair.")}
          className="w-full resize-none rounded border border-current/20 bg-transparent p-1 text-[1em] outline-none focus:border-accent"
          onChange={(event) => setText(event.target.value)}
          onFocus={() => onKeyboard?.(true)}
          onBlur={() => onKeyboard?.(false)}
          onKeyDown={(event) => {
            if (event.key === "Enter" && (event.metaKey || event.ctrlKey)) {
              event.preventDefault();
              if (changed) void save(text);
            } else if (event.key === "Escape") {
              event.preventDefault();
              event.currentTarget.blur();
              onEscape?.();
            }
          }}
        />
      </label>
      <div className="flex items-center gap-2">
        <button type="submit" disabled={!changed || saving} className="inline-flex items-center gap-1 rounded bg-accent px-2 py-1 font-semibold text-white disabled:opacity-50">
          {saving && <Icon name="loader-circle" size={12} className="animate-spin motion-reduce:animate-none" />}
          {saving ? t("Saving…") : t("Save note")}
        </button>
        {note.trim() !== "" && (
          <button type="button" disabled={saving} className="rounded px-2 py-1 hover:bg-current/10" onClick={() => void save("")}>
            {t("Clear")}
          </button>
        )}
        <span className={cx("ml-auto text-[0.85em] tabular-nums", outcome === "failed" ? "text-[#e5484d]" : "opacity-70")} role="status">
          {status}
        </span>
      </div>
    </form>
  );
}
