// The main window's "Customize the HUD": the HUD templates, the settings
// column and live previews of sample players: one panel close up and a table
// of them at actual size.
import { useState } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { IconButton } from "../../ui/IconButton";
import { PageColumn } from "../../ui/PageColumn";
import { TextInput } from "../../ui/TextInput";
import { cx } from "../../ui/classes";
import { bandsForTableSize, playerViewOf, SAMPLE_PLAYER, sampleCounters } from "../../hud/catalogue";
import { HudPanel } from "../../hud/HudPanel";
import { PlayerPopup } from "../../hud/PlayerPopup";
import { deleteTemplate, defaultLookKeeping, lookForTable, newTemplateName, presetOf, renameTemplate, saveTemplate, useTemplate, type HudLook } from "../../hud/look";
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
          <Customizer look={look} onChange={setLook} state={state} onState={setState} popupPreview={{ on: popupPreview, set: setPopupPreview }} />
        </div>
        <Previews look={look} forTables={state.forTables} bandsSize={state.bandsSize} popup={popupPreview} />
      </div>
    </PageColumn>
  );
}

function isDefault(look: HudLook): boolean {
  const reset = defaultLookKeeping(look);
  return JSON.stringify(reset) === JSON.stringify(look) && presetOf(look)?.id === "classic";
}

/** The close-up panel and the table of sample players. */
export function Previews({ look, forTables, bandsSize, popup }: { look: HudLook; forTables: ForTables; bandsSize: number; popup: boolean }) {
  const sample = playerViewOf(SAMPLE_PLAYER.name, sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets));
  const seats = forTables === "all" ? 6 : previewSeats(forTables);
  const atTable = lookForTable(look, seats);
  const bands = bandsForTableSize(look, bandsSize);
  const players = previewPlayers().slice(0, seats);
  return (
    <div className="space-y-4" data-testid="hud-previews">
      <section className="rounded-xl border border-border bg-surface p-4">
        <h2 className="mb-3 text-sm font-semibold">{t("Close-up")}</h2>
        <div className="flex flex-wrap items-start gap-4">
          <div style={{ zoom: 2 }}>
            <HudPanel player={sample} look={look} bands={bands} note={{ has: false }} />
          </div>
        </div>
        {popup && look.popupTemplate && (
          <div className="mt-4 w-80">
            <PlayerPopup player={sample} hero={false} look={look} bands={bands} tab="stats" note={t(SAMPLE_NOTE)} onClose={() => {}} />
          </div>
        )}
      </section>
      <section className="rounded-xl border border-border bg-surface p-4">
        <h2 className="mb-3 text-sm font-semibold">{t("At the table")}</h2>
        <PreviewTable look={atTable} players={players} sample={sample} />
      </section>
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
}: {
  look: HudLook & { bands: BandsByStat };
  players: { name: string; counters: PlayerCounters }[];
  sample: ReturnType<typeof playerViewOf>;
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
                    <HudPanel player={playerViewOf(player.name, player.counters)} look={look} bands={look.bands} hero={index === 0} />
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
          <HudPanel player={sample} look={look} bands={look.bands} />
        </div>
      )}
    </div>
  );
}
