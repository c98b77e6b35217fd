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
import { platePoints } from "../../hud/geometry";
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
  const plates = platePoints(seats, "pokerstars");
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
        <div className="relative aspect-[953/657] w-full overflow-hidden rounded-[40%/45%] bg-felt" data-testid="preview-table">
          {players.map((player, index) => {
            const plate = plates[index];
            return (
              <div key={player.name} className="absolute -translate-x-1/2" style={{ left: `${plate.x * 100}%`, top: `${plate.y * 100}%` }}>
                <div className="mb-1 rounded bg-seat-plate px-2 py-0.5 text-center text-xs text-seat-plate-text">
                  <div className="font-semibold">{player.name}</div>
                  <div className="text-seat-plate-muted">$102.40</div>
                </div>
                <HudPanel player={playerViewOf(player.name, player.counters)} look={atTable} bands={atTable.bands} hero={index === 0} />
              </div>
            );
          })}
        </div>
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
