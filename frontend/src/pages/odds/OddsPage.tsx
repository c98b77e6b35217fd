// The odds calculator (page "odds"): two cards for up to ten players and, if
// wanted, the flop, turn and river; each seat shows its chance of winning and
// of tying, the hand it made and its outs. The counting runs off the page's
// thread on a deferred copy of the table. Spots can be kept as practice
// hands and put back. While a client that bans equity tools runs, the page
// sleeps.
import { useEffect, useMemo, useState, type DragEvent } from "react";
import { formatNumber } from "../../frame/format/numbers";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { countTableInBackground, type TableCount } from "../../equity/tableCount";
import { DECK, RANKS } from "../../equity/handValue";
import { Button } from "../../ui/Button";
import { PageColumn } from "../../ui/PageColumn";
import { cx } from "../../ui/classes";
import { CardFace } from "./CardFace";
import { boardCards, boardReady, dropCard, emptyTable, playingSeats, pressPlace, putCard, type Place, type TableState } from "./oddsTable";
import { PlaceButton } from "./PlaceButton";
import { PracticeHandsDialog } from "./PracticeHandsDialog";
import { cardText, handTitle, nextHandName, practiceService, spotFromTable, tableFromSpot, type PracticeService } from "./practiceHands";
import { SaveHandDialog } from "./SaveHandDialog";
import { SeatView, type SeatResult } from "./SeatView";
import { usePracticeHands } from "./usePracticeHands";

export interface OddsPageProps {
  practiceApi?: PracticeService;
  initialHistoryOpen?: boolean;
}

/** Seats around the oval, seat 0 at the bottom middle, then clockwise: left and top percentages. */
const SEAT_SPOTS: readonly [number, number][] = [
  [50, 88], [22, 84], [5, 58], [8, 24], [28, 4], [50, 0], [72, 4], [92, 24], [95, 58], [78, 84],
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

type Dragged = { card: string; from: Place | null };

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
  const [dragged, setDragged] = useState<Dragged | null>(null);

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

  const dragFrom = (event: DragEvent, card: string | null, from: Place | null) => {
    if (card === null) return;
    event.dataTransfer.setData("text/plain", card);
    setDragged({ card, from });
  };
  const dropOn = (event: DragEvent, to: Place | null) => {
    event.preventDefault();
    if (dragged === null) return;
    setTable((now) => dropCard(now, dragged.card, dragged.from, to));
    setDragged(null);
  };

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

  const count = practice.hands?.length ?? 0;
  return (
    <PageColumn width="widescreen">
      <header className="mb-6 flex flex-wrap items-start justify-between gap-4">
        <div className="max-w-2xl">
          <h1 className="text-2xl font-semibold">{t("Odds calculator")}</h1>
          <p className="mt-1 text-sm text-text-muted">
            {t("Texas Hold’em. Put down two cards for each player in the hand and, if you like, the flop, turn and river: each player’s chance of winning and of tying shows beside their seat.")}
          </p>
        </div>
        <div className="flex items-center gap-3">
          <span role="status" className="text-sm text-text-muted">
            {message}
          </span>
          <Button variant="secondary" aria-pressed={historyOpen} onClick={() => setHistoryOpen(true)}>
            {count > 0 ? `${t("Practice hands")} · ${count}` : t("Practice hands")}
          </Button>
        </div>
      </header>

      <div className="flex flex-wrap items-start gap-8">
        <div className="relative aspect-[16/10] w-full max-w-[52rem] min-w-[40rem] rounded-[50%] border-[14px] border-felt-rail bg-felt shadow-inner">
          {SEAT_SPOTS.map(([left, top], seat) => (
            <div key={seat} className="absolute -translate-x-1/2 -translate-y-1/2" style={{ left: `${left}%`, top: `${top}%` }}>
              <SeatView
                seat={seat}
                cards={table.seats[seat]}
                board={board}
                selected={table.selected}
                result={results.get(seat) ?? null}
                onPress={(place) => setTable((now) => pressPlace(now, place))}
                onDragFrom={(event, place) => dragFrom(event, table.seats[seat][place.kind === "seat" ? place.slot : 0], place)}
                onDropOn={dropOn}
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
                    card={card}
                    label={label}
                    selected={table.selected?.kind === "board" && table.selected.slot === slot}
                    onPress={() => setTable((now) => pressPlace(now, place))}
                    onDragStart={(event) => dragFrom(event, card, place)}
                    onDrop={(event) => dropOn(event, place)}
                  />
                );
              })}
            </div>
            <span className="text-xs text-white/80">{underBoard}</span>
          </div>
        </div>

        <aside className="flex w-80 flex-col gap-4" onDragOver={(event) => event.preventDefault()} onDrop={(event) => dropOn(event, null)}>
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
                      draggable={!used}
                      onDragStart={(event) => dragFrom(event, card, null)}
                      onClick={() => setTable((now) => putCard(now, card))}
                      className={cx("rounded-md", !used && "hover:-translate-y-0.5 transition-transform")}
                    >
                      <CardFace card={card} width={26} faded={used} />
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
      </div>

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
    </PageColumn>
  );
}
