// Time zone: automatic (the computer's zone) or any zone the platform knows,
// each under its place and its offset from UTC, sorted by label. Choosing one
// shows every date in it at once and saves it.
import { useMemo } from "react";
import { t } from "../../frame/i18n/strings";
import { memoStore } from "../../frame/stores/stores";
import { allZones, zoneLabel } from "../../frame/time/dates";
import { chooseZone, useTimeZone } from "../../frame/time/timeZone";
import { Select } from "../../ui/Select";
import { SettingRow } from "../../ui/SettingRow";

const AUTOMATIC = "";

/** Offsets change only on the quarter hour, so the list is made again at most that often. */
const LIST_LIFE_MS = 900_000;
const zoneList = memoStore.part("time zone list", () => ({
  kept: null as { slot: number; options: { value: string; label: string }[] } | null,
}));

/** Every zone with its label, sorted by label in the platform's default order. */
function zoneOptions(now: number = Date.now()): { value: string; label: string }[] {
  const slot = Math.floor(now / LIST_LIFE_MS);
  if (zoneList.kept === null || zoneList.kept.slot !== slot) {
    const options = allZones()
      .map((zone) => ({ value: zone, label: zoneLabel(zone, now) }))
      .sort((a, b) => a.label.localeCompare(b.label));
    zoneList.kept = { slot, options };
  }
  return zoneList.kept.options;
}

/** The time-zone row. */
export function TimeZoneRow() {
  const { chosen, system } = useTimeZone();
  const options = useMemo(() => {
    const zones = zoneOptions();
    // The platform lists one name per zone; a chosen alias (Asia/Kolkata where it lists
    // Asia/Calcutta) still needs its own option, or the list would show automatic.
    const alias = chosen !== null && !zones.some((zone) => zone.value === chosen) ? [{ value: chosen, label: zoneLabel(chosen) }] : [];
    return [{ value: AUTOMATIC, label: t("Automatic: {{zone}}", { zone: zoneLabel(system) }) }, ...alias, ...zones];
  }, [system, chosen]);
  return (
    <SettingRow label={t("Time zone")} name="timeZone">
      <Select
        label={t("Time zone")}
        value={chosen ?? AUTOMATIC}
        options={options}
        onChange={(zone) => chooseZone(zone === AUTOMATIC ? null : zone)}
        className="w-96 max-w-full"
      />
    </SettingRow>
  );
}
