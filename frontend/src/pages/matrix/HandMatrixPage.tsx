// The page "hand-matrix": the user's results with each of the 169 starting
// hands, as a 13 by 13 grid or as a table, for one game, position group and
// site; a square's card shows its numbers and opens its hands.
import { useMemo, useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber, formatPercent, formatSigned } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { useQuery } from "../../frame/queries/useQuery";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Collapsible } from "../../ui/Collapsible";
import { Panel } from "../../ui/Panel";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { Tooltip } from "../../ui/Tooltip";
import { handFilter, type Game } from "../../hands/handFilter";
import { cellTint, cellValue, colorScale, gridHoldings, handsPosition, tintStyle, wonPercent, type ColorBy, type MatrixCell } from "./matrixLogic";
import { ReadingHands } from "../../hands/ReadingHands";

const POSITIONS: [string, string][] = [
  ["all", translatable("Every position")],
  ["ep", translatable("Early position")],
  ["mp", translatable("Middle position")],
  ["co", translatable("Cut-off")],
  ["btn", translatable("Button")],
  ["sb", translatable("Small blind")],
  ["bb", translatable("Big blind")],
];

const LEFT_LINES = [
  translatable("Each square is one of the 169 starting hands: pairs on the diagonal, suited hands above it (top right), offsuit below it (bottom left)."),
  translatable("Green is won and red is lost, in big blinds; the stronger the color, the further from zero. Gray is about even."),
  translatable("Net won adds up every time you held the hand; Per hand divides that by the times dealt; Times dealt colors by how often you held it."),
  translatable("An outlined, empty square: never dealt to you here."),
  translatable("Click a square for its numbers and its hands. A hand dealt only a few times says little: its numbers swing with every pot."),
];
const RIGHT_LINES = [
  translatable("From your own hands with your two cards known, for the game and position picked at the top."),
  translatable("Each hand counts what you collected less what you put in, after rake, in that hand’s big blinds. Won is the share of hands you came out ahead."),
  translatable("The colors follow your own numbers: the strongest is reached near the top of them, so one big pot doesn’t wash out the rest."),
];

const bbText = (value: number) => formatSigned(value, 1);

/** The page "hand-matrix". */
export function HandMatrixPage() {
  const { shared } = useFrame();
  const [game, setGame] = useState<Game>("all");
  const [position, setPosition] = useState("all");
  const [site, setSite] = useState<SiteId | "all">("all");
  const [colorBy, setColorBy] = useState<ColorBy>("net");
  const [view, setView] = useState<"matrix" | "table">("matrix");
  const [selected, setSelected] = useState<string | null>(null);
  const cells = useQuery("handMatrix", { game, position, site: site === "all" ? null : site });
  const byHand = useMemo(() => new Map((cells ?? []).map((cell) => [cell.hand, cell])), [cells]);
  const included = (cells ?? []).reduce((sum, cell) => sum + cell.dealt, 0);
  const sites = [...shared.sitesInUse];
  if (site !== "all" && !sites.includes(site)) sites.push(site);
  const sitePicker = (
    <Select
      label={t("Poker site")}
      size="sm"
      value={site}
      options={[...sites.map((one) => ({ value: one, label: SITE_NAMES[one] })), { value: "all" as const, label: t("All poker sites") }]}
      onChange={(value) => setSite(value as SiteId | "all")}
    />
  );
  const showHands = (hand: string) =>
    shared.openHands(handFilter({ heroCards: hand, game, position: handsPosition(position), site: site === "all" ? null : site }));

  return (
    <div className="flex flex-col gap-4" data-testid="matrix-page">
      <div className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-semibold">{t("Hand matrix")}</h1>
          <p className="text-sm text-text-muted">{t("How you did with every starting hand, from your own hands.")}</p>
        </div>
        <div className="flex flex-wrap items-center gap-2">
          <Select label={t("Position")} size="sm" value={position} options={POSITIONS.map(([value, label]) => ({ value, label: t(label) }))} onChange={setPosition} />
          <SegmentedControl
            label={t("Game")}
            value={game}
            options={[
              { value: "all", label: t("All") },
              { value: "cash", label: t("Cash") },
              { value: "tournament", label: t("Tournaments") },
            ]}
            onChange={(value) => setGame(value as Game)}
          />
        </div>
      </div>
      <Collapsible title={t("How to read it")}>
        <div className="grid gap-4 text-sm text-text-muted md:grid-cols-2">
          <ul className="list-disc space-y-1 pl-5">
            {LEFT_LINES.map((line) => (
              <li key={line}>{t(line)}</li>
            ))}
          </ul>
          <div>
            <h3 className="mb-1 font-semibold text-text">{t("How it’s calculated")}</h3>
            <ul className="list-disc space-y-1 pl-5">
              {RIGHT_LINES.map((line) => (
                <li key={line}>{t(line)}</li>
              ))}
            </ul>
          </div>
        </div>
      </Collapsible>
      {cells === null ? (
        <ReadingHands />
      ) : (
        <>
          <p className="text-sm text-text-muted" data-testid="matrix-status">
            {t("Hands included")} <strong className="text-text">{formatNumber(included)}</strong>
            {" · "}
            {t("Starting hands dealt: {{n}} of 169", { n: formatNumber(cells.length) })}
          </p>
          {cells.length === 0 ? (
            <div className="flex flex-col items-center gap-3 rounded-xl border border-dashed border-border p-8 text-sm text-text-muted">
              {site === "all" ? t("No hands of yours here yet.") : t("No hands of yours on {{site}} here.", { site: SITE_NAMES[site] })}
              {site !== "all" && sitePicker}
            </div>
          ) : (
            <div className="grid gap-4 xl:grid-cols-[minmax(0,1fr)_16rem]">
              <Panel
                title={t("Starting hands")}
                action={
                  <div className="flex items-center gap-2">
                    {sitePicker}
                    <Button variant="secondary" size="sm" onClick={() => setView(view === "matrix" ? "table" : "matrix")}>
                      {view === "matrix" ? t("View as table") : t("View as matrix")}
                    </Button>
                  </div>
                }
              >
                {view === "matrix" ? (
                  <div className="flex flex-col gap-3">
                    <SegmentedControl
                      label={t("Color by")}
                      size="sm"
                      value={colorBy}
                      className="self-start"
                      options={[
                        { value: "net", label: t("Net won (bb)") },
                        { value: "perHand", label: t("Per hand (bb)") },
                        { value: "dealt", label: t("Times dealt") },
                      ]}
                      onChange={(value) => setColorBy(value as ColorBy)}
                    />
                    <MatrixGrid byHand={byHand} cells={cells} colorBy={colorBy} selected={selected} onSelect={setSelected} />
                  </div>
                ) : (
                  <MatrixTable cells={cells} onSelect={setSelected} selected={selected} />
                )}
              </Panel>
              <HandCard hand={selected} cell={selected === null ? undefined : byHand.get(selected)} onShow={showHands} />
            </div>
          )}
        </>
      )}
    </div>
  );
}

interface GridProps {
  byHand: Map<string, MatrixCell>;
  cells: readonly MatrixCell[];
  colorBy: ColorBy;
  selected: string | null;
  onSelect: (hand: string) => void;
}

function MatrixGrid({ byHand, cells, colorBy, selected, onSelect }: GridProps) {
  const scale = colorScale(cells, colorBy);
  return (
    <div className="overflow-x-auto">
      <div role="grid" aria-label={t("Starting hands")} className="grid min-w-[34rem] grid-cols-13 gap-0.5" data-testid="matrix-grid">
        {gridHoldings().map((hand) => {
          const cell = byHand.get(hand);
          const tint = cellTint(cell, colorBy, scale);
          const value = cell === undefined ? null : cellValue(cell, colorBy);
          const label =
            cell === undefined
              ? t("{{hand}}: never dealt", { hand })
              : t("{{hand}}: dealt {{count}} times, {{bb}} big blinds", { hand, count: cell.dealt, bb: bbText(cell.netBb) });
          const tip =
            cell === undefined ? (
              t("{{hand}}: never dealt", { hand })
            ) : (
              <span>
                <strong>{hand}</strong>
                <br />
                {t("Dealt {{dealt}} ×, won {{won}}%", { dealt: formatNumber(cell.dealt), won: wonPercent(cell) })}
                <br />
                {t("{{total}} bb in all, {{each}} bb a hand", { total: bbText(cell.netBb), each: bbText(cell.netBb / cell.dealt) })}
              </span>
            );
          return (
            <Tooltip key={hand} content={tip} className="block min-w-0">
              <button
                type="button"
                aria-label={label}
                aria-pressed={selected === hand}
                data-hand={hand}
                onClick={() => onSelect(hand)}
                style={{ background: tintStyle(tint) }}
                className={cx(
                  "flex aspect-square w-full min-w-0 flex-col items-center justify-center rounded text-xs leading-tight",
                  tint.kind === "none" ? "border border-border text-text-muted/60" : "text-text",
                  selected === hand && "ring-2 ring-accent",
                )}
              >
                <span className="font-medium">{hand}</span>
                {value !== null && (
                  <span className="text-[0.625rem] text-text-muted">{colorBy === "dealt" ? `×${formatNumber(value)}` : bbText(value)}</span>
                )}
              </button>
            </Tooltip>
          );
        })}
      </div>
    </div>
  );
}

function MatrixTable({ cells, selected, onSelect }: { cells: readonly MatrixCell[]; selected: string | null; onSelect: (hand: string) => void }) {
  const rows = [...cells].sort((a, b) => b.netBb - a.netBb);
  return (
    <div className="max-h-[36rem] overflow-y-auto">
      <table className="w-full text-sm tabular-nums">
        <thead className="sticky top-0 bg-surface text-xs text-text-muted">
          <tr className="text-left">
            <th className="px-2 py-1 font-medium">{t("Hand")}</th>
            <th className="px-2 py-1 text-right font-medium">{t("Dealt")}</th>
            <th className="px-2 py-1 text-right font-medium">{t("Won")}</th>
            <th className="px-2 py-1 text-right font-medium">{t("Net (bb)")}</th>
            <th className="px-2 py-1 text-right font-medium">{t("Per hand (bb)")}</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((cell) => (
            <tr
              key={cell.hand}
              onClick={() => onSelect(cell.hand)}
              className={cx("cursor-pointer border-t border-border", selected === cell.hand ? "bg-accent/10" : "hover:bg-contrast/5")}
            >
              <td className="px-2 py-1 font-medium">{cell.hand}</td>
              <td className="px-2 py-1 text-right">{formatNumber(cell.dealt)}</td>
              <td className="px-2 py-1 text-right text-text-muted">{formatPercent(wonPercent(cell))}</td>
              <td className="px-2 py-1 text-right">{bbText(cell.netBb)}</td>
              <td className="px-2 py-1 text-right">{bbText(cell.netBb / cell.dealt)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function HandCard({ hand, cell, onShow }: { hand: string | null; cell: MatrixCell | undefined; onShow: (hand: string) => void }) {
  return (
    <Panel title={hand ?? t("Pick a hand")} className="self-start">
      {hand === null ? (
        <p className="text-sm text-text-muted">{t("Click a hand in the matrix for its numbers and its hands.")}</p>
      ) : cell === undefined ? (
        <p className="text-sm text-text-muted">{t("Never dealt here.")}</p>
      ) : (
        <div className="flex flex-col gap-3" data-testid="matrix-hand-figures">
          <dl className="grid grid-cols-2 gap-3 text-sm">
            <Figure label={t("Dealt")} value={`${formatNumber(cell.dealt)} ×`} />
            <Figure label={t("Won")} value={formatPercent(wonPercent(cell))} />
            <Figure label={t("Net")} value={t("{{bb}} bb", { bb: bbText(cell.netBb) })} />
            <Figure label={t("Per hand")} value={t("{{bb}} bb", { bb: bbText(cell.netBb / cell.dealt) })} />
          </dl>
          <Button variant="secondary" size="sm" onClick={() => onShow(hand)}>
            {t("Show these hands")}
          </Button>
        </div>
      )}
    </Panel>
  );
}

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <dt className="text-xs text-text-muted">{label}</dt>
      <dd className="font-semibold tabular-nums">{value}</dd>
    </div>
  );
}
