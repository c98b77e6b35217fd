// "Table layout": the user places the HUD panels of one site and table size on
// a made-up table and saves them, with the seat the user wants to appear in,
// for every table of that size.
import { useLayoutEffect, useMemo, useRef, useState } from "react";
import { callCommand } from "../../frame/commands";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber } from "../../frame/format";
import { t, translatable } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { logError } from "../../frame/log";
import { settingsFromAnswer, type OverlaySettings, type SiteId } from "../../frame/settings";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { PageColumn } from "../../ui/PageColumn";
import { Select } from "../../ui/Select";
import { useElementSize } from "../../ui/useElementSize";
import { bandsForTableSize, playerViewOf, shownStats, TABLE_SIZES, type PlayerCounters } from "../../hud/catalogue";
import { isFraction, panelPlaces, panelRect, panelScale, placeOf, plateSize, screenSeatOf, seatModel, tableRect, type Fraction, type Rect, type Size } from "../../hud/geometry";
import { HudPanel } from "../../hud/HudPanel";
import { DEFAULT_PANEL_SIZES, lookForTable } from "../../hud/look";
import { dragKeyName } from "../../hud/dragKeyName";
import { useHudLook } from "../../hud/lookStore";
import { useWidthStops } from "../../hud/WidthRuler";
import { panelLayout } from "../../hud/widths";
import type { SiteCheck } from "../../frame/frameShapes";

const SAVED_MS = 4000;

// Name, hands, VPIP and PFR of the made-up players, seat 1 first.
const PLAYERS: readonly [string, number, number, number][] = [
  ["river_rat_88", 2140, 23, 19],
  ["FoldMachine", 860, 11, 9],
  ["luckyduck", 312, 47, 8],
  ["Hero", 5120, 24, 20],
  ["xX_aggro_Xx", 1475, 31, 26],
  ["guest4471", 0, 0, 0],
  ["ALLIN_ANDY", 95, 58, 41],
  ["quietstorm", 12, 25, 17],
  ["Marguerite_the_Magnificent", 640, 19, 15],
  ["dd", 41, 36, 12],
];

function countersOf(hands: number, vpip: number, pfr: number): PlayerCounters | null {
  if (hands === 0) return null;
  return { hands, vpip: { count: Math.round((hands * vpip) / 100), total: hands }, pfr: { count: Math.round((hands * pfr) / 100), total: hands } };
}

type Places = Record<string, Fraction>;

function storedPlaces(overlay: OverlaySettings, site: SiteId, size: number): Places {
  const bySize = (overlay.positions as Record<string, Record<string, Record<string, unknown>>>)[site]?.[String(size)] ?? {};
  const places: Places = {};
  for (const [seat, place] of Object.entries(bySize)) if (isFraction(place)) places[seat] = place;
  return places;
}

function storedSeat(overlay: OverlaySettings, site: SiteId, size: number): number | null {
  const seat = (overlay.heroSeats as Record<string, Record<string, unknown>>)[site]?.[String(size)];
  return typeof seat === "number" ? seat : null;
}

/** The drawing styles of the made-up table. */
const TABLE_STYLES = ["felt", "outline"] as const;
export type TableStyle = (typeof TABLE_STYLES)[number];
const TABLE_STYLE_NAMES: Record<TableStyle, string> = { felt: translatable("Felt"), outline: translatable("Outline") };

/** The sites offered: those that can have a HUD and were found on this computer, PokerStars when none was. */
export function layoutSites(checks: readonly SiteCheck[]): SiteId[] {
  const found = HUD_SITES.filter((site) => checks.some((check) => check.site === site && (check.status === "ok" || check.handHistory === "ok")));
  return found.length > 0 ? found : ["pokerstars"];
}

const HUD_SITES: readonly SiteId[] = ["pokerstars", "winamax"];

const same = (a: Places, b: Places) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

/** The Table layout page. */
export function TableLayoutPage() {
  const frame = useFrame();
  const [look] = useHudLook();
  const [overlay, setOverlay] = useState<OverlaySettings>(frame.overlay);
  const sites = layoutSites(frame.siteChecks ?? []);
  const [chosenSite, setSite] = useState<SiteId>(sites[0]);
  // A site no longer found gives way to the first one that is.
  const site = sites.includes(chosenSite) ? chosenSite : sites[0];
  const [style, setStyle] = useState<TableStyle>("felt");
  const [size, setSize] = useState(6);
  const [copies, setCopies] = useState<Record<string, { places: Places; seat: number | null }>>({});
  const [status, setStatus] = useState<"idle" | "saving" | "saved" | "failed">("idle");
  const [confirmReset, setConfirmReset] = useState(false);
  const key = `${site} ${size}`;
  const stored = { places: storedPlaces(overlay, site, size), seat: storedSeat(overlay, site, size) };
  const copy = copies[key] ?? stored;
  const changed = !same(copy.places, stored.places) || copy.seat !== stored.seat;
  const sizeText = size === 2 ? t("Heads-up") : t("{{size}}-max", { size });

  const setCopy = (next: { places: Places; seat: number | null }) => setCopies((all) => ({ ...all, [key]: next }));

  const save = async (places: Places, seat: number | null) => {
    setStatus("saving");
    try {
      let answer = await callCommand("place_panels", { site, tableSize: size, positions: places });
      if (seat !== stored.seat) answer = await callCommand("set_hero_seat", { site, tableSize: size, seat });
      setOverlay(settingsFromAnswer(answer).overlay);
      setCopies(({ [key]: _gone, ...rest }) => rest);
      setStatus("saved");
      setTimeout(() => setStatus((now) => (now === "saved" ? "idle" : now)), SAVED_MS);
    } catch (error) {
      logError("Could not keep the layout", error);
      setStatus("failed");
    }
  };

  const moved = Object.keys(copy.places).length;
  return (
    <PageColumn className="space-y-4 p-6">
      <header>
        <h1 className="text-xl font-semibold">{t("Table layout")}</h1>
        <p className="text-sm text-text-muted">
          {look.dragKey === "none"
            ? t("Drag a panel with the mouse to where it should sit at every table of this size.")
            : t("Hold {{key}} and drag a panel to where it should sit at every table of this size.", { key: dragKeyName(look.dragKey) })}
        </p>
      </header>
      {site === "pokerstars" && !overlay.pokerstarsTesting && (
        <p className="rounded-lg bg-accent/10 px-3 py-2 text-sm" role="note" data-testid="pokerstars-notice">
          {t("The HUD over PokerStars tables waits for PokerStars’ approval. What you save here is kept for when it shows.")}
        </p>
      )}
      {!overlay.live && (
        <p className="rounded-lg bg-tone-warm/15 px-3 py-2 text-sm" role="status">
          {t("The HUD over your tables is off. What you save here is kept for when you turn it on.")}{" "}
          <button type="button" className="underline" onClick={() => frame.navigate("sites")}>
            {t("Turn it on in Poker sites")}
          </button>
        </p>
      )}
      <div className="flex flex-wrap items-end gap-4">
        <label className="space-y-1 text-sm">
          <span className="block font-medium">{t("Poker site")}</span>
          <Select label={t("Poker site")} value={site} options={sites.map((value) => ({ value, label: value === "pokerstars" ? "PokerStars" : "Winamax" }))} onChange={setSite} />
        </label>
        <label className="space-y-1 text-sm">
          <span className="block font-medium">{t("Table size")}</span>
          <Select label={t("Table size")} value={String(size)} options={TABLE_SIZES.map((value) => ({ value: String(value), label: formatNumber(value) }))} onChange={(value) => setSize(Number(value))} />
        </label>
        <label className="space-y-1 text-sm">
          <span className="block font-medium">{t("Where you sit")}</span>
          <Select
            label={t("Where you sit")}
            value={copy.seat === null ? "" : String(copy.seat)}
            options={[
              { value: "", label: t("Wherever the table puts me") },
              ...Array.from({ length: size }, (_, seat) => ({ value: String(seat), label: t("Always seat {{seat}}", { seat: seat + 1 }) })),
            ]}
            onChange={(value) => setCopy({ ...copy, seat: value === "" ? null : Number(value) })}
          />
        </label>
        <label className="space-y-1 text-sm">
          <span className="block font-medium">{t("Table")}</span>
          <Select label={t("Table")} value={style} options={TABLE_STYLES.map((value) => ({ value, label: t(TABLE_STYLE_NAMES[value]) }))} onChange={setStyle} />
        </label>
      </div>
      <LayoutPreview
        style={style}
        site={site}
        size={size}
        places={copy.places}
        seat={copy.seat}
        look={look}
        onDrop={(seat, place) => setCopy({ ...copy, places: { ...copy.places, [String(seat)]: place } })}
      />
      <div className="flex flex-wrap items-center gap-3">
        <span className="text-sm" role="status">
          {status === "saved"
            ? t("Saved: every {{size}} table opens with it", { size: sizeText })
            : status === "failed"
              ? t("The layout could not be saved. Try again.")
              : `${moved === 0 ? t("Every panel is at its default") : t("{{count}} panels moved", { count: moved })}${changed ? ` · ${t("Not saved yet")}` : ""}`}
        </span>
        <span className="ml-auto flex gap-2">
          <Button variant="ghost" size="sm" disabled={!changed} onClick={() => setCopies(({ [key]: _gone, ...rest }) => rest)}>
            {t("Discard")}
          </Button>
          <Button variant="secondary" size="sm" onClick={() => setConfirmReset(true)}>
            {t("Reset")}
          </Button>
          <Button size="sm" disabled={!changed || status === "saving"} onClick={() => void save(copy.places, copy.seat)}>
            {status === "saving" ? t("Saving…") : t("Save layout")}
          </Button>
        </span>
      </div>
      <Dialog open={confirmReset} title={t("Put every panel back?")} onDismiss={() => setConfirmReset(false)} size="sm">
        <p className="text-sm">{t("Every panel at {{size}} tables goes back to where the table puts it, over your tables too. The places you saved are forgotten.", { size: sizeText })}</p>
        <DialogFooter>
          <Button variant="ghost" onClick={() => setConfirmReset(false)}>
            {t("Cancel")}
          </Button>
          <Button
            variant="danger"
            onClick={() => {
              setConfirmReset(false);
              void save({}, stored.seat);
            }}
          >
            {t("Put them back")}
          </Button>
        </DialogFooter>
      </Dialog>
    </PageColumn>
  );
}

function LayoutPreview({
  style,
  site,
  size,
  places,
  seat,
  look: stored,
  onDrop,
}: {
  style: TableStyle;
  site: SiteId;
  size: number;
  places: Places;
  seat: number | null;
  look: ReturnType<typeof useHudLook>[0];
  onDrop: (seat: number, place: Fraction) => void;
}) {
  const area = useElementSize<HTMLDivElement>();
  const box = area.box;
  const tableLook = site === "winamax" ? "winamax" : "pokerstars";
  const table = tableRect({ width: area.width, height: area.height }, tableLook);
  const look = lookForTable(stored, size);
  const bands = bandsForTableSize(stored, size);
  const [measured, setMeasured] = useState<Record<number, Size>>({});
  const elements = useRef(new Map<number, HTMLDivElement>());
  const [drag, setDrag] = useState<{ seat: number; x: number; y: number; origin: Rect; at: Rect } | null>(null);
  const scale = panelScale(table, "m");
  // Panels take the width the user chose for the format, as over the tables.
  const { stops, ruler } = useWidthStops(look, look.format, bands);
  const layout = panelLayout(look.format, shownStats(look.visibleStats, look.customStats).length, stops, look.widths?.[look.format]) ?? undefined;
  const model = seatModel(size, tableLook);
  const felt = model.felt;
  const plate = plateSize(table);
  const reference = DEFAULT_PANEL_SIZES[look.format];
  const defaults = useMemo(() => panelPlaces(size, reference, places, tableLook), [size, reference, places, tableLook]);
  const hero = 4;
  const seated = PLAYERS.slice(0, size).map(([name, hands, vpip, pfr], index) => ({
    place: screenSeatOf(index + 1, size, hero <= size ? hero : null, seat),
    player: playerViewOf(name, countersOf(hands, vpip, pfr)),
    hero: index + 1 === hero,
  }));

  useLayoutEffect(() => {
    const next: Record<number, Size> = {};
    let changed = false;
    for (const [place, element] of elements.current) {
      next[place] = { width: element.offsetWidth, height: element.offsetHeight };
      if (measured[place]?.width !== next[place].width || measured[place]?.height !== next[place].height) changed = true;
    }
    if (changed) setMeasured(next);
  });

  return (
    <div
      ref={box}
      className={cx("relative aspect-[953/657] w-full overflow-hidden rounded-2xl", style === "felt" ? "bg-sim-room" : "border border-border bg-surface")}
      data-testid="layout-preview"
      data-table-style={style}
    >
      {ruler}
      <div
        className={cx("absolute rounded-[50%]", style === "felt" ? "border-8 border-felt-rail bg-felt" : "border-2 border-dashed border-text-muted/60")}
        style={{ left: table.left + felt.left * table.width, top: table.top + felt.top * table.height, width: felt.width * table.width, height: felt.height * table.height }}
      />
      {seated.map(({ place, player }) => {
        const centre = model.plates[place];
        if (!centre) return null;
        return (
          <div
            key={`plate ${place}`}
            className={cx(
              "absolute flex items-center justify-center rounded-lg px-1 text-xs",
              style === "felt" ? "bg-seat-plate text-seat-plate-text" : "border border-border bg-surface-raised text-text-muted",
            )}
            style={{ left: table.left + centre.x * table.width - plate.width / 2, top: table.top + centre.y * table.height - plate.height / 2, width: plate.width, height: plate.height }}
            data-plate={place}
          >
            <span className="truncate">{player.name}</span>
          </div>
        );
      })}
      {seated.map(({ place, player, hero: isHero }) => {
        const size2 = measured[place] ?? reference;
        const rect = drag?.seat === place ? drag.at : panelRect(defaults[place] ?? { x: 0.5, y: 0.5 }, size2, table, scale);
        return (
          <div
            key={place}
            ref={(element) => {
              if (element) elements.current.set(place, element);
              else elements.current.delete(place);
            }}
            className="absolute origin-top-left cursor-grab"
            style={{ left: table.left + rect.left, top: table.top + rect.top, transform: `scale(${scale})` }}
            onPointerDown={(event) => {
              event.currentTarget.setPointerCapture?.(event.pointerId);
              setDrag({ seat: place, x: event.clientX, y: event.clientY, origin: rect, at: rect });
            }}
            onPointerMove={(event) => {
              if (!drag || drag.seat !== place) return;
              const o = drag.origin;
              setDrag({
                ...drag,
                at: {
                  ...o,
                  left: Math.min(Math.max(0, table.width - o.width), Math.max(0, o.left + event.clientX - drag.x)),
                  top: Math.min(Math.max(0, table.height - o.height), Math.max(0, o.top + event.clientY - drag.y)),
                },
              });
            }}
            onPointerUp={() => {
              if (!drag || drag.seat !== place) return;
              if (Math.hypot(drag.at.left - drag.origin.left, drag.at.top - drag.origin.top) >= 3) onDrop(place, placeOf(drag.at, table));
              setDrag(null);
            }}
          >
            <HudPanel player={player} look={look} bands={bands} hero={isHero} layout={layout} />
          </div>
        );
      })}
      <div className="absolute top-2 left-1/2 -translate-x-1/2 rounded bg-black/60 px-2 py-0.5 text-xs text-white">Keid III</div>
    </div>
  );
}
