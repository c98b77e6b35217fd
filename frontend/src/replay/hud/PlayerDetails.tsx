// A player's details, opened from the player's HUD panel in the replayer. With
// the "classic" pop-up template, a card with the player's name and three tabs:
// the statistics, the last showdowns and the user's note; with the other
// templates, the HUD's own pop-up with the last showdowns in it.
import { useState, type ReactNode } from "react";
import { formatMoney, formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import type { SiteId } from "../../frame/settings";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { CATEGORIES, categoryTitle, statName, statsOfCategory, statText, statTone, type BandsByStat, type PlayerView } from "../../hud/catalogue";
import type { HudLook } from "../../hud/look";
import { PlayerPopup } from "../../hud/PlayerPopup";
import { keepsOtherPlayers, type PlayerNote } from "../../records/playerRecords";
import { PlayingCard } from "../cards/PlayingCard";
import type { ReplayHand } from "../model/hand";
import { playedAtText } from "../window/handTexts";
import { PlayerNoteEditor } from "./PlayerNoteEditor";
import { ShownHandsList, useShownHands } from "./ShownHandsList";

export type DetailsTab = "stats" | "showdowns" | "notes";

export interface PlayerDetailsProps {
  site: SiteId;
  player: PlayerView;
  hero: boolean;
  look: HudLook;
  bands: BandsByStat;
  tab: DetailsTab;
  note: PlayerNote | null;
  /** Saves the note; absent where notes cannot be saved (sites that keep no other players). */
  saveNote?: (text: string) => Promise<unknown>;
  clientOpen: boolean;
  onClose: () => void;
}

const TONE_CLASS = { cold: "text-tone-cold", hot: "text-tone-hot", neutral: "text-text" } as const;

/**
 * How many hands the player was counted in. Another player without counted
 * hands shows a dash, never a count of 0; on a site that keeps nothing of
 * other players, the tooltip says why.
 */
function HandsCounted({ site, player, hero }: { site: SiteId; player: PlayerView; hero: boolean }) {
  if (hero) return <p className="text-text-muted">{t("{{count}} hands", { count: player.hands })}</p>;
  const kept = keepsOtherPlayers(site);
  const n = player.hands > 0 ? formatNumber(player.hands) : "–";
  return (
    <p className="text-text-muted" data-hands-counted title={kept ? undefined : t("Nothing of other players is kept on this site")}>
      {t("Over {{n}} hands together", { n })}
    </p>
  );
}

/** The player's statistics by category, each in its HUD tone. */
function PlayerStats({ site, player, hero, bands }: { site: SiteId; player: PlayerView; hero: boolean; bands: BandsByStat }) {
  return (
    <div className="flex flex-col gap-3 text-xs" data-player-stats>
      <HandsCounted site={site} player={player} hero={hero} />
      {CATEGORIES.map((category) => (
        <section key={category}>
          <h4 className="mb-1 font-semibold text-text-muted uppercase">{categoryTitle(category)}</h4>
          <div className="grid grid-cols-2 gap-x-4 gap-y-0.5">
            {statsOfCategory(category).map((stat) => {
              const counter = player.stats[stat.id];
              return (
                <span key={stat.id} className="flex justify-between gap-2">
                  <span className="truncate text-text-muted">{statName(stat)}</span>
                  <span className={cx("font-semibold tabular-nums", TONE_CLASS[statTone(stat, counter, bands[stat.id] ?? stat.bands)])}>{statText(stat, counter)}</span>
                </span>
              );
            })}
          </div>
        </section>
      ))}
    </div>
  );
}

/** The "classic" details card. */
export function PlayerDetailsCard(props: PlayerDetailsProps) {
  const { site, player, hero, bands, note, saveNote, clientOpen, onClose } = props;
  const tabs: DetailsTab[] = ["stats", ...(clientOpen ? [] : (["showdowns"] as const)), ...(saveNote === undefined ? [] : (["notes"] as const))];
  const [chosen, setChosen] = useState<DetailsTab>(props.tab);
  const tab = tabs.includes(chosen) ? chosen : "stats";
  const labels: Record<DetailsTab, string> = { stats: t("Stats"), showdowns: t("Showdowns"), notes: note === null ? t("Notes") : t("Notes ✎") };
  return (
    <div className="flex w-96 flex-col gap-3 rounded-xl border border-border bg-surface p-3 text-sm text-text shadow-2xl" data-player-details>
      <div className="flex items-center justify-between gap-2">
        <span className="truncate font-semibold">{player.name}</span>
        <Button size="sm" variant="ghost" onClick={onClose}>
          {t("Close")}
        </Button>
      </div>
      <div role="tablist" aria-label={t("Details")} className="flex gap-1 border-b border-border">
        {tabs.map((entry) => (
          <button
            key={entry}
            type="button"
            role="tab"
            aria-selected={entry === tab}
            onClick={() => setChosen(entry)}
            className={cx("-mb-px border-b-2 px-2 py-1 text-sm", entry === tab ? "border-accent font-semibold" : "border-transparent text-text-muted hover:text-text")}
          >
            {labels[entry]}
          </button>
        ))}
      </div>
      <div role="tabpanel" className="max-h-[22rem] overflow-y-auto">
        {tab === "stats" && <PlayerStats site={site} player={player} hero={hero} bands={bands} />}
        {tab === "showdowns" && <ShownHandsList site={site} player={player.name} clientOpen={clientOpen} />}
        {tab === "notes" && saveNote !== undefined && <PlayerNoteEditor player={player.name} note={note} save={saveNote} />}
      </div>
    </div>
  );
}

function won(hand: ReplayHand, player: string): string | null {
  const amount = hand.collected.filter((pot) => pot.player === player).reduce((sum, pot) => sum + pot.amount, 0);
  if (amount === 0) return null;
  return hand.currency === null ? formatNumber(amount) : formatMoney(amount, hand.currency);
}

function shownCards(hand: ReplayHand, player: string): string[] {
  return hand.shown.find((entry) => entry.player === player)?.cards ?? [];
}

function HandDetail({ hand, player }: { hand: ReplayHand; player: string }) {
  const amount = won(hand, player);
  return (
    <div className="flex items-center justify-between gap-2 py-1">
      <span className="flex gap-0.5">
        {hand.board.map((card) => (
          <PlayingCard key={card} card={card} width={16} />
        ))}
      </span>
      <span className={amount === null ? "opacity-70" : "font-semibold"}>{amount === null ? t("Did not win") : t("Won {{amount}}", { amount })}</span>
      <span className="opacity-70">{playedAtText(hand)}</span>
    </div>
  );
}

/** The last showdowns inside the HUD's pop-up: a row that opens the list ("noteOnTop"), else a strip of card pairs. */
function LastShowdowns({ site, player, template }: { site: SiteId; player: string; template: HudLook["popupTemplate"] }) {
  const hands = useShownHands(site, player, true);
  const [listed, setListed] = useState(false);
  const [open, setOpen] = useState<number | null>(null);
  if (hands === null || hands.length === 0) return null;
  if (template === "noteOnTop") {
    if (!listed)
      return (
        <button type="button" className="mt-2 flex w-full items-center justify-between gap-2 border-t border-current/10 pt-1 text-left" onClick={() => setListed(true)}>
          <span className="text-[0.8em] font-semibold uppercase opacity-70">{t("Last showdowns")}</span>
          <span className="flex gap-0.5">
            {shownCards(hands[0], player).map((card) => (
              <PlayingCard key={card} card={card} width={16} />
            ))}
          </span>
        </button>
      );
    return (
      <section className="mt-2 border-t border-current/10 pt-1">
        <div className="flex items-center justify-between gap-2">
          <span className="font-semibold">
            {player} · {t("Last showdowns")}
          </span>
          <Button size="sm" variant="ghost" onClick={() => setListed(false)}>
            {t("Back")}
          </Button>
        </div>
        <p className="text-[0.85em] opacity-70">{t("Newest first: their cards, the board, and how it went.")}</p>
        {hands.map((hand) => (
          <div key={hand.id} className="border-t border-current/10">
            <span className="flex gap-0.5 pt-1">
              {shownCards(hand, player).map((card) => (
                <PlayingCard key={card} card={card} width={16} />
              ))}
            </span>
            <HandDetail hand={hand} player={player} />
          </div>
        ))}
      </section>
    );
  }
  return (
    <section className="mt-2 border-t border-current/10 pt-1" title={t("Newest first. Click one for its board and how it went.")}>
      <div className="text-[0.8em] font-semibold uppercase opacity-70">{t("Last showdowns")}</div>
      <div className="mt-1 flex gap-2">
        {hands.slice(0, 5).map((hand, index) => (
          <button key={hand.id} type="button" className={cx("flex gap-0.5 rounded p-0.5", open === index && "ring-1 ring-current/40")} onClick={() => setOpen(open === index ? null : index)}>
            {shownCards(hand, player).map((card) => (
              <PlayingCard key={card} card={card} width={16} />
            ))}
          </button>
        ))}
      </div>
      {open !== null && hands[open] !== undefined && <HandDetail hand={hands[open]} player={player} />}
    </section>
  );
}

/** The details for the look's pop-up template. */
export function PlayerDetails(props: PlayerDetailsProps): ReactNode {
  if (props.look.popupTemplate === "classic") return <PlayerDetailsCard {...props} />;
  return (
    <div className="w-80">
      <PlayerPopup
        player={props.player}
        hero={props.hero}
        look={props.look}
        bands={props.bands}
        tab={props.tab === "notes" ? "notes" : "stats"}
        note={props.note?.note ?? ""}
        onSaveNote={props.saveNote === undefined ? undefined : (text) => props.saveNote!(text).then(() => undefined)}
        showdownsPart={props.clientOpen ? undefined : <LastShowdowns site={props.site} player={props.player.name} template={props.look.popupTemplate} />}
        onClose={props.onClose}
      />
    </div>
  );
}
