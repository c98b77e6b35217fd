// The main window's "Customize the HUD": the HUD templates, the settings
// column and live previews of sample players: one panel close up and a table
// of them at actual size.
import { useRef, useState } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { IconButton } from "../../ui/IconButton";
import { PageColumn } from "../../ui/PageColumn";
import { TextInput } from "../../ui/TextInput";
import { cx } from "../../ui/classes";
import { bandsForTableSize, playerViewOf, samplePlayerView, shownStats } from "../../hud/catalogue";
import { HudPanel } from "../../hud/HudPanel";
import { PlayerPopup, type Showdown } from "../../hud/PlayerPopup";
import { useWidthStops } from "../../hud/WidthRuler";
import { isAdjustable, panelLayout, snapWidth, stepStop, stopEm, stopOf, type WidthStop } from "../../hud/widths";
import { deleteTemplate, defaultLookKeeping, lookForTable, newTemplateName, presetOf, renameTemplate, saveTemplate, setWidth, useTemplate, type HudLook } from "../../hud/look";
import { useHudLook } from "../../hud/lookStore";
import { defaultPlaces, panelRect, plateSize, seatModel, tableRect } from "../../hud/geometry";
import { useElementSize } from "../../ui/useElementSize";
import { DEFAULT_PANEL_SIZES } from "../../hud/look";
import type { BandsByStat, PlayerCounters } from "../../hud/catalogue";
import { Customizer, type CustomizerState } from "./Customizer";
import { previewPlayers, previewSeats, type ForTables } from "./customizerLogic";

const SAMPLE_NOTE = translatable("Folds to a 3-bet unless deep. Calls down light with any pair.");

/** The Customize HUD page. */
export function CustomizeHudPage() {
  const [look, setLook] = useHudLook();
  const [state, setState] = useState<CustomizerState>({ forTables: "all", bandsSize: 6 });
  const [popupPreview, setPopupPreview] = useState(false);
  // The pop-up shows beside the preview while its section of the settings is open.
  const [popupSection, setPopupSection] = useState(false);
  return (
    <PageColumn className="space-y-4 p-6" width="widescreen">
      <header className="flex flex-wrap items-center justify-between gap-3">
        <h1 className="text-xl font-semibold">{t("Customize the HUD")}</h1>
        <Button variant="ghost" size="sm" disabled={isDefault(look)} onClick={() => setLook(defaultLookKeeping(look))}>
          {t("Back to the default look")}
        </Button>
      </header>
      <TemplatesBar look={look} onChange={setLook} />
      <div className="grid gap-6 xl:grid-cols-[minmax(22rem,30rem)_1fr]">
        <div className="rounded-xl border border-border bg-surface p-4">
          <Customizer look={look} onChange={setLook} state={state} onState={setState} popupPreview={{ on: popupPreview, set: setPopupPreview, sectionOpen: setPopupSection }} />
        </div>
        <Previews look={look} onChange={setLook} forTables={state.forTables} bandsSize={state.bandsSize} popup={popupPreview && popupSection} />
      </div>
    </PageColumn>
  );
}

function isDefault(look: HudLook): boolean {
  const reset = defaultLookKeeping(look);
  return JSON.stringify(reset) === JSON.stringify(look) && presetOf(look)?.id === "classic";
}

/** Hands the preview pop-up shows as showdowns (net in cents). */
const SAMPLE_SHOWDOWNS: readonly Showdown[] = [
  { cards: ["Qh", "Jh"], board: ["Kh", "7h", "2c", "9d", "4h"], net: 1840 },
  { cards: ["7c", "7d"], board: ["As", "7s", "3d", "Kc", "2h"], net: 2260 },
  { cards: ["Ad", "9c"], board: ["Ac", "Td", "6s", "Th", "Qs"], net: -960 },
];

/** Wide enough to show the panel at its actual size rather than twice as large. */
const WIDE_PREVIEW = 720;

/** The panel close up (or, with room, at actual size) with its width handle, and the table of sample players. */
export function Previews({
  look,
  onChange,
  forTables,
  bandsSize,
  popup,
}: {
  look: HudLook;
  onChange?: (look: HudLook) => void;
  forTables: ForTables;
  bandsSize: number;
  popup: boolean;
}) {
  const area = useElementSize<HTMLDivElement>();
  const sample = samplePlayerView();
  const seats = forTables === "all" ? 6 : previewSeats(forTables);
  const atTable = lookForTable(look, seats);
  const bands = bandsForTableSize(look, bandsSize);
  const players = previewPlayers().slice(0, seats);
  const { stops, ruler } = useWidthStops(look, look.format, bands);
  const adjustable = isAdjustable(look.format);
  const layout = panelLayout(look.format, shownStats(look.visibleStats, look.customStats).length, stops, look.widths?.[look.format]) ?? undefined;
  const stop = stopOf(stops, layout ?? null);
  const wide = area.measured && area.width >= WIDE_PREVIEW;
  const zoom = wide ? 1 : 2;
  return (
    <div ref={area.box} className="space-y-4" data-testid="hud-previews">
      {ruler}
      <section className="rounded-xl border border-border bg-surface p-4">
        <div className="mb-3 flex flex-wrap items-baseline gap-x-3">
          <h2 className="text-sm font-semibold">{wide ? t("Your HUD") : t("Close-up")}</h2>
          <span className="text-xs text-text-muted" data-testid="preview-hint">
            {[layout ? t("{{count}} rows", { count: layout.rows }) : null, wide ? t("Actual size") : t("{{scale}}× scale", { scale: zoom })].filter(Boolean).join(" · ")}
          </span>
        </div>
        <div className="flex flex-wrap items-start gap-4">
          <div className="flex items-stretch gap-2">
            <div style={{ zoom }}>
              <HudPanel player={sample} look={look} bands={bands} note={{ has: false }} layout={layout} />
            </div>
            {adjustable && onChange && stops.length > 1 && (
              <WidthHandle stops={stops} stop={stop} zoom={zoom} onPick={(next) => onChange(setWidth(look, look.format, stopEm(next)))} />
            )}
          </div>
          {popup && (
            <div className="w-80" data-testid="preview-popup">
              <PlayerPopup player={sample} hero={false} look={look} bands={bands} tab="stats" note={t(SAMPLE_NOTE)} showdowns={SAMPLE_SHOWDOWNS} onClose={() => {}} />
            </div>
          )}
        </div>
      </section>
      <section className="rounded-xl border border-border bg-surface p-4">
        <h2 className="mb-3 text-sm font-semibold">{t("At the table")}</h2>
        <PreviewTable look={atTable} players={players} sample={sample} layout={layout} />
      </section>
    </div>
  );
}

/**
 * The handle beside the preview panel: dragged, it moves the width through the
 * format's stops (the panel keeps its left edge, so the width follows the
 * pointer's travel); its buttons and arrow keys step one stop at a time.
 */
function WidthHandle({ stops, stop, zoom, onPick }: { stops: readonly WidthStop[]; stop: WidthStop | null; zoom: number; onPick: (stop: WidthStop) => void }) {
  const drag = useRef<{ pointer: number; startX: number; start: number } | null>(null);
  const pick = (next: WidthStop | null) => {
    if (next && (!stop || Math.abs(next.width - stop.width) > 0.5)) onPick(next);
  };
  const index = stop ? stops.findIndex((entry) => Math.abs(entry.width - stop.width) <= 0.5) : -1;
  return (
    <div className="flex flex-col items-center justify-between gap-1">
      <IconButton icon="chevron-right" size="sm" label={t("Wider")} disabled={index === stops.length - 1} onClick={() => pick(stepStop(stops, stop, 1))} />
      <div
        role="slider"
        tabIndex={0}
        aria-orientation="horizontal"
        aria-label={t("Drag to make the HUD wider or narrower")}
        aria-valuemin={1}
        aria-valuemax={stops.length}
        aria-valuenow={index + 1}
        aria-valuetext={t("{{count}} rows", { count: stop?.rows ?? 1 })}
        title={t("Drag to make the HUD wider or narrower")}
        className="min-h-8 w-2 flex-1 cursor-ew-resize rounded-full bg-contrast/20 hover:bg-accent/60 focus-visible:bg-accent/60 focus-visible:outline-none"
        data-testid="width-handle"
        onKeyDown={(event) => {
          if (event.key === "ArrowRight" || event.key === "ArrowUp") pick(stepStop(stops, stop, 1));
          else if (event.key === "ArrowLeft" || event.key === "ArrowDown") pick(stepStop(stops, stop, -1));
          else return;
          event.preventDefault();
        }}
        onPointerDown={(event) => {
          if (event.button !== 0) return;
          event.currentTarget.setPointerCapture?.(event.pointerId);
          drag.current = { pointer: event.pointerId, startX: event.clientX, start: stop?.width ?? stops[0].width };
        }}
        onPointerMove={(event) => {
          const current = drag.current;
          if (!current || current.pointer !== event.pointerId) return;
          pick(snapWidth(stops, (current.start + (event.clientX - current.startX) / zoom) / 16));
        }}
        onPointerUp={() => (drag.current = null)}
        onPointerCancel={() => (drag.current = null)}
      />
      <IconButton icon="chevron-left" size="sm" label={t("Narrower")} disabled={index === 0} onClick={() => pick(stepStop(stops, stop, -1))} />
    </div>
  );
}

/** The HUD templates: one pill each, rename and delete for the active one, and "Save as template". */
function TemplatesBar({ look, onChange }: { look: HudLook; onChange: (look: HudLook) => void }) {
  const templates = look.hudTemplates ?? [];
  const [renaming, setRenaming] = useState<string | null>(null);
  const [name, setName] = useState("");
  const [confirm, setConfirm] = useState<string | null>(null);
  return (
    <section className="flex flex-wrap items-center gap-2" aria-label={t("HUD templates")}>
      <span className="text-sm font-semibold">{t("HUD templates")}</span>
      {templates.map((template) => {
        const active = template.id === look.activeHudTemplate;
        if (renaming === template.id) {
          const keep = () => {
            onChange(renameTemplate(look, template.id, name));
            setRenaming(null);
          };
          return (
            <span key={template.id} className="flex items-center gap-1">
              <TextInput
                aria-label={t("Template name")}
                maxLength={30}
                value={name}
                autoFocus
                onChange={(event) => setName(event.target.value)}
                onKeyDown={(event) => {
                  if (event.key === "Enter") keep();
                  if (event.key === "Escape") setRenaming(null);
                }}
                className="h-8 w-44"
              />
              <Button size="sm" onClick={keep}>
                {t("Keep the name")}
              </Button>
            </span>
          );
        }
        return (
          <span key={template.id} className={cx("flex items-center gap-0.5 rounded-full border px-1", active ? "border-accent bg-accent/10" : "border-border")}>
            <button
              type="button"
              className="px-2 py-1 text-sm"
              aria-pressed={active}
              aria-label={t("Use {{name}}", { name: template.name })}
              onClick={() => onChange(useTemplate(look, template.id))}
            >
              {template.name}
            </button>
            {active && (
              <>
                <IconButton
                  icon="pencil"
                  size="sm"
                  label={t("Rename {{name}}", { name: template.name })}
                  onClick={() => {
                    setRenaming(template.id);
                    setName(template.name);
                  }}
                />
                {confirm === template.id ? (
                  <Button
                    variant="danger"
                    size="sm"
                    onClick={() => {
                      onChange(deleteTemplate(look, template.id));
                      setConfirm(null);
                    }}
                  >
                    {t("Delete?")}
                  </Button>
                ) : (
                  <IconButton icon="trash" size="sm" label={t("Delete {{name}}", { name: template.name })} onClick={() => setConfirm(template.id)} />
                )}
              </>
            )}
          </span>
        );
      })}
      <Button
        variant="secondary"
        size="sm"
        disabled={templates.length >= 3}
        title={templates.length >= 3 ? t("Three templates at most") : undefined}
        onClick={() => onChange(saveTemplate(look, newTemplateName(look, t("Template"))))}
      >
        {t("Save as template")}
      </Button>
    </section>
  );
}

/** Sample players around a made-up table, each panel at actual size where the overlay would put it. */
function PreviewTable({
  look,
  players,
  sample,
  layout,
}: {
  look: HudLook & { bands: BandsByStat };
  players: { name: string; counters: PlayerCounters }[];
  sample: ReturnType<typeof playerViewOf>;
  layout?: { perRow: number; width?: number };
}) {
  const area = useElementSize<HTMLDivElement>();
  // Too narrow for a whole table at actual size: one seat, its plate and its panel.
  const wide = !area.measured || area.width >= 900;
  const table = tableRect({ width: area.width, height: (area.width * 657) / 953 }, "pokerstars");
  const model = seatModel(players.length, "pokerstars");
  const panel = DEFAULT_PANEL_SIZES[look.format];
  const places = defaultPlaces(players.length, panel, "pokerstars");
  const plate = plateSize(table);
  const felt = model.felt;
  return (
    <div ref={area.box} className="w-full" data-testid="preview-table">
      {wide ? (
        <div className="relative aspect-[953/657] w-full overflow-hidden rounded-xl bg-sim-room">
          <div
            className="absolute rounded-[50%] border-8 border-felt-rail bg-felt"
            style={{ left: table.left + felt.left * table.width, top: table.top + felt.top * table.height, width: felt.width * table.width, height: felt.height * table.height }}
          />
          {area.measured &&
            players.map((player, index) => {
              const centre = model.plates[index];
              const rect = panelRect(places[index], panel, table, 1);
              return (
                <div key={player.name}>
                  <div
                    className="absolute flex flex-col items-center justify-center rounded-lg bg-seat-plate text-xs leading-tight text-seat-plate-text"
                    style={{ left: table.left + centre.x * table.width - plate.width / 2, top: table.top + centre.y * table.height - plate.height / 2, width: plate.width, height: plate.height }}
                  >
                    <span className="max-w-full truncate font-semibold">{player.name}</span>
                    <span className="text-seat-plate-muted">$102.40</span>
                  </div>
                  <div className="absolute" style={{ left: table.left + rect.left, top: table.top + rect.top }}>
                    <HudPanel player={playerViewOf(player.name, player.counters)} look={look} bands={look.bands} hero={index === 0} layout={layout} />
                  </div>
                </div>
              );
            })}
        </div>
      ) : (
        <div className="flex flex-col items-center gap-2 rounded-xl bg-felt px-4 py-6">
          <div className="flex h-[58px] w-[194px] flex-col items-center justify-center rounded-lg bg-seat-plate text-xs leading-tight text-seat-plate-text">
            <span className="font-semibold">{sample.name}</span>
            <span className="text-seat-plate-muted">$102.40</span>
          </div>
          <HudPanel player={sample} look={look} bands={look.bands} layout={layout} />
        </div>
      )}
    </div>
  );
}
