// The pop-up of one player, opened by clicking a panel: every statistic by
// category, and the user's note on the player with its editor. Three
// templates: "dense" (foldable sections, a grid per category), "noteOnTop"
// (the note first, then lines per category) and "classic" (a window with a
// stats tab and a notes tab).
import { useEffect, useRef, useState, type ReactNode } from "react";
import { formatNumber, formatSignedMoney } from "../frame/format";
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
export function PlayerPopup({ player, hero, look, bands, tab, note, onSaveNote, onKeyboard, showdowns, showdownsPart, onClose }: PlayerPopupProps) {
  const light = look.popupLook === "light" && look.popupTemplate !== "classic";
  const background = light ? POPUP_BACKGROUND.light : POPUP_BACKGROUND.dark;
  const toneColor = (tone: Tone) => (tone === "neutral" ? undefined : tone === "cold" ? look.coldColor : look.hotColor);
  const [classicTab, setClassicTab] = useState<"stats" | "notes">(tab);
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

  let body;
  if (look.popupTemplate === "classic") {
    body = (
      <>
        <div className="mt-2 flex gap-1 border-b border-current/15" role="tablist">
          {(["stats", "notes"] as const).map((key) => (
            <button
              key={key}
              type="button"
              role="tab"
              aria-selected={classicTab === key}
              className={cx("px-2 py-1", classicTab === key ? "border-b-2 border-accent font-semibold" : "opacity-70")}
              onClick={() => setClassicTab(key)}
            >
              {key === "stats" ? t("Stats") : note.trim() !== "" ? t("Notes ✎") : t("Notes")}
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
            : (
                <div>
                  {onSaveNote ? editor : <p>{note.trim() !== "" ? note : t("No note on {{player}} yet.", { player: player.name })}</p>}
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
      {showdowns && showdowns.length > 0 && (
        <section className="mt-2 border-t border-current/10 pt-1" data-testid="popup-showdowns">
          <div className="flex items-center justify-between gap-2">
            <span className="text-[0.8em] font-semibold uppercase opacity-70">{categoryTitle("showdown")}</span>
            <span className="rounded-full bg-current/10 px-1.5 text-[0.8em]" title={t("Sample hands. Over a live table there are no showdowns.")}>
              {t("In the replayer only")}
            </span>
          </div>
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
}: {
  note: string;
  player: string;
  onSave?: (text: string) => Promise<void>;
  onKeyboard?: (take: boolean) => void;
  onEscape?: () => void;
  autoFocus?: boolean;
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

  useEffect(() => {
    if (autoFocus) field.current?.focus();
  }, [autoFocus]);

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
        rows={2}
        maxLength={NOTE_LIMIT}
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
