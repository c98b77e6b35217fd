// What a row of the players list shows, worked out once per row: the texts
// and tones of its numbers and its avatar. A row scrolls in and out of view
// many times, and each time it is drawn from what was kept here instead of
// formatting its numbers and rating its statistics again in the frame that
// paints it. The look is worked out again when the colour bands, the language
// or the time zone change.
import { formatNumber } from "../../frame/format";
import { currentLocale } from "../../frame/i18n/strings";
import { memoStore } from "../../frame/stores/stores";
import { dateFormatter, siteTimeMoment } from "../../frame/time/dates";
import { zoneInForce } from "../../frame/time/zone";
import type { BandsByStat, StatId, Tone } from "../../hud/catalogue";
import { avatarOf, LIST_STATS, statLook, statText, type PlayerRow } from "./playersLogic";

interface StatLook {
  id: StatId;
  text: string;
  tone: Tone;
  faded: boolean;
}

export interface RowLook {
  hands: string;
  stats: readonly StatLook[];
  /** The day of the last sighting, or "–". */
  seen: string;
  avatar: { color: number; text: string };
}

interface Kept {
  bands: BandsByStat;
  locale: string;
  zone: string;
  look: RowLook;
}

const looks = memoStore.part("players rows' looks", () => ({ kept: new WeakMap<PlayerRow, Kept>() }));

// The days of sightings already written, as working out a site's time costs
// two time-zone look-ups; the key holds the user's language and zone.
const sightingDays = memoStore.cache<string, string>("sighting days", 20_000);

function dayOfSighting(lastSeen: PlayerRow["lastSeen"], locale: string, zone: string): string {
  if (lastSeen === null) return "–";
  const key = `${locale} ${zone} ${lastSeen.zone} ${lastSeen.local}`;
  return sightingDays.get(key, () => dateFormatter({ month: "short", day: "numeric" }).format(siteTimeMoment(lastSeen)));
}

/** The look of a row against the colour bands in force. */
export function rowLook(row: PlayerRow, bands: BandsByStat): RowLook {
  const locale = currentLocale();
  const zone = zoneInForce();
  const known = looks.kept.get(row);
  if (known !== undefined && known.bands === bands && known.locale === locale && known.zone === zone) return known.look;
  const look: RowLook = {
    hands: formatNumber(row.counters.hands),
    stats: LIST_STATS.map((id) => {
      const { tone, faded } = statLook(row.counters, id, null, null, bands[id]);
      return { id, text: statText(row.counters, id), tone, faded };
    }),
    seen: dayOfSighting(row.lastSeen, locale, zone),
    avatar: avatarOf(row.name),
  };
  looks.kept.set(row, { bands, locale, zone, look });
  return look;
}
