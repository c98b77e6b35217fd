// A client-like table drawn from the table layout: felt with its rail, board,
// bet spots, the client's control areas and the seats. A picture, when given,
// covers it all; one that does not load removes itself. Given a look of the
// replayer's, it is drawn in that look instead, with the players' cards and
// plates at the seats and nothing of a client's.
import { type CSSProperties, useState } from "react";
import { formatNumber } from "../../frame/format";
import { t } from "../../frame/i18n/strings";
import { useTheme } from "../../frame/theme";
import { PlayingCard } from "../../replay/cards/PlayingCard";
import { NeonOverlay } from "../../replay/looks/NeonOverlay";
import { feltStyle, roomBackground, shapeRounding, type FeltId, type TableShape, type TableStyle } from "../../replay/looks/tableLooks";
import { useElementSize } from "../../ui/useElementSize";
import { tableLayout, type Rect } from "./tableGeometry";

/** A look of the replayer's tables. */
export interface SimTableLook {
  table: TableStyle;
  felt: FeltId;
  shape: TableShape;
}

/** A seated player; the user is "You". */
export interface SimTablePlayer {
  name: string;
  hero: boolean;
}

export interface SimTableProps {
  tableSize: number;
  image?: string | null;
  /** Draws the table in a look, with the players at their seats, in place of the client's table. */
  look?: SimTableLook | null;
  /** One entry per seat index; nothing for an empty seat. */
  players?: readonly (SimTablePlayer | null | undefined)[];
}

/** The made-up stacks, by seat index. */
export const SIM_STACKS: readonly number[] = [1500, 2240, 980, 3115, 1760, 2405, 1320, 2890, 1045, 1985];

/** The width the neon picture is drawn for; it is scaled to the felt. */
const NEON_WIDTH = 890;

function place(rect: Rect): CSSProperties {
  return { position: "absolute", left: `${rect.left}%`, top: `${rect.top}%`, width: `${rect.width}%`, height: `${rect.height}%` };
}

/** The table, filling its box. */
export function SimTable({ tableSize, image = null, look = null, players = [] }: SimTableProps) {
  if (look !== null) return <LookedTable tableSize={tableSize} image={image} look={look} players={players} />;
  return <ClientTable tableSize={tableSize} image={image} />;
}

function ClientTable({ tableSize, image }: { tableSize: number; image: string | null }) {
  const layout = tableLayout(tableSize, { width: 100, height: 100 });
  // A picture that does not load gives way to the drawn table.
  const [failed, setFailed] = useState<string | null>(null);
  return (
    <div className="relative size-full overflow-hidden bg-sim-room">
      <div
        data-sim-felt
        className="rounded-[50%] bg-felt shadow-[0_0_0_1.2vw_var(--color-felt-rail),inset_0_0_4vw_rgb(0_0_0/45%)]"
        style={place(layout.felt)}
      />
      <div data-sim-board className="flex items-center justify-center gap-[1.5%] rounded-sm border border-white/10" style={place(layout.board)}>
        {[0, 1, 2, 3, 4].map((card) => (
          <span key={card} className="h-[62%] w-[15%] rounded-[0.3vw] bg-white/15" />
        ))}
      </div>
      {layout.bets.map((bet, index) => (
        <span key={index} data-sim-bet={index} className="rounded-[50%] bg-black/25" style={place(bet)} />
      ))}
      {layout.controls.map((control, index) => (
        <div
          key={index}
          data-sim-control={index}
          className="flex items-center justify-center border border-white/10 bg-black/50 text-[1.1vw] text-white/40"
          style={place(control)}
        >
          {control.height > 10 && t("The client’s controls")}
        </div>
      ))}
      {layout.seats.map((seat, index) => (
        <div key={index} data-sim-seat={index} className="flex flex-col items-center justify-end" style={place(seat)}>
          <div className="flex h-[38%] gap-[2%]">
            <span className="aspect-[5/7] h-full rounded-t-sm bg-card-back" />
            <span className="aspect-[5/7] h-full rounded-t-sm bg-card-back" />
          </div>
          <div className="flex h-[58%] w-full items-center justify-center rounded-full border border-white/15 bg-black/80 text-[1.3vw] text-white/80">
            {t("Seat {{number}}", { number: index + 1 })}
          </div>
        </div>
      ))}
      {image !== null && failed !== image && (
        <img src={image} alt="" className="absolute inset-0 size-full" onError={() => setFailed(image)} />
      )}
    </div>
  );
}

function LookedTable({ tableSize, image, look, players }: { tableSize: number; image: string | null; look: SimTableLook; players: readonly (SimTablePlayer | null | undefined)[] }) {
  const theme = useTheme();
  const size = useElementSize();
  const layout = tableLayout(tableSize, { width: 100, height: 100 });
  const px = tableLayout(tableSize, size);
  const [failed, setFailed] = useState<string | null>(null);
  // The cards and plates follow the seats' size: a seat is about a sixth of the table wide.
  const seatHeight = px.seats[0]?.height ?? 0;
  const cardWidth = Math.max(16, Math.round(seatHeight * 0.42));
  const plateFont = Math.max(9, Math.round(seatHeight * 0.13));
  return (
    <div ref={size.box} className="relative size-full overflow-hidden bg-sim-room" style={{ backgroundImage: roomBackground(look.table, theme) }} data-sim-look={look.table}>
      <div data-sim-felt className="box-border" style={{ ...place(layout.felt), ...shapeRounding(look.shape), ...feltStyle(look.table, look.felt, theme) }}>
        {look.table === "neon" && size.measured && (
          <NeonOverlay theme={theme} shape={look.shape} felt={{ left: 0, top: 0, width: px.felt.width, height: px.felt.height }} feltWidth={NEON_WIDTH} scale={px.felt.width / NEON_WIDTH} />
        )}
      </div>
      {size.measured &&
        layout.seats.map((seat, index) => {
          const player = players[index] ?? null;
          const name = player === null ? t("Seat {{number}}", { number: index + 1 }) : player.hero ? t("You") : player.name;
          const number = t("Seat {{number}}", { number: index + 1 });
          return (
            <div key={index} data-sim-seat={index} className="flex flex-col items-center justify-center" style={place(seat)}>
              <div className="flex" style={{ marginBottom: -cardWidth * 0.35 }}>
                {[0, 1].map((which) => (
                  <PlayingCard
                    key={which}
                    card={player?.hero === true ? (which === 0 ? "Ah" : "Kh") : null}
                    width={cardWidth}
                    transform={`rotate(${which === 0 ? -6 : 6}deg)`}
                    transformOrigin="bottom center"
                    className="drop-shadow-md"
                    style={{ marginLeft: which === 0 ? 0 : -cardWidth * 0.25 }}
                  />
                ))}
              </div>
              <div
                className="relative z-10 flex w-full min-w-0 flex-col items-center rounded-lg bg-seat-plate px-2 py-0.5 text-seat-plate-text shadow-md ring-1 ring-seat-plate-ring"
                style={{ fontSize: plateFont, lineHeight: 1.2 }}
              >
                {player !== null && (
                  <span
                    title={number}
                    className="absolute -top-2 -left-2 flex size-5 items-center justify-center rounded-full bg-accent text-[10px] font-semibold text-white shadow"
                    data-sim-seat-number
                  >
                    {index + 1}
                  </span>
                )}
                <span className="w-full truncate text-center font-semibold">{name}</span>
                <span className="text-seat-plate-muted tabular-nums">{formatNumber(SIM_STACKS[index % SIM_STACKS.length])}</span>
              </div>
            </div>
          );
        })}
      {image !== null && failed !== image && <img src={image} alt="" className="absolute inset-0 size-full" onError={() => setFailed(image)} />}
    </div>
  );
}
