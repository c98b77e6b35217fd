// The page "players": everyone the user has played with, searched and
// filtered, in a virtual list that draws only the rows in view, with a
// profile of one player (key statistics and where the two played together).
import { type CSSProperties, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { useElementSize } from "../../ui/useElementSize";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { DelayedReveal } from "../../ui/DelayedReveal";
import { EmptyState } from "../../ui/EmptyState";
import { Icon } from "../../ui/Icon";
import { KeyCap } from "../../ui/KeyCap";
import { Select } from "../../ui/Select";
import { Switch } from "../../ui/Switch";
import { LabelDot } from "../../records/LabelDot";
import { labelName, notesDigest, playerKey } from "../../records/playerRecords";
import { useLabels, usePlayerNotes } from "../../records/recordStores";
import { tableSizeText } from "../../hands/handFormats";
import { PlayerProfile } from "./PlayerProfile";
import { PlayersTable } from "./PlayersTable";
import {
  labelSent,
  ROW_PX,
  readStatColors,
  type PlayerRow,
  type PlayersRequest,
} from "./playersLogic";
import { usePlaceInList, usePlayerList } from "./usePlayerList";
import { StatColorsButton } from "./StatColorsButton";

const WIDE_PX = 1400;
const SEARCH_DELAY_MS = 200;
const KEPT_SITES: readonly SiteId[] = ["pokerstars", "winamax"];

/** The page "players". */
export function PlayersPage() {
  const frame = useFrame();
  const { shared } = frame;
  const rules = usePokerClientRules();
  const page = useElementSize<HTMLDivElement>();
  const wide = page.width >= WIDE_PX;
  const [search, setSearch] = useState("");
  const [sort, setSort] = useState({ sort: "hands", descending: true });
  const [minHands, setMinHands] = useState(0);
  const [hasNote, setHasNote] = useState(false);
  const [label, setLabel] = useState<number | null>(null);
  const { labels, actions: labelActions } = useLabels(true);
  const { notes, save: saveNote } = usePlayerNotes(true, { keepCurrent: true });
  const [site, setSite] = useState<SiteId | null>(null);
  const [selected, setSelected] = useState<{ site: SiteId; name: string } | null>(shared.playerToOpen);
  const [profileOpen, setProfileOpen] = useState(shared.playerToOpen !== null);
  // The active row belongs to the list it was chosen in: a new list starts with none.
  const [activeIn, setActiveIn] = useState<{ key: string | null; index: number } | null>(null);
  const [searched, setSearched] = useState("");
  const labelsShown = !rules.anyClientOpen;
  const sentLabel = labelSent(label, labelsShown, labels);
  const wanted = useMemo<PlayersRequest>(
    () => ({ search: searched, minHands, sort: sort.sort, descending: sort.descending, hasNote, label: sentLabel, site, seats: shared.playersSeats }),
    [searched, minHands, sort, hasNote, sentLabel, site, shared.playersSeats],
  );
  // Typing changes only the search text at once; the request follows the
  // pause, so asking for a new list never holds up the keys.
  const request = wanted;
  // A note written or a label put on anyone asks the list again, so its marks and filters follow.
  const recordsKey = useMemo(() => `${notesDigest(notes)}\n${JSON.stringify(labels?.players ?? {})}`, [notes, labels]);
  const list = usePlayerList(request, recordsKey);
  const active = activeIn !== null && activeIn.key === list.key ? activeIn.index : null;
  // Forgotten once another list is shown, so that coming back to a kept list does not bring it back.
  if (activeIn !== null && activeIn.key !== list.key) setActiveIn(null);
  const listKey = useRef(list.key);
  listKey.current = list.key;
  const setActive = useCallback((index: number) => setActiveIn({ key: listKey.current, index }), []);

  // The search is sent 200 ms after the last keystroke, counted from the key
  // itself; the pause ends by asking for the new list's first page at once,
  // so the answer is on its way while the page draws the new request.
  const searchTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const wantedRef = useRef(wanted);
  wantedRef.current = wanted;
  const { askAhead } = list;
  const typeSearch = useCallback(
    (text: string) => {
      setSearch(text);
      if (searchTimer.current !== null) clearTimeout(searchTimer.current);
      searchTimer.current = setTimeout(() => {
        searchTimer.current = null;
        askAhead({ ...wantedRef.current, search: text });
        setSearched(text);
      }, SEARCH_DELAY_MS);
    },
    [askAhead],
  );
  useEffect(
    () => () => {
      if (searchTimer.current !== null) clearTimeout(searchTimer.current);
    },
    [],
  );
  const first = list.first;
  const screenNames = frame.accounts.screenNames;

  const scroller = useRef<HTMLDivElement>(null);
  const searchField = useRef<HTMLInputElement>(null);
  const { need } = list;

  // A new list starts at the top, before it is first painted.
  useLayoutEffect(() => {
    if (scroller.current !== null) scroller.current.scrollTop = 0;
  }, [list.key]);


  const open = useCallback((row: PlayerRow, index: number | null) => {
    setSelected({ site: row.site, name: row.name });
    setProfileOpen(true);
    if (index !== null) setActive(index);
  }, [setActive]);

  const selectedIndex = usePlaceInList(list, selected);

  const moveTo = useCallback(
    (index: number) => {
      const clamped = Math.min(Math.max(index, 0), Math.max(0, list.total - 1));
      setActive(clamped);
      need(clamped, clamped + 1);
      const element = scroller.current;
      if (element !== null) {
        const top = clamped * ROW_PX;
        const headerPx = ROW_PX;
        if (top < element.scrollTop) element.scrollTop = top;
        else if (top + ROW_PX + headerPx + 40 > element.scrollTop + element.clientHeight)
          element.scrollTop = top + ROW_PX + headerPx + 40 - element.clientHeight;
      }
      const row = list.row(clamped);
      if (row !== undefined && profileOpen) setSelected({ site: row.site, name: row.name });
    },
    [list, need, profileOpen, setActive],
  );

  useEffect(() => {
    const key = (event: KeyboardEvent) => {
      if (document.querySelector("[role=dialog][aria-modal=true]") !== null) return;
      const target = event.target as HTMLElement;
      const inSearch = target === searchField.current;
      const typing = !inSearch && (target.tagName === "INPUT" || target.tagName === "TEXTAREA" || target.isContentEditable);
      if (event.key === "Escape") {
        if (inSearch) searchField.current?.blur();
        else if (profileOpen && !typing) setProfileOpen(false);
        return;
      }
      if (typing) return;
      if (event.key === "/" && !inSearch) {
        event.preventDefault();
        searchField.current?.focus();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        if (inSearch) searchField.current?.blur();
        const step = event.key === "ArrowDown" ? 1 : -1;
        const box = scroller.current;
        const inView =
          selectedIndex !== null &&
          box !== null &&
          selectedIndex * ROW_PX >= box.scrollTop &&
          (selectedIndex + 1) * ROW_PX <= box.scrollTop + box.clientHeight;
        const from = active ?? (inView ? selectedIndex : null);
        moveTo(from === null ? 0 : from + step);
      } else if (event.key === "Enter" && active !== null && target.tagName !== "BUTTON" && target.tagName !== "A") {
        const row = list.row(active);
        if (row !== undefined) {
          event.preventDefault();
          open(row, active);
        }
      }
    };
    window.addEventListener("keydown", key);
    return () => window.removeEventListener("keydown", key);
  }, [active, selectedIndex, moveTo, list, open, profileOpen]);

  const noPlayersAtAll = first !== null && first.shelves !== null && first.shelves.everyone === 0 && site === null && shared.playersSeats === null && minHands === 0;
  const filtersSet = search !== "" || hasNote || label !== null || minHands > 0 || site !== null;
  const clearFilters = () => {
    typeSearch("");
    setHasNote(false);
    setLabel(null);
    setMinHands(0);
    setSite(null);
  };
  const everyone = first?.shelves?.everyone ?? 0;
  const bySeats = new Map((first?.handsBySeats ?? []).map((entry) => [entry.seats, entry.hands]));
  const sizeLabel = (size: number | null) => {
    const base = size === null ? t("All tables") : tableSizeText(size);
    if (first === null) return base;
    const hands = size === null ? [...bySeats.values()].reduce((sum, count) => sum + count, 0) : (bySeats.get(size) ?? 0);
    return hands === 0 ? t("{{size}} · no hands", { size: base }) : t("{{size}} · {{n}} hands", { size: base, n: formatNumber(hands), count: hands });
  };
  const sites = KEPT_SITES.filter((one) => shared.sitesInUse.includes(one));
  if (sites.length === 0) sites.push("pokerstars");
  if (site !== null && !sites.includes(site)) sites.push(site);
  const docked = wide && !noPlayersAtAll;
  const colors = readStatColors(frame.pageValues.players);
  const toneStyle = {
    ...(colors.cold !== null && { "--color-tone-cold": colors.cold }),
    ...(colors.hot !== null && { "--color-tone-hot": colors.hot }),
  } as CSSProperties;


  const openKey = profileOpen && selected !== null ? playerKey(selected.site, selected.name) : null;

  return (
    <div ref={page.box} className="flex flex-col gap-4" style={toneStyle} data-testid="players-page">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold">{t("Players")}</h1>
          <p className="text-sm text-text-muted" data-testid="players-count">
            {first === null ? t("Counting your hands…") : t("{{n}} players you have played with", { n: formatNumber(everyone), count: everyone })}
          </p>
        </div>
        <div className="flex items-end gap-3">
        <StatColorsButton
          colors={colors}
          description={t("The colors of the players' stats, here and in each player's profile. The HUD keeps its own, in Customize HUD.")}
          onChange={(next) => frame.setPageValue("players", { colors: next }, "Could not save the Players settings")}
        />
        <label className="relative block w-72">
          <Icon name="search" size={14} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-text-muted" />
          <input
            ref={searchField}
            type="search"
            value={search}
            spellCheck={false}
            aria-label={t("Search names and notes")}
            placeholder={t("Search names and notes")}
            onChange={(event) => typeSearch(event.target.value)}
            className="h-10 w-full rounded-lg border border-border bg-surface pr-10 pl-9 text-sm placeholder:text-text-muted focus-visible:outline-2 focus-visible:outline-accent"
            data-testid="players-search"
          />
          <span className="absolute top-1/2 right-2 -translate-y-1/2">
            <KeyCap>/</KeyCap>
          </span>
        </label>
        </div>
      </div>
      <div className="flex flex-wrap items-center gap-3">
        <Select
          label={t("Poker site")}
          size="sm"
          value={site ?? "all"}
          options={[{ value: "all", label: t("All poker sites") }, ...sites.map((one) => ({ value: one, label: SITE_NAMES[one] }))]}
          onChange={(value) => setSite(value === "all" ? null : (value as SiteId))}
        />
        <Select
          label={t("Table size")}
          size="sm"
          value={shared.playersSeats === null ? "all" : String(shared.playersSeats)}
          options={[{ value: "all", label: sizeLabel(null) }, ...Array.from({ length: 9 }, (_, index) => ({ value: String(index + 2), label: sizeLabel(index + 2) }))]}
          onChange={(value) => shared.setPlayersSeats(value === "all" ? null : Number(value))}
        />
        <Select
          label={t("Hands at least")}
          size="sm"
          value={String(minHands)}
          options={[{ value: "0", label: t("Any") }, ...[10, 50, 100, 500].map((count) => ({ value: String(count), label: `${formatNumber(count)}+` }))]}
          onChange={(value) => setMinHands(Number(value))}
        />
        <label className="flex items-center gap-2 text-sm">
          <Switch checked={hasNote} onChange={setHasNote} aria-label={t("Has a note")} />
          {t("Has a note")}
        </label>
        {rules.anyClientOpen ? (
          <span className="text-xs text-text-muted">{t("Labels are hidden while a poker client is open.")}</span>
        ) : (
          labels !== null &&
          labels.colors.length > 0 && (
            <div role="group" aria-label={t("Label")} className="flex items-center gap-1 rounded-full border border-border px-2 py-1" data-testid="label-filter">
              {labels.colors.map((one) => (
                <button
                  key={one.id}
                  type="button"
                  aria-pressed={label === one.id}
                  title={t("Only {{label}}", { label: labelName(one) })}
                  onClick={() => setLabel(label === one.id ? null : one.id)}
                  className={cx(
                    "flex size-6 items-center justify-center rounded-full",
                    label === one.id && "ring-2 ring-accent",
                    label !== null && label !== one.id && "opacity-40",
                  )}
                >
                  <LabelDot color={one.color} name={t("Only {{label}}", { label: labelName(one) })} />
                </button>
              ))}
            </div>
          )
        )}
        {filtersSet && (
          <Button variant="ghost" size="sm" onClick={clearFilters}>
            <Icon name="funnel-x" />
            {t("Clear filters")}
          </Button>
        )}
        {first !== null && (
          <span className="ml-auto text-sm text-text-muted" data-testid="players-shown">
            {first.total === everyone
              ? t("{{count}} players", { count: first.total })
              : t("{{shown}} of {{all}}", { shown: formatNumber(first.total), all: formatNumber(everyone) })}
          </span>
        )}
      </div>
      <div className={cx("grid gap-4", docked && "grid-cols-[minmax(0,1fr)_26rem]")}>
        <div className="flex min-w-0 flex-col gap-2">
          <div
            ref={scroller}
            className="@container h-[calc(100vh-17rem)] min-h-80 overflow-auto rounded-xl border border-border bg-surface"
            data-testid="players-list"
          >
            {first === null ? (
              <DelayedReveal>
                <p className="p-8 text-center text-sm text-text-muted">{t("Counting your hands…")}</p>
              </DelayedReveal>
            ) : noPlayersAtAll ? (
              <EmptyState
                image={<Icon name="users" size={56} strokeWidth={1.5} className="text-text-muted" />}
                title={t("No players yet")}
                text={t("Everyone you play with shows up here, with their stats, once your hands are in.")}
              >
                <Button onClick={() => frame.navigate("hands")}>{t("Go to Hands")}</Button>
              </EmptyState>
            ) : first.total === 0 ? (
              <div className="flex flex-col items-center gap-3 p-8 text-center text-sm text-text-muted">
                {shared.playersSeats !== null && everyone === 0 && minHands === 0 ? (
                  <>
                    <p>{t("No players at {{size}} tables: you have no hands there.", { size: tableSizeText(shared.playersSeats) })}</p>
                    <Button variant="secondary" size="sm" onClick={() => shared.setPlayersSeats(null)}>
                      {t("Show all tables")}
                    </Button>
                  </>
                ) : (
                  <>
                    <p>{t("No players match.")}</p>
                    {filtersSet && (
                      <Button variant="secondary" size="sm" onClick={clearFilters}>
                        {t("Clear filters")}
                      </Button>
                    )}
                  </>
                )}
              </div>
            ) : (
              <PlayersTable
                list={list}
                scroller={scroller}
                labelsShown={labelsShown}
                labels={labels}
                notes={notes}
                seats={shared.playersSeats}
                screenNames={screenNames}
                openKey={openKey}
                active={active}
                sort={sort}
                onSort={setSort}
                onOpen={open}
              />
            )}
          </div>
          <p className="flex flex-wrap gap-4 text-xs text-text-muted">
            <span className="flex items-center gap-1">
              <KeyCap>↑</KeyCap>
              <KeyCap>↓</KeyCap> {t("move")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>Enter</KeyCap> {t("open")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>Esc</KeyCap> {t("close")}
            </span>
            <span className="flex items-center gap-1">
              <KeyCap>/</KeyCap> {t("search")}
            </span>
          </p>
        </div>
        {(docked || (profileOpen && selected !== null)) && (
          <PlayerProfile
            player={profileOpen ? selected : null}
            seats={shared.playersSeats}
            docked={docked}
            place={selectedIndex}
            total={list.total}
            you={selected !== null && screenNames.includes(selected.name)}
            clientOpen={rules.anyClientOpen}
            onClose={() => setProfileOpen(false)}
            onStep={(by) => selectedIndex !== null && moveTo(selectedIndex + by)}
            onHands={(filter) => shared.openHands(filter)}
            labels={labels}
            labelActions={labelActions}
            note={selected === null ? null : (notes?.[playerKey(selected.site, selected.name)] ?? null)}
            saveNote={saveNote}
          />
        )}
      </div>
    </div>
  );
}
