// A client-like table drawn from the table layout: felt with its rail, board,
// bet spots, the client's control areas and the seats. A picture, when given,
// covers it all; one that does not load removes itself.
import { type CSSProperties, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { tableLayout, type Rect } from "./tableGeometry";

export interface SimTableProps {
  tableSize: number;
  image?: string | null;
}

function place(rect: Rect): CSSProperties {
  return { position: "absolute", left: `${rect.left}%`, top: `${rect.top}%`, width: `${rect.width}%`, height: `${rect.height}%` };
}

/** The table, filling its box. */
export function SimTable({ tableSize, image = null }: SimTableProps) {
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
