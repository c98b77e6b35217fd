// One opened session: its place and times, its facts, its save button, and its
// hands in the hands table under their own filter bar; a hand opens in the
// replay window with the list of the session's hands.
import { useDeferredValue, useMemo, useRef, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatDuration, formatNumber, formatShortDate, formatSignedAmount } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { useQuery } from "../../frame/queries/useQuery";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import type { Clock } from "../../frame/time/clock";
import { dateFormatter } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { ExportButton } from "../../ui/ExportButton";
import { Pager } from "../../ui/Pager";
import { Panel } from "../../ui/Panel";
import { askedPage, filterIsSet, handFilter, handsPageArgs, type HandFilter } from "../../hands/handFilter";
import { HandsFilterBar } from "../../hands/HandsFilterBar";
import { ColumnsMenu } from "../../hands/HandsList";
import { HandsTable } from "../../hands/HandsTable";
import type { HandOrder } from "../../hands/handOrders";
import { replayWithList } from "../../replay/window/handLists";
import { saveHistories } from "./sessionSave";
import { sessionBbPer100, sessionPlace, sessionStakes, tableSizes } from "./sessionLogic";

const SIZE = 20;
/** The most hands of the session the replay window steps through. */
const REPLAY_LIST_LIMIT = 1000;

export interface SessionDetailProps {
  id: number;
  resting: readonly SiteId[];
  handsFilter: HandFilter;
  onHandsFilter: (filter: HandFilter) => void;
  clock: Clock;
  wide: boolean;
  onClose: () => void;
  save: (name: string, text: string, type: "text/plain") => Promise<boolean>;
}

/** The detail of one session. */
export function SessionDetail({ id, resting, handsFilter, onHandsFilter, clock, wide, onClose, save }: SessionDetailProps) {
  const { shared, replay } = useFrame();
  const session = useQuery("session", { id });
  const [order, setOrder] = useState<HandOrder>("newest");
  const [page, setPage] = useState(0);
  const [opened, setOpened] = useState<number | null>(null);
  const lastTotal = useRef<number | null>(null);
  const asked = useDeferredValue(handsFilter);
  const args = useMemo(
    () => handsPageArgs(asked, order, askedPage(page * SIZE, SIZE, lastTotal.current), SIZE, clock, id),
    [asked, order, page, clock, id],
  );
  const hands = useQuery("handsPage", args);
  if (hands !== null) lastTotal.current = hands.total;
  if (session === null || session === undefined || hands === null || resting.includes(session.site)) return null;

  const time = dateFormatter({ hour: "numeric", minute: "2-digit" });
  const sameDay = formatShortDate(session.startedMs) === formatShortDate(session.endedMs);
  const when = `${formatShortDate(session.startedMs)}, ${time.format(session.startedMs)} – ${sameDay ? "" : `${formatShortDate(session.endedMs)}, `}${time.format(session.endedMs)}`;
  const tournament = session.tournament !== null;
  const changeFilter = (filter: HandFilter) => {
    onHandsFilter(filter);
    setPage(0);
  };
  return (
    <div className="flex flex-col gap-4" data-testid="session-detail">
      <HandsFilterBar
        seen={handsFilter}
        onChange={changeFilter}
        gameSwitch={false}
        tournamentName={null}
        sitesInUse={[session.site]}
        stakes={hands.stakes}
        stakesShown={hands.stakes.length > 1}
        anyImported={hands.anyImported}
        today={clock.today}
        withoutPeriod
      />
      <Panel
        title={sessionPlace(session).place}
        action={
          <div className="flex items-center gap-2">
            <span className="text-sm text-text-muted">{when}</span>
            {session.site !== "ggpoker" && (
              <ExportButton
                label={t("Save hand history")}
                title={
                  session.site === "winamax"
                    ? t("Winamax’s rules allow no sharing of its hands with anyone, a coach included.")
                    : t("Every hand of this session, as {{site}} wrote them, in one .txt file", { site: SITE_NAMES[session.site] })
                }
                disabled={session.site === "winamax"}
                onExport={() => saveHistories([session.id], save)}
              />
            )}
            <ColumnsMenu chosen={shared.handColumns} onChange={shared.setHandColumns} />
            {wide && (
              <Button variant="ghost" size="sm" onClick={onClose}>
                {t("Close")}
              </Button>
            )}
          </div>
        }
      >
        <dl className="mb-4 flex flex-wrap gap-x-6 gap-y-2 text-sm" data-testid="session-facts">
          <Fact label={t("Hands")} value={formatNumber(session.hands)} />
          <Fact label={t("Time")} value={formatDuration(session.durationMinutes)} />
          {tournament ? (
            <Fact label={t("Buy-in")} value={session.tournament!.buyIn} />
          ) : (
            <Fact label={t("Tables")} value={formatNumber(session.tables.length)} />
          )}
          {!tournament && <Fact label={t("bb/100")} value={sessionBbPer100(session)} />}
          <Fact
            label={t("Result")}
            value={formatSignedAmount(session.net, session.netCurrency)}
            className={session.net > 0 ? "text-positive" : session.net < 0 ? "text-negative" : "text-text-muted"}
          />
          <span className="ml-auto">
            {tournament ? (
              <Fact label={t("Table size")} value={tableSizes(session)} />
            ) : (
              <Fact label={t("Stakes")} value={`${sessionStakes(session)} · ${tableSizes(session)}`} />
            )}
          </span>
        </dl>
        {hands.total === 0 ? (
          <div className="flex flex-col items-center gap-2 py-6 text-center text-sm text-text-muted">
            <p>{t("No hands match.")}</p>
            {filterIsSet(handsFilter) && (
              <>
                <p>{t("None of this session's hands pass the filters above.")}</p>
                <Button variant="secondary" size="sm" onClick={() => changeFilter(handFilter())}>
                  {t("Clear filters")}
                </Button>
              </>
            )}
          </div>
        ) : (
          <div className="flex flex-col gap-3">
            <HandsTable
              hands={hands.hands}
              chosen={shared.handColumns}
              order={order}
              onOrder={(next) => {
                setOrder(next);
                setPage(0);
              }}
              shownCurrency={hands.shownCurrency}
              openId={opened}
              onOpen={(hand) => {
                const target = { id: hand.id, site: hand.site };
                setOpened(hand.id);
                replayWithList(replay, target, { filter: asked, order, limit: REPLAY_LIST_LIMIT, within: id, clock });
              }}
            />
            <hr className="border-border" />
            <Pager
              page={args.page}
              pageSize={SIZE}
              total={hands.total}
              noun={hands.total < session.hands ? t("matching hands", { count: hands.total }) : t("hands", { count: hands.total })}
              onChange={setPage}
            />
          </div>
        )}
      </Panel>
    </div>
  );
}

function Fact({ label, value, className }: { label: string; value: string; className?: string }) {
  return (
    <div>
      <dt className="text-xs text-text-muted">{label}</dt>
      <dd className={cx("font-semibold tabular-nums", className)}>{value}</dd>
    </div>
  );
}
