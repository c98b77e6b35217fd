// The column of HUD settings shared by the Customize HUD page and the HUD
// window: every control changes the look at once, and the previews follow.
import { useMemo, useState, type ReactNode } from "react";
import { formatNumber, formatPercent } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Collapsible } from "../../ui/Collapsible";
import { ColorSwatches } from "../../ui/ColorSwatches";
import { Dialog } from "../../ui/Dialog";
import { IconButton } from "../../ui/IconButton";
import { LinkButton } from "../../ui/LinkButton";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Select } from "../../ui/Select";
import { Switch } from "../../ui/Switch";
import { TextInput } from "../../ui/TextInput";
import { cx } from "../../ui/classes";
import {
  bandsForTableSize,
  bandWords,
  builtInBands,
  CATALOGUE,
  CATEGORIES,
  categoryTitle,
  DEFAULT_VISIBLE_STATS,
  playerViewOf,
  SELECTABLE_STATS,
  shownCountText,
  shownStats,
  statBands,
  statDescription,
  statName,
  STATS,
  statShown,
  statTone,
  TABLE_SIZES,
  tableClassPlural,
  type StatId,
  type TableClass,
} from "../../hud/catalogue";
import { StatExplanation } from "../../hud/StatExplanation";
import {
  applyPreset,
  BACKGROUND_PRESETS,
  changeBackground,
  DARK_TONE_PRESETS,
  defaultTones,
  dropColor,
  FONT_FAMILIES,
  FORMAT_NAMES,
  keepColor,
  LIGHT_TONE_PRESETS,
  LINE_PRESETS,
  ONE_LINE_FORMATS,
  PRESETS,
  presetOf,
  readable,
  restoreColors,
  shownPresets,
  surfaceOf,
  visibleOn,
  type DragKey,
  type HudLook,
  type NamedColor,
  type PanelFormat,
} from "../../hud/look";
import { dragKeyName } from "../../hud/dragKeyName";
import {
  applyThresholds,
  dropClassStats,
  editedStats,
  followBandsSize,
  PICKABLE_FORMATS,
  resetThresholds,
  SAMPLE_NAMES,
  setSlot,
  sizesWithThresholds,
  thresholdSample,
  toggleStat,
  withStats,
  CLASS_SIZE,
  type ForTables,
  type SampleKind,
} from "./customizerLogic";

const FONT_NAMES: Record<HudLook["fontFamily"], string> = {
  system: "System",
  inter: "Inter",
  jetbrainsMono: "JetBrains Mono",
  robotoCondensed: "Roboto Condensed",
  nunito: "Nunito",
  scienceGothic: "Science Gothic",
  exo2: "Exo 2",
};

/** The three text colours of panels, each the surface's usual text colour when absent. */
const TEXT_COLOR_KEYS: readonly { key: "nameColor" | "handsColor" | "labelColor"; title: string }[] = [
  { key: "nameColor", title: translatable("Name") },
  { key: "handsColor", title: translatable("Hands") },
  { key: "labelColor", title: translatable("Stat names") },
];

const isMac = typeof navigator !== "undefined" && /Mac/.test(navigator.platform);

export interface CustomizerState {
  forTables: ForTables;
  bandsSize: number;
}

export interface CustomizerProps {
  look: HudLook;
  onChange: (look: HudLook) => void;
  state: CustomizerState;
  onState: (state: CustomizerState) => void;
  /** Shows "Show it in the previews" (not in the HUD window); told when the pop-up section opens or closes. */
  popupPreview?: { on: boolean; set: (on: boolean) => void; sectionOpen?: (open: boolean) => void };
}

/** The settings column. */
export function Customizer({ look, onChange, state, onState, popupPreview }: CustomizerProps) {
  const [presetsOpen, setPresetsOpen] = useState(false);
  const [explained, setExplained] = useState<StatId | null>(null);
  const [slotPicker, setSlotPicker] = useState<number | null>(null);
  const [notice, setNotice] = useState<TableClass | null>(null);
  const preset = presetOf(look);
  const surface = surfaceOf(look.backgroundColor);
  const tones = defaultTones(surface);
  const tonePresets = surface === "dark" ? DARK_TONE_PRESETS : LIGHT_TONE_PRESETS;
  const edited = editedStats(look, state.forTables);
  const formatIndex = PICKABLE_FORMATS.indexOf(look.format);
  const named = (presets: readonly NamedColor[]) => presets.map((entry) => ({ color: entry.color, label: t(entry.name) }));
  const colorProps = (category: "background" | "border" | "stat" | "text", presets: readonly NamedColor[]) => ({
    presets: named(shownPresets(look, category, presets)),
    saved: look.savedColors?.[category] ?? [],
    onSave: (color: string) => onChange(keepColor(look, category, color, presets)),
    onRemove: (color: string) => onChange(dropColor(look, category, color, presets)),
    onRestore: (look.hiddenPresets?.[category] ?? []).length > 0 ? () => onChange(restoreColors(look, category)) : undefined,
  });

  const setTables = (forTables: ForTables) => {
    onState({ forTables, bandsSize: forTables === "all" ? state.bandsSize : CLASS_SIZE[forTables] });
    setNotice(null);
  };
  const setBandsSize = (size: number) => {
    const follow = followBandsSize(state.forTables, size);
    onState({ forTables: follow.forTables, bandsSize: size });
    setNotice(follow.moved && follow.forTables !== "all" ? follow.forTables : null);
  };
  const isDefaultStats =
    edited.visibleStats.join() === DEFAULT_VISIBLE_STATS.join() && edited.customStats.every((slot) => slot === null);
  const thresholdSizes = sizesWithThresholds(look);

  return (
    <div className="space-y-3" data-testid="customizer">
      <Row title={t("Choose from presets")}>
        <Button variant="secondary" size="sm" onClick={() => setPresetsOpen(true)}>
          {preset ? t(preset.name) : t("Custom")}
        </Button>
      </Row>
      <Row title={t("Format")}>
        <span className="flex items-center gap-1">
          <IconButton icon="chevron-left" label={t("Previous format")} size="sm" onClick={() => onChange({ ...look, format: PICKABLE_FORMATS[(formatIndex - 1 + PICKABLE_FORMATS.length) % PICKABLE_FORMATS.length] })} />
          <select
            aria-label={t("Format")}
            className="h-8 rounded-lg border border-border bg-surface px-2 text-sm"
            value={PICKABLE_FORMATS.includes(look.format) ? look.format : ""}
            onChange={(event) => onChange({ ...look, format: event.target.value as PanelFormat })}
          >
            {!PICKABLE_FORMATS.includes(look.format) && <option value="">{t(FORMAT_NAMES[look.format])}</option>}
            <optgroup label={t("Panels")}>
              {PICKABLE_FORMATS.filter((format) => !ONE_LINE_FORMATS.includes(format)).map((format) => (
                <option key={format} value={format}>
                  {t(FORMAT_NAMES[format])}
                </option>
              ))}
            </optgroup>
            <optgroup label={t("One line")}>
              {ONE_LINE_FORMATS.map((format) => (
                <option key={format} value={format}>
                  {t(FORMAT_NAMES[format])}
                </option>
              ))}
            </optgroup>
          </select>
          <IconButton icon="chevron-right" label={t("Next format")} size="sm" onClick={() => onChange({ ...look, format: PICKABLE_FORMATS[(formatIndex + 1) % PICKABLE_FORMATS.length] })} />
        </span>
      </Row>
      <Row title={t("Compact on crowded Winamax tables")}>
        <Switch checked={look.compactWhenCrowded} aria-label={t("Compact on crowded Winamax tables")} onChange={(on) => onChange({ ...look, compactWhenCrowded: on })} />
      </Row>
      <Block title={t("Background")}>
        <ColorSwatches
          label={t("Background")}
          value={look.backgroundColor.toLowerCase()}
          {...colorProps("background", BACKGROUND_PRESETS)}
          onChange={(color) => color && onChange(changeBackground(look, color))}
          warning={readable(look.backgroundColor) ? undefined : t("Numbers are hard to read on mid-tone backgrounds. Very dark or very light works best.")}
        />
      </Block>
      <Row title={t("HUD size")}>
        <SegmentedControl
          label={t("HUD size")}
          size="sm"
          value={String(look.fontSize)}
          options={[
            { value: "12", label: "XS" },
            { value: "13", label: "S" },
            { value: "14", label: t("Normal") },
            { value: "15", label: "L" },
            { value: "16", label: "XL" },
          ]}
          onChange={(value) => onChange({ ...look, fontSize: Number(value) })}
        />
      </Row>
      <Row title={t("Transparency")}>
        <span className="flex items-center gap-2">
          <input
            type="range"
            min={0}
            max={100}
            step={5}
            list="hud-transparency-ticks"
            aria-label={t("Transparency")}
            value={look.backgroundTransparency}
            onChange={(event) => onChange({ ...look, backgroundTransparency: Number(event.target.value) })}
          />
          <datalist id="hud-transparency-ticks">
            {[0, 25, 50, 75, 100].map((tick) => (
              <option key={tick} value={tick} />
            ))}
          </datalist>
          <span className="w-10 text-right text-sm tabular-nums">{formatPercent(look.backgroundTransparency)}</span>
        </span>
      </Row>
      <Block title={t("Border")}>
        <ColorSwatches
          label={t("Border")}
          value={look.borderColor?.toLowerCase() ?? null}
          {...colorProps("border", LINE_PRESETS)}
          onChange={(color) => {
            const next = { ...look };
            if (color) next.borderColor = color;
            else delete next.borderColor;
            onChange(next);
          }}
        />
        <LinkButton onClick={() => onChange(withoutKey(look, "borderColor"))} disabled={look.borderColor === undefined}>
          {t("Usual")}
        </LinkButton>
      </Block>
      <Row title={t("Show stats as")}>
        <SegmentedControl
          label={t("Show stats as")}
          size="sm"
          value={look.statValue}
          options={[
            { value: "percent", label: t("Percent") },
            { value: "count", label: t("Count (12/40)") },
            { value: "both", label: t("Both") },
          ]}
          onChange={(statValue) => onChange({ ...look, statValue })}
        />
      </Row>
      <Block title={t("Stat colors")}>
        <div className="grid gap-3 sm:grid-cols-2">
          <div>
            <div className="mb-1 text-sm">
              {t("Tight / passive")} {look.coldColor.toLowerCase() === tones.cold && <span className="text-text-muted">· {t("Usual")}</span>}
            </div>
            <ColorSwatches label={t("Tight / passive")} value={look.coldColor.toLowerCase()} {...colorProps("stat", tonePresets)} onChange={(color) => color && onChange({ ...look, coldColor: color })} />
          </div>
          <div>
            <div className="mb-1 text-sm">
              {t("Loose / aggressive")} {look.hotColor.toLowerCase() === tones.hot && <span className="text-text-muted">· {t("Usual")}</span>}
            </div>
            <ColorSwatches label={t("Loose / aggressive")} value={look.hotColor.toLowerCase()} {...colorProps("stat", tonePresets)} onChange={(color) => color && onChange({ ...look, hotColor: color })} />
          </div>
        </div>
        {look.coldColor.toLowerCase() === look.hotColor.toLowerCase() ? (
          <p className="text-xs text-tone-warm">{t("Both colors are the same, so tight and loose look alike.")}</p>
        ) : !visibleOn(look.coldColor, look.backgroundColor) || !visibleOn(look.hotColor, look.backgroundColor) ? (
          <p className="text-xs text-tone-warm">{t("Hard to read on this background.")}</p>
        ) : null}
      </Block>
      <Collapsible title={t("Text")} summary={FONT_NAMES[look.fontFamily]}>
        <div className="space-y-3 px-4 pb-4">
          <Row title={t("Font")}>
            <Select
              label={t("Font")}
              size="sm"
              value={look.fontFamily}
              options={FONT_FAMILIES.map((family) => ({ value: family, label: FONT_NAMES[family] }))}
              onChange={(fontFamily) => onChange({ ...look, fontFamily })}
            />
          </Row>
          <Row title={t("Bold text")}>
            <SegmentedControl
              label={t("Bold text")}
              size="sm"
              value={look.textWeight}
              options={[
                { value: "regular", label: t("Normal weight") },
                { value: "bold", label: t("Bold") },
                { value: "heavy", label: t("Extra bold") },
              ]}
              onChange={(textWeight) => onChange({ ...look, textWeight })}
            />
          </Row>
          {(["nameGlow", "statGlow"] as const).map((key) => (
            <Row key={key} title={key === "nameGlow" ? t("Name glow") : t("Stat glow")}>
              <span className="flex items-center gap-2">
                <input
                  type="range"
                  min={0}
                  max={100}
                  step={5}
                  aria-label={key === "nameGlow" ? t("Name glow") : t("Stat glow")}
                  value={look[key]}
                  onChange={(event) => onChange({ ...look, [key]: Number(event.target.value) })}
                />
                <span className="w-10 text-right text-sm tabular-nums">{look[key] === 0 ? t("Off") : formatNumber(look[key])}</span>
              </span>
            </Row>
          ))}
          <div className="space-y-2">
            <div className="text-sm font-medium">{t("Text colors")}</div>
            {TEXT_COLOR_KEYS.map(({ key, title }) => (
              <div key={key} className="space-y-1" data-testid={`text-color-${key}`}>
                <div className="flex items-center justify-between gap-2 text-sm">
                  <span>
                    {t(title)} {look[key] === undefined && <span className="text-text-muted">· {t("Usual")}</span>}
                  </span>
                  <LinkButton onClick={() => onChange(withoutKey(look, key))} disabled={look[key] === undefined}>
                    {t("Usual")}
                  </LinkButton>
                </div>
                <ColorSwatches
                  label={t(title)}
                  value={look[key]?.toLowerCase() ?? null}
                  {...colorProps("text", LINE_PRESETS)}
                  onChange={(color) => onChange(color ? { ...look, [key]: color } : withoutKey(look, key))}
                />
              </div>
            ))}
          </div>
        </div>
      </Collapsible>
      <Collapsible title={t("Stats")} summary={shownCountText(edited.visibleStats, edited.customStats)} defaultOpen>
        <div className="space-y-3 px-4 pb-4">
          <div className="flex flex-wrap items-center gap-2">
            <SegmentedControl<ForTables>
              label={t("Tables")}
              size="sm"
              value={state.forTables}
              options={[
                { value: "all", label: t("All") },
                { value: "headsUp", label: `HU${look.statsByTable.headsUp ? " •" : ""}` },
                { value: "short", label: `3–4${look.statsByTable.short ? " •" : ""}` },
                { value: "sixMax", label: `${t("6-max")}${look.statsByTable.sixMax ? " •" : ""}` },
                { value: "fullRing", label: `${t("Full ring")}${look.statsByTable.fullRing ? " •" : ""}` },
              ]}
              onChange={setTables}
            />
            <Button variant="ghost" size="sm" disabled={isDefaultStats} onClick={() => onChange(withStats(look, state.forTables, { visibleStats: [...DEFAULT_VISIBLE_STATS], customStats: [null, null, null] }))}>
              {t("Back to the default stats")}
            </Button>
            {state.forTables !== "all" && look.statsByTable[state.forTables] && (
              <Button variant="ghost" size="sm" onClick={() => onChange(dropClassStats(look, state.forTables as TableClass))}>
                {t("Back to the stats for all tables")}
              </Button>
            )}
          </div>
          {CATEGORIES.map((category) => {
            const selectable = SELECTABLE_STATS.filter((id) => STATS[id].category === category);
            if (selectable.length === 0) return null;
            const shown = selectable.filter((id) => edited.visibleStats.includes(id)).length;
            return (
              <div key={category}>
                <h4 className="mb-1 text-xs font-semibold text-text-muted uppercase">
                  {categoryTitle(category)} · {t("{{shown}} of {{total}}", { shown, total: selectable.length })}
                </h4>
                <ul className="grid gap-1 sm:grid-cols-2">
                  {selectable.map((id) => (
                    <li key={id} className="flex items-center gap-2 text-sm">
                      <Switch checked={edited.visibleStats.includes(id)} aria-label={statName(STATS[id])} onChange={(on) => onChange(toggleStat(look, state.forTables, id, on))} />
                      <span className="font-semibold">{STATS[id].label}</span>
                      <span className="truncate text-text-muted">{statName(STATS[id])}</span>
                      <IconButton icon="info" size="sm" label={t("What is {{stat}}?", { stat: STATS[id].label })} onClick={() => setExplained(id)} />
                    </li>
                  ))}
                </ul>
              </div>
            );
          })}
          <div>
            <h4 className="mb-1 text-xs font-semibold text-text-muted uppercase">{t("Custom")}</h4>
            <div className="flex flex-wrap gap-2">
              {edited.customStats.map((slot, index) =>
                slot === null ? (
                  <Button key={index} variant="secondary" size="sm" onClick={() => setSlotPicker(index)}>
                    {t("Add")}
                  </Button>
                ) : (
                  <span key={index} className="inline-flex items-center gap-1 rounded-lg border border-border px-2 py-1 text-sm">
                    <button type="button" onClick={() => setSlotPicker(index)} className="font-semibold">
                      {STATS[slot].label}
                    </button>
                    <IconButton icon="x" size="sm" label={t("Remove {{label}}", { label: STATS[slot].label })} onClick={() => onChange(setSlot(look, state.forTables, index, null))} />
                  </span>
                ),
              )}
            </div>
          </div>
        </div>
      </Collapsible>
      <Collapsible
        title={t("Color thresholds")}
        summary={thresholdSizes.length === 0 ? t("Usual") : t("Your own at {{sizes}}", { sizes: thresholdSizes.join(", ") })}
      >
        <div className="space-y-3 px-4 pb-4">
          <Row title={t("Table size")}>
            <Select
              label={t("Table size")}
              size="sm"
              value={String(state.bandsSize)}
              options={TABLE_SIZES.map((size) => ({ value: String(size), label: formatNumber(size) }))}
              onChange={(value) => setBandsSize(Number(value))}
            />
          </Row>
          {notice && (
            <p className="flex flex-wrap items-center gap-2 rounded-lg bg-accent/10 px-3 py-2 text-sm" role="status">
              {t("The stats above now change for {{tables}} only.", { tables: tableClassPlural(notice) })}
              <LinkButton onClick={() => setTables("all")}>{t("Back to all tables")}</LinkButton>
            </p>
          )}
          <ThresholdEditor look={look} onChange={onChange} size={state.bandsSize} />
        </div>
      </Collapsible>
      <Row title={t("Moving panels")}>
        <Select<DragKey>
          label={t("Moving panels")}
          size="sm"
          value={look.dragKey}
          options={(["none", "control", "alt", "shift", ...(isMac ? (["meta"] as const) : [])] as DragKey[]).map((key) => ({
            value: key,
            label: key === "none" ? t("Mouse only") : key === "control" ? `${t("{{key}} + drag", { key: dragKeyName(key) })} · ${t("The usual")}` : t("{{key}} + drag", { key: dragKeyName(key) }),
          }))}
          onChange={(dragKey) => onChange({ ...look, dragKey })}
        />
      </Row>
      <Collapsible title={t("Player pop-up")} onOpenChange={popupPreview?.sectionOpen}>
        <div className="space-y-3 px-4 pb-4">
          <Row title={t("Pop-up")}>
            <Select
              label={t("Pop-up")}
              size="sm"
              value={look.popupTemplate}
              options={[
                { value: "dense", label: t("Dense") },
                { value: "noteOnTop", label: t("Note on top") },
                { value: "classic", label: t("Classic window") },
              ]}
              onChange={(popupTemplate) => onChange({ ...look, popupTemplate })}
            />
          </Row>
          {look.popupTemplate !== "classic" && (
            <Row title={t("Pop-up look")}>
              <SegmentedControl
                label={t("Pop-up look")}
                size="sm"
                value={look.popupLook}
                options={[
                  { value: "dark", label: t("Dark") },
                  { value: "light", label: t("Light") },
                ]}
                onChange={(popupLook) => onChange({ ...look, popupLook })}
              />
            </Row>
          )}
          {popupPreview && (
            <Row title={t("Show it in the previews")}>
              <Switch checked={popupPreview.on} aria-label={t("Show it in the previews")} onChange={popupPreview.set} />
            </Row>
          )}
        </div>
      </Collapsible>

      <Dialog open={presetsOpen} title={t("Choose a preset")} onDismiss={() => setPresetsOpen(false)} closeButton dismissOnOutsideClick>
        <p className="mb-3 text-sm text-text-muted">{t("Pick a starting point. You can still change every setting afterwards.")}</p>
        <div className="grid gap-4 sm:grid-cols-2">
          {[false, true].map((oneLine) => (
            <ul key={String(oneLine)} className="space-y-1">
              <li className="text-xs font-semibold text-text-muted uppercase">{oneLine ? t("One line") : t("Panels")}</li>
              {PRESETS.filter((entry) => entry.id !== "seatTarsk" && ONE_LINE_FORMATS.includes(entry.format) === oneLine).map((entry) => (
                <li key={entry.id}>
                  <button
                    type="button"
                    className={cx("flex w-full items-center justify-between rounded-lg border px-3 py-2 text-left text-sm", preset?.id === entry.id ? "border-accent" : "border-border hover:bg-contrast/5")}
                    onClick={() => {
                      onChange(applyPreset(look, entry));
                      setPresetsOpen(false);
                    }}
                  >
                    <span className="flex items-center gap-2">
                      <span className="size-4 rounded border border-border" style={{ background: entry.backgroundColor }} />
                      {t(entry.name)}
                    </span>
                    {preset?.id === entry.id && <span className="text-xs text-accent">{t("Active")}</span>}
                  </button>
                </li>
              ))}
            </ul>
          ))}
        </div>
      </Dialog>

      <SlotPicker
        slot={slotPicker}
        look={look}
        shown={shownStats(edited.visibleStats, edited.customStats)}
        current={slotPicker === null ? null : edited.customStats[slotPicker]}
        onPick={(id) => {
          if (slotPicker !== null) onChange(setSlot(look, state.forTables, slotPicker, id));
          setSlotPicker(null);
        }}
        onExplain={setExplained}
        onClose={() => setSlotPicker(null)}
      />
      <StatExplanation id={explained} seats={state.bandsSize} thresholds={look} onClose={() => setExplained(null)} />
    </div>
  );
}

function withoutKey<K extends keyof HudLook>(look: HudLook, key: K): HudLook {
  const next = { ...look };
  delete next[key];
  return next;
}

function Row({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="flex flex-wrap items-center justify-between gap-2">
      <span className="text-sm font-medium">{title}</span>
      {children}
    </div>
  );
}

function Block({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div className="space-y-2">
      <div className="text-sm font-medium">{title}</div>
      {children}
    </div>
  );
}

function SlotPicker({
  slot,
  look: _look,
  shown,
  current,
  onPick,
  onExplain,
  onClose,
}: {
  slot: number | null;
  look: HudLook;
  shown: readonly StatId[];
  current: StatId | null;
  onPick: (id: StatId | null) => void;
  onExplain: (id: StatId) => void;
  onClose: () => void;
}) {
  const [query, setQuery] = useState("");
  const lower = query.trim().toLowerCase();
  const matches = useMemo(
    () => CATALOGUE.filter((stat) => lower === "" || [stat.label, statName(stat), statDescription(stat)].some((text) => text.toLowerCase().includes(lower))),
    [lower],
  );
  return (
    <Dialog open={slot !== null} title={t("Custom {{n}}: choose a stat", { n: (slot ?? 0) + 1 })} onDismiss={onClose} closeButton dismissOnOutsideClick size="md">
      <p className="mb-2 text-sm text-text-muted">{t("Shown in your HUD after the stats turned on above.")}</p>
      <TextInput aria-label={t("Search the stats")} placeholder={t("Search, e.g. turn or button")} value={query} onChange={(event) => setQuery(event.target.value)} leadingIcon="search" />
      {current !== null && (
        <Button variant="ghost" size="sm" className="mt-2" onClick={() => onPick(null)}>
          {t("Leave this place empty")}
        </Button>
      )}
      <div className="mt-2 max-h-[50vh] space-y-2 overflow-y-auto">
        {matches.length === 0 && <p className="text-sm text-text-muted">{t("No stat matches “{{query}}”.", { query })}</p>}
        {CATEGORIES.map((category) => {
          const list = matches.filter((stat) => stat.category === category);
          if (list.length === 0) return null;
          return (
            <div key={category}>
              <h4 className="mb-1 text-xs font-semibold text-text-muted uppercase">{categoryTitle(category)}</h4>
              <ul>
                {list.map((stat) => {
                  const taken = shown.includes(stat.id);
                  return (
                    <li key={stat.id} className="flex items-center gap-2">
                      <button
                        type="button"
                        disabled={taken}
                        title={taken ? t("Already in your HUD") : undefined}
                        className="flex flex-1 items-center gap-2 rounded px-2 py-1 text-left text-sm enabled:hover:bg-contrast/5 disabled:opacity-50"
                        onClick={() => onPick(stat.id)}
                      >
                        <span className="w-16 font-semibold">{stat.label}</span>
                        <span className="truncate">{statName(stat)}</span>
                      </button>
                      <IconButton icon="info" size="sm" label={t("What is {{stat}}?", { stat: stat.label })} onClick={() => onExplain(stat.id)} />
                    </li>
                  );
                })}
              </ul>
            </div>
          );
        })}
      </div>
    </Dialog>
  );
}

const SAMPLE_KINDS: readonly SampleKind[] = ["nit", "regular", "fish", "aggro"];
const SAMPLE_LABELS: Record<SampleKind, string> = {
  nit: translatable("Nit"),
  regular: translatable("Regular"),
  fish: translatable("Fish"),
  aggro: translatable("Aggro"),
};

/** Two thresholds per statistic and table size, set against a sample player. */
function ThresholdEditor({ look, onChange, size }: { look: HudLook; onChange: (look: HudLook) => void; size: number }) {
  const [kind, setKind] = useState<SampleKind>("fish");
  const shownIds = shownStats(look.visibleStats, look.customStats);
  const [chosen, setChosen] = useState<StatId>(shownIds[0] ?? "vpip");
  const stat = STATS[chosen];
  const bands = statBands(chosen, look, size);
  const [low, setLow] = useState(String(bands[0]));
  const [high, setHigh] = useState(String(bands[1]));
  const [editing, setEditing] = useState(false);
  const key = `${chosen} ${size} ${bands[0]} ${bands[1]}`;
  const [shownKey, setShownKey] = useState(key);
  if (key !== shownKey && !editing) {
    setShownKey(key);
    setLow(String(bands[0]));
    setHigh(String(bands[1]));
  }
  const player = playerViewOf(SAMPLE_NAMES[kind], thresholdSample(kind, size));
  const allBands = bandsForTableSize(look, size);
  const unit = stat.format === "percent" ? "%" : "";
  const lowNumber = Number(low.replace(",", "."));
  const highNumber = Number(high.replace(",", "."));
  const valid = low.trim() !== "" && high.trim() !== "" && Number.isFinite(lowNumber) && Number.isFinite(highNumber) && lowNumber >= 0 && lowNumber < highNumber && highNumber <= (stat.format === "percent" ? 100 : 20);
  const [lowWords, highWords] = bandWords(stat);
  const builtIn = builtInBands(chosen, size);
  const apply = () => {
    setEditing(false);
    const outcome = applyThresholds(look, chosen, size, lowNumber, highNumber);
    if (outcome.kind === "stored") onChange(outcome.look);
  };
  return (
    <div className="space-y-3" data-testid="threshold-editor">
      <p className="text-sm text-text-muted">
        {t("Where a stat turns from one color to the plain text color, and from that to the other. Click a stat on the HUD to set its two numbers, as PokerStars allows.")}
      </p>
      <SegmentedControl label={t("Sample player")} size="sm" value={kind} options={SAMPLE_KINDS.map((value) => ({ value, label: t(SAMPLE_LABELS[value]) }))} onChange={setKind} />
      <div aria-label={t("The HUD: pick a stat")} role="group" className="flex flex-wrap gap-1 rounded-lg bg-black/80 p-2 text-sm text-white">
        <span className="mr-2 font-semibold">{player.name}</span>
        {shownIds.map((id) => (
          <button
            key={id}
            type="button"
            aria-pressed={id === chosen}
            className={cx("rounded px-1.5", id === chosen ? "ring-2 ring-accent" : "hover:bg-white/10")}
            onClick={() => {
              setChosen(id);
              setEditing(false);
            }}
          >
            <span className="opacity-70">{STATS[id].label} </span>
            <span style={{ color: toneColor(look, statTone(STATS[id], player.stats[id], allBands[id] ?? STATS[id].bands)) }}>{statShown(STATS[id], player.stats[id], "percent")}</span>
          </button>
        ))}
      </div>
      <div className="flex flex-wrap items-center gap-2 text-sm">
        <input
          className="h-8 w-20 rounded-lg border border-border bg-surface px-2 text-sm tabular-nums"
          inputMode="decimal"
          aria-label={t("{{stat}}: lower threshold", { stat: stat.label })}
          value={low}
          onChange={(event) => {
            setEditing(true);
            setLow(event.target.value);
          }}
          onBlur={apply}
          onKeyDown={(event) => event.key === "Enter" && apply()}
        />
        <span>–</span>
        <input
          className="h-8 w-20 rounded-lg border border-border bg-surface px-2 text-sm tabular-nums"
          inputMode="decimal"
          aria-label={t("{{stat}}: upper threshold", { stat: stat.label })}
          value={high}
          onChange={(event) => {
            setEditing(true);
            setHigh(event.target.value);
          }}
          onBlur={apply}
          onKeyDown={(event) => event.key === "Enter" && apply()}
        />
        <span className="flex h-3 w-40 overflow-hidden rounded-full" aria-hidden>
          <span className="flex-1" style={{ background: toneColor(look, stat.higherIs === "hot" ? "cold" : "hot") }} />
          <span className="flex-1 bg-contrast/30" />
          <span className="flex-1" style={{ background: toneColor(look, stat.higherIs === "hot" ? "hot" : "cold") }} />
        </span>
      </div>
      <p className="text-sm" role="status">
        {valid
          ? t("Under {{low}}{{unit}}: {{lowWords}}. Over {{high}}{{unit}}: {{highWords}}. In between, plain.", { low: lowNumber, high: highNumber, unit, lowWords, highWords })
          : t("Two numbers from 0 to {{top}}, the first lower.", { top: stat.format === "percent" ? 100 : 20 })}
      </p>
      <div className="flex flex-wrap gap-2">
        <Button variant="secondary" size="sm" disabled={bands[0] === builtIn[0] && bands[1] === builtIn[1]} onClick={() => onChange(resetThresholds(look, size, chosen))}>
          {t("Back to standard: {{low}}–{{high}}{{unit}}", { low: builtIn[0], high: builtIn[1], unit })}
        </Button>
        <Button variant="ghost" size="sm" disabled={!look.statBandsBySize[String(size)]} onClick={() => onChange(resetThresholds(look, size, null))}>
          {t("Every stat back to standard")}
        </Button>
      </div>
    </div>
  );
}

function toneColor(look: HudLook, tone: "cold" | "neutral" | "hot"): string | undefined {
  return tone === "neutral" ? undefined : tone === "cold" ? look.coldColor : look.hotColor;
}
