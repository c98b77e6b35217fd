// The page "hands": the user's stored hands under a filter bar, a page at a
// time, in the order the column headers choose, with the export of the listed
// hands. On a wide window a hand opens in the replay panel beside the list
// (their shares of the width set by the divider between them); otherwise, or
// full screen, in the replay window, with the list it came from.
import { useCallback, useDeferredValue, useEffect, useMemo, useRef, useState } from "react";
import { useElementSize } from "../../ui/useElementSize";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { usePokerClientRules } from "../../frame/pokerClientRules";
import { askAhead } from "../../frame/queries/queryCache";
import { useQuery } from "../../frame/queries/useQuery";
import { useClock } from "../../frame/time/clock";
import { Button } from "../../ui/Button";
import { EmptyState } from "../../ui/EmptyState";
import { LinkButton } from "../../ui/LinkButton";
import { AccountConfirmation } from "../../frame/accounts/AccountConfirmation";
import type { SiteId } from "../../frame/settings";
import { Icon } from "../../ui/Icon";
import { fullWidth } from "../../hands/handColumns";
import { askedPage, effectiveFilter, filterSeen, filterTaken, handsPageArgs, type HandFilter } from "../../hands/handFilter";
import { HandExportButton } from "./HandExportButton";
import { MascotCard } from "../../ui/MascotCard";
import { cx } from "../../ui/classes";
import { HandsReplay, useOpenHand } from "./HandsReplay";
import { clampSplit, SplitDivider, storedSplit } from "./SplitDivider";
import { HandsList } from "../../hands/HandsList";
import type { HandOrder } from "../../hands/handOrders";
import type { HandSummary } from "../../hands/handSummary";
import { ReadingHands } from "../../hands/ReadingHands";

const DETAIL_MIN_PX = 1180;
/** The most hands of the list an opened hand steps through. */
const OPEN_LIST_LIMIT = 1000;

/** Hands to a page: in the list alone, and in the split view. */
const PAGE_SIZE = 10;
const SPLIT_PAGE_SIZE = 20;

/** The first site whose hand histories hold the name, when any does. */
function siteFoundOn(foundBySite: Partial<Record<SiteId, string[]>>, name: string): SiteId | null {
  const found = Object.entries(foundBySite).find(([, names]) => names?.includes(name));
  return found ? (found[0] as SiteId) : null;
}

/** The filter as the page shows it, and as it asks the list with. */
function useHandsFilters() {
  const { shared } = useFrame();
  const rules = usePokerClientRules();
  const seen = useMemo(() => filterSeen(shared.handsFilter, shared.gameKind), [shared.handsFilter, shared.gameKind]);
  const effective = useMemo(
    () => effectiveFilter(seen, { anyClientOpen: rules.anyClientOpen, ggpokerOpen: rules.ggpokerOpen, partyPokerOpen: rules.partyPokerOpen }, shared.sitesInUse),
    [seen, rules.anyClientOpen, rules.ggpokerOpen, rules.partyPokerOpen, shared.sitesInUse],
  );
  return { rules, seen, effective };
}

/**
 * Asks ahead what the page asks when it opens: the first page of the list in
 * the newest-first order, at the list's page size, since the page's width,
 * and with it the split view, is not known before its first drawing.
 */
export function HandsAhead() {
  const { effective } = useHandsFilters();
  const clock = useClock();
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current) return;
    asked.current = true;
    void askAhead("handsPage", handsPageArgs(effective.filter, "newest", 0, PAGE_SIZE, clock));
  }, [effective.filter, clock]);
  return null;
}

/** The page "hands". */
export function HandsPage() {
  const frame = useFrame();
  const { shared } = frame;
  const { rules, seen, effective } = useHandsFilters();
  const clock = useClock();
  const { box, width } = useElementSize();
  // The list follows the filter in the background, so typing in the filter bar never waits for it.
  const asked = useDeferredValue(effective.filter);
  const filterKey = JSON.stringify(asked);
  const [order, setOrder] = useState<HandOrder>("newest");
  const [first, setFirst] = useState({ row: 0, filterKey });
  const lastTotal = useRef<number | null>(null);
  const split = width > 0 && width >= fullWidth(shared.handColumns) + 34 + 24 + DETAIL_MIN_PX;
  const [ratio, setRatio] = useState(storedSplit);
  const size = split ? SPLIT_PAGE_SIZE : PAGE_SIZE;
  const page = first.filterKey === filterKey ? askedPage(first.row, size, lastTotal.current) : 0;
  const args = useMemo(() => handsPageArgs(asked, order, page, size, clock), [asked, order, page, size, clock]);
  const answer = useQuery("handsPage", args);
  if (answer !== null) lastTotal.current = answer.total;

  const change = useCallback(
    (filter: HandFilter) => {
      const taken = filterTaken(filter, shared.gameKind);
      shared.setHandsFilter(taken.filter);
      if (taken.kind !== shared.gameKind) shared.setGameKind(taken.kind);
    },
    [shared],
  );

  // While a poker client is open the player filter goes, and the frame keeps that.
  useEffect(() => {
    if (rules.anyClientOpen && shared.handsFilter.player !== null) shared.setHandsFilter({ ...shared.handsFilter, player: null });
  }, [rules.anyClientOpen, shared]);

  const listArgs = useMemo(() => ({ filter: asked, order, limit: OPEN_LIST_LIMIT, clock }), [asked, order, clock]);
  const opened = useOpenHand(split, listArgs, (next) => setFirst({ row: next, filterKey }), answer?.total);
  const openHand = (hand: HandSummary, index: number, fullScreen = false) => opened.open({ id: hand.id, site: hand.site }, page * size + index, fullScreen);
  const shownRatio = clampSplit(ratio, width, fullWidth(shared.handColumns));

  return (
    <div ref={box} className="flex flex-col gap-4" data-testid="hands-page">
      <h1 className="text-2xl font-semibold">{t("Hands")}</h1>
      {answer === null ? (
        <ReadingHands />
      ) : answer.all === 0 && frame.accounts.screenNames.length === 0 && frame.accounts.foundNames.length > 0 ? (
        <EmptyState
          image={<Icon name="user-check" size={56} strokeWidth={1.5} className="text-text-muted" />}
          title={t("No hands yet")}
          text={t("Tarsk HUD keeps only hands you played in, as PokerStars requires. Confirm your account and its hands will show here.")}
        >
          <AccountConfirmation suggestions={frame.accounts.foundNames} siteOf={(name) => siteFoundOn(frame.accounts.foundBySite, name)} add={frame.accounts.add} />
          <LinkButton onClick={() => frame.navigate("sites")}>{t("Manage your accounts on Poker sites")}</LinkButton>
        </EmptyState>
      ) : answer.all === 0 ? (
        <EmptyState
          image={<Icon name="spade" size={56} strokeWidth={1.5} className="text-text-muted" />}
          title={t("No hands yet")}
          text={t(
            "Hands show up here as your poker client saves them. Older hand histories can be dropped anywhere on this window, as .txt files, .zip archives or whole folders. If your client is not saving hand histories yet, Poker sites shows how to turn that on.",
          )}
        >
          <div className="flex gap-2">
            <Button onClick={() => frame.navigate("import")}>{t("Import hands")}</Button>
            <Button variant="secondary" onClick={() => frame.navigate("sites")}>
              {t("Poker sites")}
            </Button>
          </div>
        </EmptyState>
      ) : (
        <div
          className={split ? "grid items-start" : "flex flex-col gap-4"}
          style={split ? { gridTemplateColumns: `minmax(0, ${shownRatio}fr) 24px minmax(0, ${1 - shownRatio}fr)` } : undefined}
        >
          <HandsList
            answer={answer}
            seen={seen}
            onChange={change}
            sitesInUse={shared.sitesInUse}
            today={clock.today}
            resting={effective.resting}
            exportButton={
              <HandExportButton filter={asked} order={order} total={answer.total} chosenSites={effective.filter.sites ?? (effective.filter.site === null ? shared.sitesInUse : [effective.filter.site])} clock={clock} save={frame.saveText} />
            }
            columns={shared.handColumns}
            onColumns={shared.setHandColumns}
            order={order}
            onOrder={(next) => {
              setOrder(next);
              setFirst({ row: 0, filterKey });
            }}
            openId={opened.current?.ref.id ?? null}
            onOpen={(hand, index) => openHand(hand, index)}
            onFullScreen={(hand, index) => openHand(hand, index, true)}
            page={page}
            size={size}
            onPage={(next) => setFirst({ row: next * size, filterKey })}
          />
          {split && <SplitDivider ratio={shownRatio} onRatio={setRatio} pageWidth={width} />}
          {split && (
            <div className={cx("sticky top-0 min-w-0 motion-safe:animate-pane-in")}>
              {opened.current === null ? (
                <MascotCard title={t("Pick a hand")} hint={t("Choose one from the list")} className="self-start" />
              ) : (
                <HandsReplay opened={opened} />
              )}
            </div>
          )}
        </div>
      )}
    </div>
  );
}
