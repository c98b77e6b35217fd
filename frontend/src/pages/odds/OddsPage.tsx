// The odds calculator (page "odds"): two cards for up to ten players and, if
// wanted, the flop, turn and river; each seat shows its chance of winning and
// of tying, the hand it made and its outs. The counting runs off the page's
// thread on a deferred copy of the table. Spots can be kept as practice
// hands and put back. While a client that bans equity tools runs, the page
// sleeps.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type PointerEvent, type ReactNode } from "react";
import { formatNumber } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import { useFrameIfAny } from "../../frame/FrameContext";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { countTableInBackground, type TableCount } from "../../equity/tableCount";
import { DECK, RANKS } from "../../equity/handValue";
import { Button } from "../../ui/Button";
import { PageColumn } from "../../ui/PageColumn";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";
import {
  deckOf,
  dragStarted,
  expandedScale,
  lookOf,
  readOddsSettings,
  replayerDeck,
  sideBySide,
  type DeckId,
  type Look,
  type LookId,
  type OddsSettings,
} from "./oddsLooks";
import { DeckDialog, LookDialog, deckName } from "./OddsPickers";
import { boardCards, boardReady, dropCard, emptyTable, playingSeats, pressPlace, putCard, type Place, type TableState } from "./oddsTable";
import { PlaceButton } from "./PlaceButton";
import { PracticeHandsDialog } from "./PracticeHandsDialog";
import { cardText, handTitle, nextHandName, spotFromTable, tableFromSpot, type PracticeService } from "./practiceHands";
import { SaveHandDialog } from "./SaveHandDialog";
import { SeatView, type SeatResult } from "./SeatView";
import { usePracticeHands } from "./usePracticeHands";
import { practiceService } from "./practiceService";
import { useThemeState } from "../../frame/theme";

export interface OddsPageProps {
  practiceApi?: PracticeService;
  initialHistoryOpen?: boolean;
}

/**
 * Seats around the oval, seat 0 at the bottom middle, then clockwise: left
 * and top percentages, inside the rail so that every look keeps its texts on
 * its own felt.
 */
const SEAT_SPOTS: readonly [number, number][] = [
  [50, 80], [25, 76], [10, 56], [15, 29], [31, 14], [50, 11], [69, 14], [85, 29], [90, 56], [75, 76],
];

const SUIT_GROUPS = [
  { suit: "s", label: "♠" },
  { suit: "h", label: "♥" },
  { suit: "c", label: "♣" },
  { suit: "d", label: "♦" },
];

interface Counted {
  key: string;
  count: TableCount;
}

/** A card held by the pointer: where it came from and where the pointer is. */
interface Held {
  card: string;
  from: Place | null;
  x: number;
  y: number;
}

/**
 * Cards dragged with the pointer: a drag begins once the pointer has moved 5
 * pixels with a card held, and drops on the place under the pointer (or off
 * the table). The click that ends a drag is swallowed.
 */
function usePointerDrag(onDrop: (card: string, from: Place | null, to: Place | null) => void) {
  const pressed = useRef<{ card: string; from: Place | null; x: number; y: number; moving: boolean } | null>(null);
  const dropped = useRef(onDrop);
  dropped.current = onDrop;
  const swallowClick = useRef(false);
  const [held, setHeld] = useState<Held | null>(null);

  useEffect(() => {
    const move = (event: globalThis.PointerEvent) => {
      const press = pressed.current;
      if (press === null) return;
      if (!press.moving && !dragStarted(press, { x: event.clientX, y: event.clientY })) return;
      press.moving = true;
      setHeld({ card: press.card, from: press.from, x: event.clientX, y: event.clientY });
    };
    const up = (event: globalThis.PointerEvent) => {
      const press = pressed.current;
      pressed.current = null;
      if (press === null || !press.moving) return;
      setHeld(null);
      swallowClick.current = true;
      setTimeout(() => (swallowClick.current = false), 0);
      const target = document.elementFromPoint(event.clientX, event.clientY)?.closest("[data-place]");
      const to = target ? (JSON.parse(target.getAttribute("data-place") ?? "null") as Place | null) : null;
      dropped.current(press.card, press.from, to);
    };
    const cancel = () => {
      pressed.current = null;
      setHeld(null);
    };
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", up);
    window.addEventListener("pointercancel", cancel);
    return () => {
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", up);
      window.removeEventListener("pointercancel", cancel);
    };
  }, []);

  const begin = useCallback((event: PointerEvent, card: string | null, from: Place | null) => {
    if (card === null || event.button !== 0) return;
    pressed.current = { card, from, x: event.clientX, y: event.clientY, moving: false };
  }, []);
  /** Wraps a click handler so that the click ending a drag does nothing. */
  const clicked = useCallback((handler: () => void) => () => {
    if (!swallowClick.current) handler();
  }, []);
  return { held, begin, clicked };
}

/** The look and card design, kept in the settings inside the main window and in the page alone elsewhere. */
function useOddsSettings() {
  const frame = useFrameIfAny();
  const [alone, setAlone] = useState<unknown>(null);
  const stored = frame === null ? alone : frame.pageValues.oddsCalculator;
  const { mode, system } = useThemeState();
  const settings = readOddsSettings(stored, mode === "system" ? system : mode);
  const replayer = replayerDeck(frame?.pageValues.replayer ?? null);
  const save = (next: OddsSettings, failure: string) => {
    const value = { look: next.look, deck: next.deck };
    if (frame === null) setAlone(value);
    else frame.setPageValue("oddsCalculator", value, failure);
  };
  return { settings, replayer, save };
}

export function OddsPage({ practiceApi = practiceService, initialHistoryOpen = false }: OddsPageProps) {
  const rules = usePokerClientRules();
  // Held here so the table outlives a nap while a client runs.
  const [table, setTable] = useState<TableState>(emptyTable);
  if (rules.equityBanningClientOpen) {
    return (
      <PageColumn className="max-w-4xl">
        <h1 className="mb-6 text-2xl font-semibold">{t("Odds calculator")}</h1>
        <section role="status" className="rounded-xl border border-border bg-surface p-6">
          <h2 className="mb-2 font-semibold">{t("Asleep while you play")}</h2>
          <p className="text-sm text-text-muted">
            {t("The odds calculator cannot be used while Winamax, Party Poker or another client banning it is open: their rules allow no equity calculator. Close the client and it wakes up.")}
          </p>
        </section>
      </PageColumn>
    );
  }
  return <AwakeOddsPage practiceApi={practiceApi} initialHistoryOpen={initialHistoryOpen} table={table} setTable={setTable} />;
}

interface AwakeProps extends Required<OddsPageProps> {
  table: TableState;
  setTable: (change: (table: TableState) => TableState) => void;
}

function AwakeOddsPage({ practiceApi, initialHistoryOpen, table, setTable }: AwakeProps) {
  const practice = usePracticeHands(practiceApi);
  const [historyOpen, setHistoryOpen] = useState(initialHistoryOpen);
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const [counted, setCounted] = useState<Counted | null>(null);
  const [picking, setPicking] = useState<"look" | "deck" | null>(null);
  const [expanded, setExpanded] = useState(false);
  const odds = useOddsSettings();
  const look = lookOf(odds.settings.look);
  const deck: DeckId = odds.settings.deck ?? odds.replayer;
  const drag = usePointerDrag((card, from, to) => setTable((now) => dropCard(now, card, from, to)));

  const playing = playingSeats(table);
  const board = boardCards(table);
  const ready = boardReady(table);
  const key = JSON.stringify([playing, board]);
  const wanted = playing.length >= 2 && ready;
  useEffect(() => {
    if (!wanted) return;
    let live = true;
    const [hands, cards] = JSON.parse(key) as [{ cards: string[] }[], string[]];
    countTableInBackground({ hands: hands.map((seat) => seat.cards), board: cards }).then((count) => {
      if (live) setCounted({ key, count });
    });
    return () => {
      live = false;
    };
  }, [key, wanted]);
  const current = wanted && counted?.key === key ? counted.count : null;
  const counting = wanted && current === null;

  const results = useMemo(() => {
    const bySeat = new Map<number, SeatResult>();
    if (current === null) return bySeat;
    const scores = playing.map((_, i) => current.odds.win[i] + current.odds.tie[i] / 2);
    const best = Math.max(...scores);
    playing.forEach(({ seat }, i) =>
      bySeat.set(seat, {
        win: current.odds.win[i],
        tie: current.odds.tie[i],
        leads: best > 0 && scores[i] === best,
        outs: current.outs?.[i] ?? null,
      }),
    );
    return bySeat;
  }, [current, playing]);

  const spot = current === null ? null : spotFromTable(playing, board, current.odds);
  const dialogOpen = saving || historyOpen || picking !== null;

  useEffect(() => {
    if (!expanded || dialogOpen) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setExpanded(false);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [expanded, dialogOpen]);

  const street = board.length === 0 ? null : board.length === 3 ? t("Flop") : board.length === 4 ? t("Turn") : t("River");
  const underBoard = !ready
    ? t("The flop is three cards: add the rest of it.")
    : street === null
      ? t("Before the flop")
      : current?.odds.exact
        ? t("{{street}}, every card to come counted", { street })
        : street;
  const status =
    playing.length < 2
      ? t("Give two players or more both their cards to see the odds.")
      : counting || current === null
        ? ready
          ? t("Counting…")
          : t("The flop is three cards: add the rest of it.")
        : current.odds.exact
          ? t("{{count}} players. Every one of {{deals}} deals counted.", { count: playing.length, deals: formatNumber(current.odds.deals) })
          : t("{{count}} players. {{deals}} deals sampled: within about half a percent.", { count: playing.length, deals: formatNumber(current.odds.deals) });

  const chooseLook = (id: LookId) => {
    odds.save({ ...odds.settings, look: id }, "Could not save the odds calculator look");
    setPicking(null);
  };
  const chooseDeck = (id: DeckId | null) => {
    odds.save({ ...odds.settings, deck: id }, "Could not save the odds calculator cards");
    setPicking(null);
  };

  const count = practice.hands?.length ?? 0;
  const header = (
    <header className="mb-6 flex flex-wrap items-start justify-between gap-4">
      <div className="max-w-2xl">
        <h1 className="text-2xl font-semibold">{t("Odds calculator")}</h1>
        {!expanded && (
          <p className="mt-1 text-sm text-text-muted">
            {t("Texas Hold’em. Put down two cards for each player in the hand and, if you like, the flop, turn and river: each player’s chance of winning and of tying shows beside their seat.")}
          </p>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-3">
        <span role="status" className="text-sm text-text-muted">
          {message}
        </span>
        <Button variant="secondary" aria-pressed={historyOpen} onClick={() => setHistoryOpen(true)}>
          {count > 0 ? `${t("Practice hands")} · ${count}` : t("Practice hands")}
        </Button>
        <Button variant="secondary" aria-pressed={picking === "look"} onClick={() => setPicking("look")}>
          {`${t("Pick your odds calculator")} · ${t(look.label)}`}
        </Button>
        <Button variant="secondary" aria-pressed={picking === "deck"} onClick={() => setPicking("deck")}>
          {`${t("Pick your cards")} · ${deckName(deckOf(deck))}`}
        </Button>
        <Button
          variant="secondary"
          title={expanded ? t("Back to the page (Esc)") : t("Fill the whole window")}
          onClick={() => setExpanded(!expanded)}
        >
          {expanded ? t("Shrink") : t("Expand")}
        </Button>
      </div>
    </header>
  );

  const tableView = (wide: boolean) => (
    <div
      data-look={look.id}
      className={cx(
        "relative aspect-[16/10] rounded-[50%] shadow-inner",
        expanded ? (wide ? "w-[52rem] shrink-0" : "w-full") : "w-full max-w-[52rem] min-w-[40rem]",
      )}
      style={{
        background: look.felt,
        border: `${look.railWidth}px solid ${look.rail}`,
        // A thin dark edge keeps a pale rail apart from a pale page.
        boxShadow: [look.glow, "0 0 0 1px rgba(0,0,0,0.18)"].filter(Boolean).join(", "),
      }}
    >
      {look.id !== "default" && (
        <span className="absolute top-[36%] left-1/2 -translate-x-1/2 text-xs font-semibold tracking-wide whitespace-nowrap uppercase opacity-70" style={{ color: look.ink }}>
          {t("Texas Hold’em · 10 players")}
        </span>
      )}
      {SEAT_SPOTS.map(([left, top], seat) => (
        <div key={seat} className="absolute -translate-x-1/2 -translate-y-1/2" style={{ left: `${left}%`, top: `${top}%` }}>
          <SeatView
            seat={seat}
            cards={table.seats[seat]}
            board={board}
            selected={table.selected}
            result={results.get(seat) ?? null}
            look={look}
            deck={deck}
            onPress={(place) => drag.clicked(() => setTable((now) => pressPlace(now, place)))()}
            onPointerDown={(event, place) => drag.begin(event, table.seats[seat][place.kind === "seat" ? place.slot : 0], place)}
          />
        </div>
      ))}
      <div className="absolute top-1/2 left-1/2 flex -translate-x-1/2 -translate-y-1/2 flex-col items-center gap-2">
        <div className="flex gap-1.5">
          {table.board.map((card, slot) => {
            const place: Place = { kind: "board", slot };
            const label =
              slot < 3
                ? t("Flop card {{number}}", { number: slot + 1 })
                : slot === 3
                  ? t("Turn card {{number}}", { number: 4 })
                  : t("River card {{number}}", { number: 5 });
            return (
              <PlaceButton
                key={slot}
                place={place}
                card={card}
                label={label}
                selected={table.selected?.kind === "board" && table.selected.slot === slot}
                deck={deck}
                emptyColor={look.ink}
                onPress={drag.clicked(() => setTable((now) => pressPlace(now, place)))}
                onPointerDown={(event) => drag.begin(event, card, place)}
              />
            );
          })}
        </div>
        <span className="text-xs" style={{ color: look.ink }}>
          {underBoard}
        </span>
      </div>
    </div>
  );

  const side = (wide: boolean) => (
    <aside className={cx("flex flex-col gap-4", expanded && !wide ? "w-full" : "w-80")}>
      <p role="status" aria-live="polite" className="text-sm">
        {status}
      </p>
      <div className="flex gap-2">
        <Button
          disabled={spot === null}
          title={spot === null ? t("Save hand: give two players or more both their cards first.") : t("Keep this spot in Practice hands")}
          onClick={() => {
            setMessage(null);
            setSaving(true);
          }}
        >
          {t("Save hand")}
        </Button>
        <Button variant="secondary" onClick={() => setTable(() => emptyTable())}>
          {t("Reset cards")}
        </Button>
      </div>
      <div className="flex flex-col gap-2">
        {SUIT_GROUPS.map(({ suit, label }) => (
          <div key={suit} role="group" aria-label={label} className="flex flex-wrap gap-1">
            {[...RANKS].map((rank) => {
              const card = rank + suit;
              const used = DECK.includes(card) && (table.board.includes(card) || table.seats.some((cards) => cards.includes(card)));
              return (
                <button
                  key={card}
                  type="button"
                  aria-label={cardText(card)}
                  disabled={used}
                  onPointerDown={(event) => drag.begin(event, used ? null : card, null)}
                  onClick={drag.clicked(() => setTable((now) => putCard(now, card)))}
                  className={cx("touch-none rounded-md", !used && "transition-transform hover:-translate-y-0.5")}
                >
                  <CardFace card={card} width={26} faded={used} deck={deck} />
                </button>
              );
            })}
          </div>
        ))}
      </div>
      <p className="text-xs text-text-muted">
        {t("Click a place, then a card, or drag the card there; a card on the table goes back with a click, or dragged off it. For study, away from the tables: PokerStars allows no calculator while a hand is played.")}
      </p>
    </aside>
  );

  const body = (wide: boolean) => (
    <>
      {header}
      <div className={cx("flex items-start gap-8", expanded ? (wide ? "flex-row" : "w-[1150px] flex-col") : "flex-wrap")}>
        {tableView(wide)}
        {side(wide)}
      </div>
    </>
  );

  return (
    <>
      {expanded ? (
        <ExpandedView look={look}>{body}</ExpandedView>
      ) : (
        <PageColumn width="widescreen">{body(false)}</PageColumn>
      )}
      {drag.held !== null && (
        <div className="pointer-events-none fixed z-[60] -translate-x-1/2 -translate-y-1/2" style={{ left: drag.held.x, top: drag.held.y }} aria-hidden>
          <CardFace card={drag.held.card} width={40} deck={deck} className="shadow-lg" />
        </div>
      )}

      {saving && spot !== null && (
        <SaveHandDialog
          spot={spot}
          defaultName={nextHandName((practice.hands ?? []).map((hand) => hand.name))}
          onSave={practice.save}
          onClose={(saved) => {
            setSaving(false);
            if (saved !== null) setMessage(t("Saved “{{name}}” in Practice hands.", { name: handTitle(saved) }));
          }}
        />
      )}
      <PracticeHandsDialog
        open={historyOpen}
        hands={practice.hands}
        onLoad={(hand) => {
          const loaded = tableFromSpot(hand.spot);
          setTable(() => ({ ...loaded, selected: null }));
          setHistoryOpen(false);
          setMessage(t("Loaded “{{name}}”.", { name: handTitle(hand) }));
        }}
        onRename={practice.rename}
        onDelete={practice.remove}
        onRestore={practice.restore}
        onClearAll={practice.clear}
        onClose={() => setHistoryOpen(false)}
      />
      <LookDialog open={picking === "look"} look={look.id} onChoose={chooseLook} onClose={() => setPicking(null)} />
      <DeckDialog
        open={picking === "deck"}
        deck={odds.settings.deck}
        replayerDeck={odds.replayer}
        onChoose={chooseDeck}
        onClose={() => setPicking(null)}
      />
    </>
  );
}

function windowSize(): { width: number; height: number } {
  return { width: window.innerWidth, height: window.innerHeight };
}

/**
 * The page over the whole window: laid out side by side in a wide window,
 * else stacked, and scaled to fit.
 */
function ExpandedView({ look, children }: { look: Look; children: (wide: boolean) => ReactNode }) {
  const content = useRef<HTMLDivElement>(null);
  const [scale, setScale] = useState(1);
  const [size, setSize] = useState(windowSize);
  useEffect(() => {
    const resized = () => setSize(windowSize());
    window.addEventListener("resize", resized);
    return () => window.removeEventListener("resize", resized);
  }, []);
  const wide = sideBySide(size);
  useLayoutEffect(() => {
    const element = content.current;
    if (element !== null) setScale(expandedScale({ width: element.offsetWidth, height: element.offsetHeight }, size));
  }, [size, wide]);
  return (
    <div data-expanded data-look={look.id} className="fixed inset-0 z-40 flex items-start justify-center overflow-hidden bg-app text-text">
      <div ref={content} className="origin-top p-6" style={{ transform: `scale(${scale})` }}>
        {children(wide)}
      </div>
    </div>
  );
}
