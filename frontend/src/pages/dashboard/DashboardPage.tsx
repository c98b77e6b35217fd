// The page "dashboard": the state of the user's set-up above a board of
// widgets that show the results of one game, money kind and period. The board's
// layout is the user's, kept in the settings and changed in edit mode.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { callCommand } from "../../frame/commands";
import { useFrame } from "../../frame/FrameContext";
import type { Currency } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { logError } from "../../frame/log";
import { hudStatusText } from "../../frame/sidebar/hudStatus";
import { TablesOpen } from "../../frame/sidebar/TablesOpen";
import { useQuery } from "../../frame/queries/useQuery";
import { SITE_NAMES } from "../../frame/siteNames";
import { useClock } from "../../frame/time/clock";
import { startOfDay } from "../../frame/time/dates";
import { Button } from "../../ui/Button";
import { DateRangePicker } from "../../ui/DateRangePicker";
import { Icon } from "../../ui/Icon";
import { IconButton } from "../../ui/IconButton";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { readPeriod, type Period } from "../../hands/handFilter";
import { periodPresets } from "../../hands/handFilterBar";
import { Board } from "./Board";
import { CURRENCY_LABELS } from "./dashboardTexts";
import { readySites, setupSteps, showsSetupSteps, showsTablesCard, type SetupStep } from "./setupStatus";
import { WidgetGallery } from "./WidgetGallery";
import { useOverlayStatusShown } from "../../frame/OverlayStatusContext";
import { defaultPlaces, readLayout, storedLayout, type Layout } from "./layout";
import {
  bothCashKinds,
  chosenCurrency,
  gameCurrencies,
  gameOf,
  moneyOf,
  periodBounds,
  periodOf,
  type DashboardGame,
  type Scope } from "./scope";

const CURRENCIES: readonly Currency[] = ["eur", "usd", "gbp", "cad"];

function preferredCurrency(money: unknown): Currency | null {
  const currency = (money as { currency?: unknown } | null)?.currency;
  return CURRENCIES.includes(currency as Currency) ? (currency as Currency) : null;
}

/** The page "dashboard". */
export function DashboardPage() {
  const frame = useFrame();
  const { shared } = frame;
  const clock = useClock();
  const [pickedPeriod, setPickedPeriod] = useState<Period | null>(null);
  const [pickedCurrency, setPickedCurrency] = useState<Currency | null>(null);
  const [pickedGame, setPickedGame] = useState<DashboardGame | null>(null);
  const [editing, setEditing] = useState<Layout | null>(null);
  const [galleryOpen, setGalleryOpen] = useState(false);
  const [scrollTo, setScrollTo] = useState<string | null>(null);
  const before = useRef<Layout | null>(null);

  const stored = useMemo(() => readLayout(frame.pageValues.dashboard), [frame.pageValues.dashboard]);
  const layout = editing ?? stored;
  const save = useCallback(
    (next: Layout) => frame.setPageValue("dashboard", storedLayout(next), "Could not save the dashboard layout"),
    [frame],
  );
  const change = useCallback(
    (next: Layout) => {
      if (editing !== null) setEditing(next);
      save(next);
    },
    [editing, save],
  );

  const answer = useQuery("dashboard", { period: pickedPeriod ?? "all", clock });

  const chosenGame: DashboardGame | null = pickedGame ?? (shared.gameKindChosen ? (shared.gameKind === "tournament" ? "tournaments" : "cash") : null);
  const scope: Scope | null = useMemo(() => {
    if (answer === null) return null;
    const game = gameOf(chosenGame === "tournaments" ? "tournament" : chosenGame, answer);
    const currency = chosenCurrency(gameCurrencies(game, answer), pickedCurrency, preferredCurrency(frame.pageValues.money));
    const money = moneyOf(game, answer, currency);
    return { game, money, period: periodOf(pickedPeriod, game, money, answer, clock), clock };
  }, [answer, chosenGame, pickedCurrency, frame.pageValues.money, pickedPeriod, clock]);

  const bounds = useMemo(() => (scope === null ? null : periodBounds(scope.period, clock, (day) => startOfDay(day))), [scope, clock]);

  const pickGame = (game: DashboardGame) => {
    setPickedGame(game);
    shared.setGameKind(game === "tournaments" ? "tournament" : "cash");
  };

  const startEditing = () => {
    before.current = stored;
    setEditing(stored);
  };
  const finishEditing = () => {
    setEditing(null);
    before.current = null;
  };
  const cancelEditing = () => {
    if (before.current !== null) save(before.current);
    finishEditing();
  };

  useEffect(() => {
    if (scrollTo === null || galleryOpen) return;
    document.querySelector(`[data-widget='${scrollTo}']`)?.scrollIntoView({ behavior: "smooth", block: "nearest" });
    setScrollTo(null);
  }, [scrollTo, galleryOpen]);

  const anyHands = answer !== null && (answer.anyCash || answer.anyTournaments);
  const game = scope?.game ?? "cash";
  const currencies = answer === null ? [] : gameCurrencies(game, answer);
  const gameHasHands = answer !== null && (game === "tournaments" ? answer.anyTournaments : answer.anyCash);

  return (
    <div className="flex flex-col gap-6" data-testid="dashboard-page">
      <header className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="text-2xl font-semibold">{t("Dashboard")}</h1>
        {anyHands && (
          <div className="flex items-center gap-2">
            {editing === null ? (
              <Button variant="secondary" size="sm" onClick={startEditing}>
                <Icon name="pencil" />
                {t("Edit layout")}
              </Button>
            ) : (
              <>
                <Button variant="ghost" size="sm" onClick={() => change({ ...layout, places: defaultPlaces() })}>
                  {t("Reset layout")}
                </Button>
                <Button variant="secondary" size="sm" onClick={cancelEditing}>
                  {t("Cancel changes")}
                </Button>
                <Button size="sm" onClick={finishEditing}>
                  {t("Done")}
                </Button>
              </>
            )}
          </div>
        )}
      </header>
      <SetupStatus />
      <AccountNotices />
      <SetupSteps />
      {answer !== null && !anyHands && (
        <div className="flex flex-col items-center gap-3 rounded-xl border border-dashed border-border p-10 text-center" data-testid="dashboard-empty">
          <h2 className="text-lg font-semibold">{t("No hands yet")}</h2>
          <p className="max-w-xl text-sm text-text-muted">
            {t("Your results show up here after your first session. Already have hand histories? Import them and see your whole record right away.")}
          </p>
          <Button onClick={() => frame.navigate("import")}>{t("Import hands")}</Button>
        </div>
      )}
      {answer !== null && anyHands && scope !== null && bounds !== null && (
        <>
          <section className="flex flex-wrap items-end gap-3" aria-labelledby="your-results">
            <h2 id="your-results" className="sr-only">
              {t("Your results")}
            </h2>
            <SegmentedControl<DashboardGame>
              label={t("Game")}
              value={game}
              options={[
                { value: "tournaments", label: t("Tournaments") },
                { value: "cash", label: t("Cash") },
                ...(bothCashKinds(answer.cash) ? [{ value: "playMoney" as const, label: t("Play money") }] : []),
              ]}
              onChange={pickGame}
            />
            {currencies.length > 1 && game !== "playMoney" && scope.money !== null && scope.money !== "play" && (
              <Select<Currency>
                label={t("Currency")}
                value={scope.money}
                options={currencies.map((currency) => ({ value: currency, label: t(CURRENCY_LABELS[currency]) }))}
                onChange={setPickedCurrency}
              />
            )}
            <DateRangePicker label={t("Period")} value={scope.period} presets={periodPresets()} today={clock.today} onChange={(period) => setPickedPeriod(readPeriod(period))} />
          </section>
          {editing !== null && (
            <div className="flex flex-wrap items-center gap-3 rounded-xl border border-border bg-surface px-4 py-3">
              <Button size="sm" onClick={() => setGalleryOpen(true)}>
                <Icon name="plus" />
                {t("Add widgets")}
              </Button>
              <p className="text-sm text-text-muted">
                {t("Drag a widget anywhere: the others make room. Drag its side edges to make it wider or narrower, a column at a time, and its bottom edge to make it taller.")}
              </p>
            </div>
          )}
          {!gameHasHands && editing === null ? (
            <p className="rounded-xl border border-dashed border-border p-8 text-center text-sm text-text-muted">
              {game === "tournaments" ? t("No tournaments yet.") : t("No cash games yet.")}
            </p>
          ) : layout.places.length === 0 && editing === null ? (
            <div className="flex flex-col items-center gap-3 rounded-xl border border-dashed border-border p-8 text-center">
              <p className="text-sm text-text-muted">{t("There are no widgets on the dashboard.")}</p>
              <Button
                size="sm"
                onClick={() => {
                  startEditing();
                  setGalleryOpen(true);
                }}
              >
                {t("Add widgets")}
              </Button>
            </div>
          ) : (
            <Board layout={layout} editing={editing !== null} onChange={change} scope={scope} answer={answer} bounds={bounds} />
          )}
          <WidgetGallery
            open={galleryOpen}
            layout={layout}
            scope={scope}
            answer={answer}
            bounds={bounds}
            onChange={(next, added) => {
              change(next);
              if (added !== null) setScrollTo(added);
            }}
            onClose={() => setGalleryOpen(false)}
          />
        </>
      )}
    </div>
  );
}

/** The account notices of the detected sites whose found names are not confirmed. */
function AccountNotices() {
  const frame = useFrame();
  const { notices, dismissNotice } = frame.accounts;
  if (notices.length === 0) return null;
  return (
    <div className="flex flex-col gap-3">
      {notices.map((notice) => {
        const site = SITE_NAMES[notice.site];
        const title = t("{{site}}: setup not finished", { site });
        return (
          <section key={notice.key} aria-label={title} className="flex items-start gap-3 rounded-xl border border-tone-warm/40 bg-tone-warm/10 p-4">
            <Icon name="triangle-alert" className="mt-0.5 size-4 shrink-0 text-tone-warm" />
            <div className="flex min-w-0 flex-1 flex-col gap-2">
              <h2 className="text-sm font-semibold">{title}</h2>
              <p className="text-sm text-text-muted">
                {t(
                  "Hands played by {{names}} are in its folder, and no account there is confirmed as yours. Until one is, none of its hands is kept and no HUD shows over its tables.",
                  { names: notice.names.slice(0, 3).join(", ") },
                )}
              </p>
              <div>
                <Button size="sm" variant="secondary" onClick={() => frame.navigate("sites")}>
                  {t("Open Poker sites")}
                </Button>
              </div>
            </div>
            <IconButton icon="x" label={t("Hide this notice")} onClick={() => dismissNotice(notice.key)} />
          </section>
        );
      })}
    </div>
  );
}

/** The HUD's status over the open tables, the sites that are ready, and the open tables when two or more. */
function SetupStatus() {
  const frame = useFrame();
  const ready = readySites(frame.siteChecks);
  const status = useOverlayStatusShown();
  return (
    <div className="flex flex-col gap-3" data-testid="dashboard-status">
      <p className="flex flex-wrap items-center gap-x-4 gap-y-1 text-sm text-text-muted">
        <span className="flex items-center gap-2">
          <span className={`size-2 rounded-full ${status.tables > 0 ? "bg-positive" : "bg-contrast/30"}`} aria-hidden />
          {hudStatusText(status, frame.overlay)}
        </span>
        {ready.length > 0 && <span>{t("Ready: {{sites}}", { sites: ready.map((site) => SITE_NAMES[site]).join(", ") })}</span>}
      </p>
      {showsTablesCard(status) && (
        <section aria-label={t("Tables open")} className="max-w-xl rounded-xl border border-border bg-surface" data-testid="dashboard-tables-open">
          <h2 className="px-4 pt-3 text-sm font-semibold">{t("Tables open")}</h2>
          <TablesOpen tables={status.open} />
        </section>
      )}
    </div>
  );
}

const PERMISSION_TITLES: Record<string, string> = {
  accessibility: translatable("Accessibility"),
};

/** The set-up steps, while one is not done: each permission the HUD needs, asked for with a click. */
function SetupSteps() {
  const frame = useFrame();
  const steps = setupSteps(frame.permissions);
  if (!showsSetupSteps(steps)) return null;
  const ask = (permission: SetupStep["permission"]) =>
    callCommand("request_permission", { id: permission }).catch((error: unknown) => logError("Could not ask for the permission", error));
  return (
    <section aria-label={t("Set-up steps")} className="flex flex-col gap-2 rounded-xl border border-border bg-surface p-4" data-testid="dashboard-setup-steps">
      <h2 className="text-sm font-semibold">{t("Set-up steps")}</h2>
      <ol className="flex flex-col gap-2">
        {steps.map((step) => {
          const title = PERMISSION_TITLES[step.permission] === undefined ? step.permission : t(PERMISSION_TITLES[step.permission]);
          return (
            <li key={step.permission} className="flex items-center gap-3 text-sm">
              <Icon name={step.done ? "circle-check" : "circle"} className={step.done ? "size-4 text-positive" : "size-4 text-text-muted"} />
              <span className={step.done ? "text-text-muted line-through" : undefined}>{t("Allow {{permission}}", { permission: title })}</span>
              {!step.done && (
                <Button size="sm" variant="secondary" onClick={() => void ask(step.permission)}>
                  {t("Allow")}
                </Button>
              )}
            </li>
          );
        })}
      </ol>
    </section>
  );
}
