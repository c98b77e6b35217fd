// The page of an overlay window, drawn over one poker table: a HUD panel for
// every seated player at that player's place, the HUD bar with its table
// settings card, and the players' pop-ups. Everything shown comes from the
// back end's state for this table; every change the user makes goes back as
// an overlay command, and the back end answers with a new state. The page
// tells the back end where its panels are, so that the mouse reaches the table
// everywhere else.
//
// The page's own choices live in one reducer (overlayReducer.ts); the back
// end's events, the window, measuring, placing, dragging and the mouse areas
// each have a hook of their own.
import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { Tooltip } from "../../ui/Tooltip";
import { HudPanel } from "../../hud/HudPanel";
import { useWidthStops } from "../../hud/WidthRuler";
import { panelLayout, stopOf } from "../../hud/widths";
import { shownStats } from "../../hud/catalogue";
import { PlayerPopup } from "../../hud/PlayerPopup";
import { StatCard } from "../../hud/StatExplanation";
import { barHome, barRect, builtInWidth, panelRect, panelScale, placeOf, platePoints, tableLookOf, tableRect, windowRects, type Fraction, type Rect, type Size } from "../../hud/geometry";
import { ADJUSTABLE_FORMATS, DEFAULT_PANEL_SIZES, lookForTable, readHudLook } from "../../hud/look";
import { dragKeyName } from "../../hud/dragKeyName";
import { HudBar } from "./HudBar";
import { crowded, panelsOf, turnedSeat, type OverlayState } from "./overlayLogic";
import { noteKey, saveNote, withSampleNote } from "./overlayNotes";
import { INITIAL_OVERLAY_UI, overlayReducer } from "./overlayReducer";
import { touches } from "./overlayRects";
import { OverlayNotice } from "./OverlayNotice";
import { popupKind, popupPlace } from "./popupPlace";
import { rememberPlaces } from "./rememberPlaces";
import { send } from "./sendOverlay";
import { TableCard } from "./TableCard";
import { useCursorHover } from "./useCursorHover";
import { useMouseAreas } from "./useMouseAreas";
import { useOverlayEvents } from "./useOverlayEvents";
import { useOverlayWindow } from "./useOverlayWindow";
import { keyHeld } from "../../hud/dragKeys";
import { usePanelDrag, type Drag } from "./usePanelDrag";
import { usePanelMeasures } from "./usePanelMeasures";
import { usePanelPlaces } from "./usePanelPlaces";
import { useSeatSteps } from "./useSeatSteps";
import { useWidthDrag } from "./useWidthDrag";
import { WidthEdge } from "./WidthEdge";

/**
 * The overlay page; transparent until it has a table to show. The boot may hand
 * it the state it asked for while the page loaded, so that the first render
 * already draws the panels; the page still listens and asks again.
 */
export function OverlayPage({ initialState = null }: { initialState?: OverlayState | null } = {}) {
  const [ui, dispatch] = useReducer(overlayReducer, INITIAL_OVERLAY_UI);
  const pressedElsewhere = useCallback(() => dispatch({ type: "pressedElsewhere" }), []);
  const hover = useCursorHover();
  const { state, notes, setNotes, covered } = useOverlayEvents(initialState, pressedElsewhere, hover);
  const { area, keyDown } = useOverlayWindow(pressedElsewhere);
  const panelElements = useRef(new Map<number, HTMLDivElement>());
  const barElement = useRef<HTMLDivElement>(null);
  const cardElement = useRef<HTMLDivElement>(null);
  const popupElement = useRef<HTMLDivElement>(null);
  const noticeElement = useRef<HTMLDivElement>(null);
  const hintElement = useRef<HTMLDivElement>(null);

  // The page's own places belong to one site and table size.
  const placeKey = state ? `${state.site} ${state.tableSize}` : "";
  useEffect(() => dispatch({ type: "table", key: placeKey }), [placeKey]);

  const tableLook = state ? tableLookOf(state.site, state.simulated, state.lab) : "pokerstars";
  const table = useMemo(() => tableRect(area, tableLook), [area, tableLook]);
  const storedLook = useMemo(() => readHudLook(state?.hud ?? null), [state?.hud]);
  const look = useMemo(() => lookForTable(storedLook, state?.tableSize ?? null), [storedLook, state?.tableSize]);
  const panels = useMemo(() => (state ? panelsOf(state, tableLook) : []), [state, tableLook]);
  const isCrowded = state ? crowded(tableLook, state.tableSize, panels.length, table.width) : false;
  const compactWanted = look.compactWhenCrowded && look.format !== "compact";
  useEffect(
    () => dispatch({ type: "crowding", wanted: compactWanted, crowded: isCrowded, tableWidth: table.width }),
    [ui.compact, compactWanted, isCrowded, table.width],
  );

  const format = ui.compact.swapped ? "compact" : look.format;
  const drawLook = useMemo(() => ({ ...look, format }), [look, format]);
  // The width stops are measured once the panels are laid out (they only matter when a width is chosen or dragged),
  // so the hidden panels that measure them never delay the first panels.
  const [laidOut, setLaidOut] = useState(false);
  const builtIn = state ? builtInWidth(state.tableSize, tableLook, format) : null;
  const { stops, ruler } = useWidthStops(drawLook, format, look.bands, laidOut || look.widths?.[format] !== undefined || builtIn !== null);
  const scale = panelScale(table, state?.panelSize ?? "m");
  const widthDrag = useWidthDrag(format, storedLook.widths, stops, scale);

  // The width stop drawn: the dragged width snapped, else the width sent, the user's, the built-in one or the format's default.
  const shownCount = shownStats(look.visibleStats, look.customStats).length;
  const chosenEm = widthDrag.shownEm ?? look.widths?.[format] ?? builtIn;
  const layout = panelLayout(format, shownCount, stops, chosenEm) ?? undefined;
  const stop = stopOf(stops, layout ?? null);

  const seatFormat = format === "seatTarsk";
  const plates = useMemo(() => (state ? platePoints(state.tableSize, tableLook) : []), [state?.tableSize, tableLook]);
  const { measured, parts, barSize } = usePanelMeasures(panels, seatFormat, panelElements, barElement);
  const onTable = { state, panels, measured, parts, plates, format, seatFormat, tableLook, table, scale };
  const places = usePanelPlaces(onTable, ui);
  const dragKey = storedLook.dragKey;
  const plainDrag = useCallback((place: number) => dispatch({ type: "plainDrag", place }), []);
  const drag = usePanelDrag(table, dragKey, plainDrag);
  const rectOf = (place: number): Rect =>
    drag.movedRect("panel", place) ?? panelRect(places.get(place) ?? { x: 0.5, y: 0.5 }, measured[place] ?? DEFAULT_PANEL_SIZES[format], table, scale);
  const seatLayoutOf = useSeatSteps(onTable, places, drag.drag !== null);

  const allMeasured = panels.every((panel) => measured[panel.place] !== undefined);
  const panelRects = panels.map((panel) => rectOf(panel.place));
  const barAt: Fraction = state?.barAt ?? barHome(panelRects, barSize, table);
  const bar = drag.movedRect("bar", -1) ?? barRect(barAt, barSize, table);
  const inWindow = (rect: Rect): Rect => ({ ...rect, left: rect.left + table.left, top: rect.top + table.top });
  // Whatever another window covers is not drawn, as the panels are not: the bar, the card, a notice.
  const isCovered = (rect: Rect) => covered.some((cover) => touches(cover, rect));
  const elementCovered = (element: HTMLElement | null) => {
    const box = element?.getBoundingClientRect();
    return box !== undefined && isCovered({ left: box.left, top: box.top, width: box.width, height: box.height });
  };

  useMouseAreas(
    state !== null && allMeasured && drag.drag === null,
    () => {
      if (ui.hidden) return [];
      if (!seatFormat) return panelRects.map(inWindow);
      return panels.flatMap((panel) => {
        const windows = parts[panel.place] ? windowRects(rectOf(panel.place), parts[panel.place].windows, scale) : [];
        return (windows.length > 0 ? windows : [rectOf(panel.place)]).map(inWindow);
      });
    },
    [popupElement, noticeElement, hintElement, barElement, cardElement],
    () => {
      if (!laidOut) setLaidOut(true);
    },
  );

  if (!state) return <div className="h-full" data-window="overlay" />;

  const size = state.tableSize;
  const heroPlace = panels.find((panel) => panel.hero)?.place ?? null;
  const turn = (by: 1 | -1) => send("overlay_hero_seat", { seat: turnedSeat(heroPlace ?? 0, by, size) }, "Could not keep where you sit");

  const dropPanel = (done: Drag) => {
    const at = placeOf(done.at, table);
    dispatch({ type: "dropped", place: done.place, at, tableOnly: state.tableOnlyPositions });
    if (!state.tableOnlyPositions) send("overlay_panel_dropped", { seat: done.place, at }, "Could not keep where the panel was put");
  };

  const putPanelBack = (place: number) => {
    dispatch({ type: "putBack", place });
    if (state.positions[String(place)] !== undefined) send("overlay_panel_reset", { seat: place }, "Could not put the panel back");
  };

  const popup = ui.popup;
  const popupPanel = popup ? panels.find((panel) => panel.place === popup.place && panel.player.name === popup.player) : undefined;
  const shownNotes = withSampleNote(state, panels, notes);
  const sizeText = size === 2 ? t("Heads-up") : t("{{size}}-max", { size });

  return (
    <div
      className="relative h-full overflow-hidden"
      data-window="overlay"
      onContextMenu={(event) => {
        if (event.ctrlKey) event.preventDefault();
      }}
    >
      {ruler}
      <div
        className="absolute overflow-hidden"
        style={{ left: table.left, top: table.top, width: table.width, height: table.height }}
        data-testid="overlay-table"
      >
        {!ui.hidden &&
          panels.map((panel) => {
            const rect = rectOf(panel.place);
            const windowRect = inWindow(rect);
            const visible = measured[panel.place] !== undefined && !isCovered(windowRect);
            const note = shownNotes[noteKey(state, panel.player.name)];
            return (
              <div
                key={panel.place}
                ref={(element) => {
                  if (element) panelElements.current.set(panel.place, element);
                  else panelElements.current.delete(panel.place);
                }}
                className={cx(
                  "absolute origin-top-left",
                  !visible && "invisible",
                  drag.movedRect("panel", panel.place) ? "cursor-grabbing" : keyDown && dragKey !== "none" ? "cursor-grab" : undefined,
                )}
                style={{ left: rect.left, top: rect.top, transform: `scale(${scale})` }}
                data-place={panel.place}
                onPointerDown={(event) => {
                  const again = drag.pressedAgain(panel.place);
                  const resetKey = dragKey === "none" ? event.ctrlKey : keyHeld(dragKey, event);
                  if (again && resetKey) {
                    putPanelBack(panel.place);
                    return;
                  }
                  drag.start(event, "panel", panel.place, rect);
                }}
                onPointerMove={drag.move}
                onPointerCancel={drag.end}
                onPointerUp={(event) => {
                  const done = drag.end(event);
                  if (done?.moved) return dropPanel(done);
                  if (done?.withKey || drag.movedWithoutKey()) return;
                  if (event.button !== 0) return;
                  const onMark = (event.target as Element).closest?.("[data-note-mark]") !== null;
                  dispatch({ type: "togglePopup", place: panel.place, player: panel.player.name, tab: onMark ? "notes" : "stats" });
                }}
              >
                <HudPanel
                  player={panel.player}
                  look={drawLook}
                  bands={look.bands}
                  format={format}
                  hero={panel.hero}
                  note={{ has: (note?.note ?? "") !== "", text: note?.note ?? "", writable: true }}
                  tips={{ hiddenOver: covered, enabled: drag.drag === null && !widthDrag.dragging }}
                  layout={layout}
                  seat={seatFormat ? seatLayoutOf(panel.place) : undefined}
                  wrapValue={(id, content) => (
                    <Tooltip enabled={drag.drag === null && !widthDrag.dragging} hiddenOver={covered} content={<StatCard id={id} counter={panel.player.stats[id]} />}>
                      {content}
                    </Tooltip>
                  )}
                />
                {ADJUSTABLE_FORMATS.includes(format) && <WidthEdge stop={stop} rows={layout?.rows ?? 1} drag={widthDrag} />}
              </div>
            );
          })}

        {popup && popupPanel && !ui.hidden && (
          <div ref={popupElement} className="absolute" style={popupPlace(rectOf(popupPanel.place), table, popupKind(drawLook.popupTemplate, popup.tab))}>
            <PlayerPopup
              player={popupPanel.player}
              hero={popupPanel.hero}
              look={drawLook}
              bands={look.bands}
              tab={popup.tab}
              note={shownNotes[noteKey(state, popupPanel.player.name)]?.note ?? ""}
              written={writtenAt(shownNotes[noteKey(state, popupPanel.player.name)]?.updatedAt)}
              onSaveNote={(text) => saveNote(state, popupPanel.player.name, text, setNotes)}
              onKeyboard={(take) => send("overlay_keyboard", { take }, "Could not hand the keyboard over for a note")}
              onClose={() => dispatch({ type: "closePopup" })}
            />
          </div>
        )}

        <HudBar
          at={bar}
          covered={isCovered(inWindow(bar))}
          waiting={state.waiting}
          sizeText={sizeText}
          hidden={ui.hidden}
          tableLook={tableLook}
          moving={drag.movedRect("bar", -1) !== null}
          elementRef={barElement}
          dispatch={dispatch}
          turn={turn}
          onPointerDown={(event) => {
            if ((event.target as Element).closest("button")) return;
            drag.start(event, "bar", -1, bar);
          }}
          onPointerMove={drag.move}
          onPointerCancel={drag.end}
          onPointerUp={(event) => {
            if ((event.target as Element).closest("button")) return;
            const done = drag.end(event);
            if (done?.moved) {
              const clamp = (n: number) => Math.min(1, Math.max(0, n));
              send("overlay_bar_moved", { at: { x: clamp((done.at.left + done.at.width / 2) / table.width), y: clamp(done.at.top / table.height) } }, "Could not keep where the bar was put");
              return;
            }
            if (!state.waiting) dispatch({ type: "toggleCard" });
          }}
        />

        {ui.cardOpen && !state.waiting && (
          <TableCard
            covered={elementCovered(cardElement.current)}
            state={state}
            storedLook={storedLook}
            tableLook={tableLook}
            sizeText={sizeText}
            heroPlace={heroPlace}
            hidden={ui.hidden}
            tableOnly={ui.tableOnly}
            places={panels.map((panel) => panel.place)}
            bar={bar}
            table={table}
            elementRef={cardElement}
            dispatch={dispatch}
            turn={turn}
          />
        )}

        {ui.notice && (
          <OverlayNotice
            style={{ right: 4, top: touchesBar(bar, table) ? Math.max(4, bar.top + bar.height + 4) : 4 }}
            elementRef={noticeElement}
            actions={[{ label: t("Revert"), onClick: () => dispatch({ type: "revertCompact" }) }]}
            onClose={() => dispatch({ type: "closeNotice" })}
          >
            {t("Not enough room here, so the HUD is compact.")}
          </OverlayNotice>
        )}

        {ui.hint && !ui.hidden && panels.some((panel) => panel.place === ui.hint?.place) && (
          <OverlayNotice
            key={`${ui.hint.kind} ${ui.hint.place}`}
            style={hintPlace(rectOf(ui.hint.place), table)}
            elementRef={hintElement}
            testId="panel-hint"
            actions={
              ui.hint.kind === "tableOnly"
                ? [{ label: t("Remember it at every {{size}} table", { size: sizeText }), onClick: () => rememberPlaces(ui.tableOnly, dispatch) }]
                : []
            }
            onClose={() => dispatch({ type: "closeHint" })}
          >
            {ui.hint.kind === "tableOnly"
              ? t("Moved at this table only.")
              : t("Hold {{key}} and drag to move a panel.", { key: dragKeyName(dragKey === "none" ? "control" : dragKey) })}
          </OverlayNotice>
        )}
      </div>
    </div>
  );
}

/** When a note was written, when the notes say so as text. */
const writtenAt = (updatedAt: unknown): string | undefined => (typeof updatedAt === "string" ? updatedAt : undefined);

/** Where a hint about a panel goes: under it, or above it when there is no room below, kept inside the table. */
function hintPlace(panel: Rect, table: Size): { left: number; top: number } {
  const HINT_HEIGHT = 64;
  const below = panel.top + panel.height + 6;
  const top = below + HINT_HEIGHT <= table.height ? below : Math.max(4, panel.top - 6 - HINT_HEIGHT);
  return { left: Math.min(Math.max(4, panel.left), Math.max(4, table.width - 364)), top };
}

/** Whether the bar sits where the notice would go, at the table's top right. */
function touchesBar(bar: Rect, table: Size): boolean {
  return bar.top < 40 && bar.left + bar.width > table.width - 360;
}
