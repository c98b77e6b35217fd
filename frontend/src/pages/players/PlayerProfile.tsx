// One player's profile beside the players list (docked on a wide window, else
// sliding in over the page): the avatar and name, three tiles, the key
// statistics as bars, and where the user played with the player.
import { useState } from "react";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { useQuery } from "../../frame/queries/useQuery";
import type { SiteId } from "../../frame/settings";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { IconButton } from "../../ui/IconButton";
import { LinkButton } from "../../ui/LinkButton";
import { MascotCard } from "../../ui/MascotCard";
import { LabelDot } from "../../records/LabelDot";
import { LabelPicker } from "../../records/LabelPicker";
import { NoteEditor } from "../../records/NoteEditor";
import { labelName, labelOf, playerKey, type PlayerLabels, type PlayerName, type PlayerNote } from "../../records/playerRecords";
import type { LabelActions } from "../../records/recordStores";
import { handFilter, type HandFilter } from "../../hands/handFilter";
import { tableSizeText } from "../../hands/handFormats";
import { tournamentTitle } from "../sessions/sessionLogic";
import { statName, STATS, type StatId } from "../../hud/catalogue";
import { StatExplanation, TONE_TEXT } from "../../hud/StatExplanation";
import { FullProfile } from "./FullProfile";
import { avatarOf, barScale, counterIn, KEY_STATS, statLook, statText, statValue, type PlayerRow } from "./playersLogic";

const AVATAR_COLORS = [
  "oklch(62% .15 25)",
  "oklch(66% .14 60)",
  "oklch(70% .14 100)",
  "oklch(64% .14 150)",
  "oklch(64% .12 200)",
  "oklch(60% .14 250)",
  "oklch(60% .15 290)",
  "oklch(62% .15 330)",
];

/** The round avatar of a name. */
/**
 * A player's avatar. Inline, it is a centred line of text rather than a
 * flexible box, so that a list row that takes another player lays out
 * nothing but its text.
 */
export function Avatar({ name, size, look, inline = false }: { name: string; size: number; look?: { color: number; text: string }; inline?: boolean }) {
  const avatar = look ?? avatarOf(name);
  return (
    <span
      aria-hidden
      className={cx(
        "shrink-0 rounded-full font-semibold text-white",
        inline ? "inline-block text-center align-middle" : "inline-flex items-center justify-center",
      )}
      style={{ width: size, height: size, fontSize: size * 0.36, lineHeight: inline ? `${size}px` : undefined, background: AVATAR_COLORS[avatar.color - 1] }}
    >
      {avatar.text}
    </span>
  );
}

export interface PlayerProfileProps {
  player: { site: SiteId; name: string } | null;
  seats: number | null;
  docked: boolean;
  /** The player's place in the list, from 0, when known. */
  place: number | null;
  total: number;
  you: boolean;
  clientOpen: boolean;
  onClose: () => void;
  onStep: (by: number) => void;
  onHands: (filter: HandFilter) => void;
  labels: PlayerLabels | null;
  labelActions: LabelActions | null;
  note: PlayerNote | null;
  saveNote: (player: PlayerName, text: string) => Promise<unknown>;
}

const shortDay = (moment: number) => dateFormatter({ month: "short", day: "numeric" }).format(moment);

/** The profile, or the docked placeholder while none is open. */
export function PlayerProfile(props: PlayerProfileProps) {
  const { player, docked } = props;
  if (player === null)
    return docked ? (
      <MascotCard
        title={t("Pick a player")}
        hint={t("Choose one from the list")}
        text={t("Their key stats open here, with your note on them and where you played together.")}
        className="self-start"
      />
    ) : null;
  const body = <ProfileBody key={`${player.site}\n${player.name}`} {...props} player={player} />;
  if (docked) return <aside className="self-start rounded-xl border border-border bg-surface p-4">{body}</aside>;
  return (
    <aside className="fixed top-0 right-0 bottom-0 z-40 w-full max-w-[30rem] overflow-y-auto border-l border-border bg-surface p-4 shadow-2xl">
      <div className="mb-2 flex justify-end">
        <IconButton icon="x" label={t("Close (Esc)")} size="sm" onClick={props.onClose} />
      </div>
      {body}
    </aside>
  );
}

function ProfileBody(props: PlayerProfileProps & { player: { site: SiteId; name: string } }) {
  const { player, seats, place, total, you, clientOpen, onStep, onHands, labels, labelActions, note, saveNote } = props;
  const row = useQuery("player", { site: player.site, name: player.name, format: null, seats });
  const together = useQuery("playedTogether", { site: player.site, player: player.name });
  const [allTournaments, setAllTournaments] = useState(false);
  const [explained, setExplained] = useState<StatId | null>(null);
  const [full, setFull] = useState(false);
  const matching = row !== null && row.site === player.site && row.name === player.name ? row : null;
  if (matching === null) return <p className="text-sm text-text-muted">{t("Counting their hands…")}</p>;
  const seen = matching.lastSeen === null ? null : siteTimeMoment(matching.lastSeen);
  const tournaments = together?.tournaments ?? [];
  const worn = clientOpen ? null : labelOf(labels, player);
  return (
    <div className="flex flex-col gap-4" data-testid="player-profile">
      <div className="flex items-center gap-3">
        <span className="relative shrink-0">
          <Avatar name={matching.name} size={52} />
          {worn !== null && (
            <LabelDot color={worn.color} name={t("Label: {{name}}", { name: labelName(worn) })} size="medium" className="absolute right-0 bottom-0 ring-2 ring-surface" />
          )}
        </span>
        <div className="min-w-0 flex-1">
          <h2 className="truncate text-lg font-semibold">
            {matching.name} {you && <span className="rounded bg-accent/15 px-1.5 text-xs text-accent">{t("You")}</span>}
          </h2>
          {seen !== null && (
            <p className="text-xs text-text-muted">
              {t("last seen {{when}}", { when: dateFormatter({ month: "short", day: "numeric", hour: "numeric", minute: "2-digit" }).format(seen) })}
            </p>
          )}
        </div>
        <IconButton icon="chevron-up" label={t("Previous player (↑)")} size="sm" disabled={place === null || place === 0} onClick={() => onStep(-1)} />
        <IconButton icon="chevron-down" label={t("Next player (↓)")} size="sm" disabled={place === null || place >= total - 1} onClick={() => onStep(1)} />
      </div>
      <dl className="grid grid-cols-3 gap-2 text-center">
        <Tile label={t("Hands together")} value={formatNumber(matching.counters.hands)} testId="player-hands" />
        <Tile label={t("Last seen")} value={seen === null ? "–" : shortDay(seen)} />
        <Tile label={t("In the list")} value={place === null ? "–" : t("{{place}} of {{all}}", { place: formatNumber(place + 1), all: formatNumber(total) })} />
      </dl>
      <section>
        <div className="mb-2 flex items-center justify-between gap-2">
          <h3 className="text-sm font-semibold">{t("Key stats")}</h3>
          <Button variant="ghost" size="sm" onClick={() => setFull(true)} data-testid="full-profile-button">
            <Icon name="maximize-2" />
            {t("Full profile")}
          </Button>
        </div>
        <div className="grid grid-cols-2 gap-x-4 gap-y-2" data-testid="player-stats">
          {KEY_STATS.map((key) => (
            <KeyStat key={key} id={key} row={matching} seats={seats} onOpen={() => setExplained(key)} />
          ))}
        </div>
      </section>
      <p className="-mt-2 text-xs text-text-muted">{t("Shaded: between your two color thresholds. Click a stat for what it means.")}</p>
      <StatExplanation id={explained} seats={seats} onClose={() => setExplained(null)} />
      {full && <FullProfile row={matching} seats={seats} you={you} clientOpen={clientOpen} onClose={() => setFull(false)} />}
      {labelActions !== null && <LabelPicker player={player} labels={labels} actions={labelActions} clientOpen={clientOpen} />}
      <NoteEditor key={playerKey(player.site, player.name)} player={player} note={note} save={saveNote} />
      <section className="flex flex-col gap-2">
        <h3 className="text-sm font-semibold">{t("Where you played together")}</h3>
        {together === null ? (
          <p className="text-sm text-text-muted">{t("Looking through the hands…")}</p>
        ) : together.tables.length === 0 ? (
          <p className="text-sm text-text-muted">{t("No hands together yet.")}</p>
        ) : (
          <>
            {clientOpen ? (
              <p className="text-xs text-text-muted">{t("Hands with this player are hidden while a poker client is open.")}</p>
            ) : (
              <Button variant="secondary" size="sm" className="self-start" onClick={() => onHands(handFilter({ player: player.name, site: player.site }))}>
                <Icon name="spade" />
                {t("Hands with this player")}
              </Button>
            )}
            {(["cash", "tournament"] as const).map((format) => {
              const tables = together.tables.filter((table) => table.format === format);
              if (tables.length === 0) return null;
              return (
                <div key={format} className="flex flex-wrap items-center gap-2 text-xs">
                  <span className="w-20 text-text-muted">{format === "cash" ? t("Cash") : t("Tournaments")}</span>
                  {tables.map((table) => (
                    <span key={table.seats} className="rounded-full bg-contrast/5 px-2 py-1">
                      {tableSizeText(table.seats)} · {t("{{n}} hands", { n: formatNumber(table.hands), count: table.hands })}
                    </span>
                  ))}
                </div>
              );
            })}
            {tournaments.length > 0 && (
              <ul className="flex flex-col gap-1">
                {(allTournaments ? tournaments : tournaments.slice(0, 5)).map((tournament) => (
                  <li key={tournament.tournamentId}>
                    <button
                      type="button"
                      title={t("Its hands on the Hands page")}
                      onClick={() => onHands(handFilter({ tournamentId: tournament.tournamentId }))}
                      className="flex w-full items-center gap-2 rounded-md px-1 py-1 text-left text-xs hover:bg-contrast/5"
                    >
                      <Icon name="trophy" size={12} className="text-text-muted" />
                      <span className="min-w-0 flex-1 truncate">{tournamentTitle(tournament.tournamentId, tournament.title)}</span>
                      {tournament.buyIn !== null && <span className="text-text-muted">{tournament.buyIn}</span>}
                      <span className="text-text-muted">{t("{{n}} hands", { n: formatNumber(tournament.hands), count: tournament.hands })}</span>
                    </button>
                  </li>
                ))}
                {tournaments.length > 5 && (
                  <li>
                    <LinkButton onClick={() => setAllTournaments(!allTournaments)} className="text-xs">
                      {allTournaments ? t("Show fewer") : t("Show all ({{n}})", { n: tournaments.length })}
                    </LinkButton>
                  </li>
                )}
              </ul>
            )}
          </>
        )}
      </section>
    </div>
  );
}

function Tile({ label, value, testId }: { label: string; value: string; testId?: string }) {
  return (
    <div className={cx("rounded-lg bg-contrast/5 p-2")}>
      <dt className="text-[0.6875rem] text-text-muted">{label}</dt>
      <dd className="text-sm font-semibold tabular-nums" data-testid={testId}>
        {value}
      </dd>
    </div>
  );
}

/** One key statistic as a bar on its scale, the colour bands shaded, opening its explanation. */
function KeyStat({ id, row, seats, onOpen }: { id: StatId; row: PlayerRow; seats: number | null; onOpen: () => void }) {
  const stat = STATS[id];
  const counter = counterIn(row.counters, id);
  const value = statValue(row.counters, id);
  const text = statText(row.counters, id);
  const look = statLook(row.counters, id, seats);
  const scale = barScale(id);
  const at = (number: number) => `${Math.min(100, Math.max(0, (number / scale) * 100))}%`;
  const tip =
    stat.format === "percent" && counter.total > 0
      ? t("{{stat}}: {{value}}, {{done}} of {{total}}", { stat: statName(stat), value: text, done: formatNumber(counter.count), total: formatNumber(counter.total) })
      : t("{{stat}}: {{value}}", { stat: statName(stat), value: text });
  const fill = look.tone === "cold" ? "bg-tone-cold" : look.tone === "hot" ? "bg-tone-hot" : "bg-text-muted";
  return (
    <button type="button" title={tip} onClick={onOpen} className={cx("flex items-center gap-2 rounded text-xs hover:bg-contrast/5", look.faded && "opacity-50")} data-stat={id}>
      <span className="w-10 shrink-0 text-left text-text-muted">{stat.label}</span>
      <span className="relative h-2 flex-1 overflow-hidden rounded-full bg-contrast/10">
        <span className="absolute inset-y-0 bg-contrast/15" style={{ left: at(look.bands[0]), width: `calc(${at(look.bands[1])} - ${at(look.bands[0])})` }} />
        <span className={cx("absolute inset-y-0 left-0 rounded-full", fill)} style={{ width: value === null ? 0 : at(value === Infinity ? scale : value) }} />
      </span>
      <span className={cx("w-10 shrink-0 text-right tabular-nums", TONE_TEXT[look.tone])}>{text}</span>
    </button>
  );
}
