// The hands page's list as it is drawn: the filter bar, then the card with the
// count of matching hands, the export and columns buttons, and the table with
// its pager (or the resting notice, or "No hands match."). It holds no state of
// its own, so the page and its made-up copy drawn ahead of time draw alike.
import type { ReactNode } from "react";
import { formatNumber } from "../frame/format";
import { t } from "../frame/i18n/strings";
import type { SiteId } from "../frame/settings";
import { HAND_COLUMNS, type HandColumn } from "../frame/sharedPages";
import type { DayString } from "../frame/time/dates";
import { Icon } from "../ui/Icon";
import { MenuButton } from "../ui/MenuButton";
import { Pager } from "../ui/Pager";
import { Panel } from "../ui/Panel";
import { RestingNotice } from "../ui/RestingNotice";
import { COLUMN_TEXTS } from "./handColumns";
import type { HandFilter } from "./handFilter";
import type { HandOrder } from "./handOrders";
import type { HandsPageAnswer, HandSummary } from "./handSummary";
import { HandsFilterBar } from "./HandsFilterBar";
import { HandsTable } from "./HandsTable";

/** The columns chooser of the hands table. */
export function ColumnsMenu({ chosen, onChange }: { chosen: readonly HandColumn[]; onChange: (columns: HandColumn[]) => void }) {
  return (
    <MenuButton
      label={t("Columns")}
      title={t("The columns the list shows")}
      items={HAND_COLUMNS.map((column) => ({
        id: column,
        kind: "checkbox",
        checked: chosen.includes(column),
        title: t(COLUMN_TEXTS[column].label),
        description: t(COLUMN_TEXTS[column].description),
      }))}
      onChange={(id, checked) =>
        onChange(HAND_COLUMNS.filter((column) => (column === id ? checked : chosen.includes(column))))
      }
    >
      <Icon name="columns-3" />
      {t("Columns")}
    </MenuButton>
  );
}

export interface HandsListProps {
  answer: HandsPageAnswer;
  /** The filter as the page shows it. */
  seen: HandFilter;
  onChange: (filter: HandFilter) => void;
  sitesInUse: readonly SiteId[];
  today: DayString;
  /** The site whose resting notice replaces the table, or null. */
  resting: SiteId | null;
  /** The export button, shown while the list is not resting and has hands. */
  exportButton: ReactNode;
  columns: readonly HandColumn[];
  onColumns: (columns: HandColumn[]) => void;
  order: HandOrder;
  onOrder: (order: HandOrder) => void;
  openId: number | null;
  onOpen: (hand: HandSummary, index: number) => void;
  onFullScreen?: (hand: HandSummary, index: number) => void;
  page: number;
  size: number;
  onPage: (page: number) => void;
}

/** The filter bar and the card of the hands. */
export function HandsList({
  answer,
  seen,
  onChange,
  sitesInUse,
  today,
  resting,
  exportButton,
  columns,
  onColumns,
  order,
  onOrder,
  openId,
  onOpen,
  onFullScreen,
  page,
  size,
  onPage,
}: HandsListProps) {
  return (
    <div className="flex min-w-0 flex-col gap-4">
      <HandsFilterBar
        seen={seen}
        onChange={onChange}
        gameSwitch={(answer.anyCash && answer.anyTournament) || seen.game !== "all"}
        tournamentName={answer.tournamentTitle?.name ?? null}
        sitesInUse={sitesInUse}
        stakes={answer.stakes}
        anyImported={answer.anyImported}
        today={today}
      />
      <Panel
        title={t("Hands")}
        action={
          <div className="flex items-center gap-2">
            {answer.total < answer.all && (
              <span className="text-sm text-text-muted" data-testid="hands-match">
                {t("{{total}} of {{all}} match", { total: formatNumber(answer.total), all: formatNumber(answer.all) })}
              </span>
            )}
            {resting === null && answer.total > 0 && exportButton}
            <ColumnsMenu chosen={columns} onChange={onColumns} />
          </div>
        }
      >
        {resting !== null ? (
          <RestingNotice site={resting === "partypoker" ? "partypoker" : "ggpoker"} review />
        ) : answer.total === 0 ? (
          <p className="py-8 text-center text-sm text-text-muted">{t("No hands match.")}</p>
        ) : (
          <div className="flex flex-col gap-3">
            <HandsTable
              hands={answer.hands}
              chosen={columns}
              order={order}
              onOrder={onOrder}
              shownCurrency={answer.shownCurrency}
              openId={openId}
              onOpen={onOpen}
              onFullScreen={onFullScreen}
            />
            <hr className="border-border" />
            <Pager page={page} pageSize={size} total={answer.total} noun={t("hands", { count: answer.total })} onChange={onPage} />
          </div>
        )}
      </Panel>
    </div>
  );
}
