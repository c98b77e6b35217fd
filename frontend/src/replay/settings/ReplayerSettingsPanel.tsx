// The replayer's settings drawer: the table's look, the cards, what shows
// around the table and how the hand plays. Every section starts open and, when
// closed, sums itself up in one line after its title. Every change replaces
// one key (two for a table style with a shape of its own) at once.
import { memo, type ReactNode } from "react";
import { t } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Collapsible } from "../../ui/Collapsible";
import { SegmentedControl } from "../../ui/SegmentedControl";
import { Switch } from "../../ui/Switch";
import { cx } from "../../ui/classes";
import { FOCUS } from "../../ui/focus";
import { PlayingCard } from "../cards/PlayingCard";
import { DECKS } from "../cards/decks";
import { CARDS_MODE_DESCRIPTIONS, CARDS_MODE_LABELS, CARDS_MODES } from "../model/cardView";
import { SPEED_LABELS, SPEEDS } from "../model/steps";
import { TableLookThumb } from "../looks/TableLookThumb";
import { FELTS, GROUP_INFO, LINE_STYLES, STYLE_INFO, TABLE_GROUPS, feltOf, groupOf, isLineStyle, lineSwatch, type TableGroup, type TableStyle } from "../looks/tableLooks";
import { PicturePicker } from "./PicturePicker";
import {
  AMOUNTS_LABELS,
  DEFAULT_REPLAYER_SETTINGS,
  HOLE_CARDS_LABELS,
  SHAPE_LABELS,
  TIMELINE_DESCRIPTIONS,
  TIMELINE_LABELS,
  isDefault,
  type ReplayerSettings,
  type TimelineKind,
} from "./replayerSettings";

export interface ReplayerSettingsPanelProps {
  settings: ReplayerSettings;
  onChange: (settings: ReplayerSettings) => void;
}

const SHOW_CARDS = ["As", "Kh", "Qd", "Jc"];

function Field({ label, aside, hint, children }: { label: string; aside?: string; hint?: string; children: ReactNode }) {
  return (
    <div className="flex flex-col gap-1.5">
      <div className="flex items-baseline justify-between gap-2 text-xs">
        <span className="font-semibold text-text-muted">{label}</span>
        {aside !== undefined && <span className="truncate text-text-muted">{aside}</span>}
      </div>
      {children}
      {hint !== undefined && <p className="text-xs text-text-muted">{hint}</p>}
    </div>
  );
}

function Swatches<V extends string>({ label, value, choices, onChange }: { label: string; value: V; choices: { value: V; label: string; color: string }[]; onChange: (value: V) => void }) {
  return (
    <div role="radiogroup" aria-label={label} className="flex flex-wrap gap-2">
      {choices.map((choice) => (
        <button
          key={choice.value}
          type="button"
          role="radio"
          aria-checked={choice.value === value}
          aria-label={choice.label}
          title={choice.label}
          onClick={() => onChange(choice.value)}
          className={cx("size-7 rounded-full ring-1 ring-black/15", FOCUS, choice.value === value && "ring-2 ring-accent ring-offset-2 ring-offset-surface")}
          style={{ background: choice.color }}
        />
      ))}
    </div>
  );
}

function RadioList<V extends string>({ label, value, choices, onChange }: { label: string; value: V; choices: { value: V; label: string }[]; onChange: (value: V) => void }) {
  return (
    <div role="radiogroup" aria-label={label} className="flex flex-col gap-1">
      {choices.map((choice) => (
        <label key={choice.value} className={cx("flex cursor-pointer items-center gap-2 rounded-md px-2 py-1.5 text-sm hover:bg-contrast/5", choice.value === value && "bg-accent/10")}>
          <input type="radio" className="accent-accent" checked={choice.value === value} onChange={() => onChange(choice.value)} />
          {choice.label}
        </label>
      ))}
    </div>
  );
}

function SwitchRow({ label, description, checked, onChange }: { label: string; description: string; checked: boolean; onChange: (on: boolean) => void }) {
  return (
    <label className="flex cursor-pointer items-start justify-between gap-3">
      <span className="flex flex-col gap-0.5">
        <span className="text-sm">{label}</span>
        <span className="text-xs text-text-muted">{description}</span>
      </span>
      <Switch checked={checked} onChange={onChange} aria-label={label} className="mt-0.5" />
    </label>
  );
}

function DeckCards({ deck, width }: { deck: (typeof DECKS)[number]["id"]; width: number }) {
  return (
    <span className="flex gap-0.5">
      {SHOW_CARDS.map((card) => (
        <PlayingCard key={card} card={card} width={width} deck={deck} />
      ))}
    </span>
  );
}

/** The group's style when chosen: a line style keeps the colour already chosen, else takes emerald. */
function styleOfGroup(group: TableGroup, current: TableStyle): TableStyle {
  if (group !== "lines") return group;
  return isLineStyle(current) ? current : "emerald";
}

/** The drawer's contents. */
/** The drawer's settings; drawn again only when the settings change, not at every step. */
export const ReplayerSettingsPanel = memo(function ReplayerSettingsPanel({ settings, onChange }: ReplayerSettingsPanelProps) {
  const set = (change: Partial<ReplayerSettings>) => onChange({ ...settings, ...change });
  const setStyle = (table: TableStyle) => {
    const own = STYLE_INFO[table].shape;
    set(own === null ? { table } : { table, shape: own });
  };
  const group = groupOf(settings.table);
  const deck = DECKS.find((entry) => entry.id === settings.deck) ?? DECKS[0];
  const deckName = deck.translated ? t(deck.name) : deck.name;
  const tableSummary = isLineStyle(settings.table)
    ? `${t(GROUP_INFO.lines.label)} · ${t(STYLE_INFO[settings.table].label)}`
    : `${t(STYLE_INFO[settings.table].label)} · ${t(SHAPE_LABELS[settings.shape])}`;
  const around = settings.showHud && settings.showActionLog ? t("HUDs and history") : settings.showHud ? t("HUDs only") : settings.showActionLog ? t("History only") : t("Nothing");
  const playing = [t(TIMELINE_LABELS[settings.timeline]), SPEED_LABELS[settings.speed], ...(settings.autoplay ? [t("plays at once")] : [])].join(" · ");

  return (
    <div className="flex flex-col gap-3 p-3" data-settings-drawer>
      <Button variant="secondary" size="sm" disabled={isDefault(settings)} onClick={() => onChange({ ...DEFAULT_REPLAYER_SETTINGS })}>
        {t("Back to the defaults")}
      </Button>

      <Collapsible title={t("Table")} summary={tableSummary} defaultOpen>
        <div className="flex flex-col gap-4">
          <Field label={t("Table")}>
            <PicturePicker
              label={t("Table")}
              value={group}
              choices={TABLE_GROUPS.map((value) => {
                const style = styleOfGroup(value, settings.table);
                return {
                  value,
                  label: t(GROUP_INFO[value].label),
                  title: t(GROUP_INFO[value].description),
                  small: <TableLookThumb look={style} felt={settings.felt} shape={STYLE_INFO[style].shape ?? settings.shape} width={36} height={22} />,
                  large: <TableLookThumb look={style} felt={settings.felt} shape={STYLE_INFO[style].shape ?? settings.shape} width={112} height={60} />,
                };
              })}
              onChange={(value) => setStyle(styleOfGroup(value, settings.table))}
            />
          </Field>
          {STYLE_INFO[settings.table].takesFelt && (
            <Field label={t("Felt")} aside={t(feltOf(settings.felt).label)}>
              <Swatches
                label={t("Felt")}
                value={settings.felt}
                choices={FELTS.map((felt) => ({ value: felt.id, label: t(felt.label), color: felt.lightFelt }))}
                onChange={(felt) => set({ felt })}
              />
            </Field>
          )}
          {isLineStyle(settings.table) && (
            <Field label={t("Color")} aside={t(STYLE_INFO[settings.table].label)}>
              <Swatches
                label={t("Color")}
                value={settings.table}
                choices={LINE_STYLES.map((style) => ({ value: style, label: t(STYLE_INFO[style].label), color: lineSwatch(style) }))}
                onChange={(style) => setStyle(style)}
              />
            </Field>
          )}
          <Field label={t("Shape")}>
            <SegmentedControl
              label={t("Shape")}
              size="sm"
              value={settings.shape}
              options={(["ellipse", "stadium"] as const).map((value) => ({ value, label: t(SHAPE_LABELS[value]) }))}
              onChange={(shape) => set({ shape })}
            />
          </Field>
        </div>
      </Collapsible>

      <Collapsible title={t("Cards")} summary={`${deckName} · ${t(AMOUNTS_LABELS[settings.amounts])} · ${t(CARDS_MODE_LABELS[settings.cards])}`} defaultOpen>
        <div className="flex flex-col gap-4">
          <Field label={t("Card deck")}>
            <PicturePicker
              label={t("Card deck")}
              value={settings.deck}
              choices={DECKS.map((entry) => ({
                value: entry.id,
                label: entry.translated ? t(entry.name) : entry.name,
                title: t(entry.description),
                small: <DeckCards deck={entry.id} width={14} />,
                large: <DeckCards deck={entry.id} width={24} />,
              }))}
              onChange={(value) => set({ deck: value })}
            />
          </Field>
          <Field
            label={t("Players' cards")}
            hint={settings.holeCards === "flat" ? t("Side by side behind the name, only their tops showing.") : t("Tilted apart behind the name, only their corners showing.")}
          >
            <SegmentedControl
              label={t("Players' cards")}
              size="sm"
              value={settings.holeCards}
              options={(["tilted", "flat"] as const).map((value) => ({ value, label: t(HOLE_CARDS_LABELS[value]) }))}
              onChange={(holeCards) => set({ holeCards })}
            />
          </Field>
          <Field label={t("Whose cards show")} hint={t(CARDS_MODE_DESCRIPTIONS[settings.cards])}>
            <RadioList label={t("Whose cards show")} value={settings.cards} choices={CARDS_MODES.map((value) => ({ value, label: t(CARDS_MODE_LABELS[value]) }))} onChange={(cards) => set({ cards })} />
          </Field>
          <Field label={t("Stacks, bets and pots in")} hint={t("Big blinds show how deep everyone is, whatever the stakes.")}>
            <SegmentedControl
              label={t("Stacks, bets and pots in")}
              size="sm"
              value={settings.amounts}
              options={(["chips", "bigBlinds"] as const).map((value) => ({ value, label: t(AMOUNTS_LABELS[value]) }))}
              onChange={(amounts) => set({ amounts })}
            />
          </Field>
        </div>
      </Collapsible>

      <Collapsible title={t("Around the table")} summary={around} defaultOpen>
        <div className="flex flex-col gap-4">
          <SwitchRow
            label={t("HUD at each seat")}
            description={t("Every player's stats, as your HUD shows them over a real table.")}
            checked={settings.showHud}
            onChange={(showHud) => set({ showHud })}
          />
          <SwitchRow
            label={t("Action history")}
            description={t("The panel to the right of the table: every action of the hand, to jump to any of them.")}
            checked={settings.showActionLog}
            onChange={(showActionLog) => set({ showActionLog })}
          />
        </div>
      </Collapsible>

      <Collapsible title={t("Playing")} summary={playing} defaultOpen>
        <div className="flex flex-col gap-4">
          <Field label={t("Timeline")} hint={t(TIMELINE_DESCRIPTIONS[settings.timeline])}>
            <RadioList
              label={t("Timeline")}
              value={settings.timeline}
              choices={(["waveform", "scrubber", "simple"] as TimelineKind[]).map((value) => ({ value, label: t(TIMELINE_LABELS[value]) }))}
              onChange={(timeline) => set({ timeline })}
            />
          </Field>
          <Field label={t("Speed a hand starts at")}>
            <SegmentedControl label={t("Speed a hand starts at")} size="sm" value={settings.speed} options={SPEEDS.map((value) => ({ value, label: SPEED_LABELS[value] }))} onChange={(speed) => set({ speed })} />
          </Field>
          <SwitchRow
            label={t("Play as soon as a hand opens")}
            description={t("Otherwise a hand waits at the deal until you press play.")}
            checked={settings.autoplay}
            onChange={(autoplay) => set({ autoplay })}
          />
        </div>
      </Collapsible>
    </div>
  );
});
