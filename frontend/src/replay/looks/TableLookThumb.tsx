// A small drawing of a table look in its room: the felt box drawn at its full
// size and scaled down, so that the thumbnail shows exactly what the table does.
import { useTheme } from "../../frame/theme";
import { NEON_AROUND, neonPicture } from "./neon";
import { feltStyle, roomBackground, shapeRounding, type FeltId, type TableShape, type TableStyle } from "./tableLooks";

const FELT = { width: 890, height: 505 };
const DRAWN = { width: FELT.width + 2 * NEON_AROUND, height: FELT.height + 2 * NEON_AROUND };

export function TableLookThumb({ look, felt, shape, width, height }: { look: TableStyle; felt: FeltId; shape: TableShape; width: number; height: number }) {
  const theme = useTheme();
  const scale = Math.min(width / DRAWN.width, height / DRAWN.height);
  return (
    <span
      aria-hidden
      className="relative block shrink-0 overflow-hidden rounded-md ring-1 ring-border"
      style={{ width, height, backgroundImage: roomBackground(look, theme) }}
      data-look-thumb={look}
    >
      <span
        className="absolute top-1/2 left-1/2 block"
        style={{ width: DRAWN.width, height: DRAWN.height, transform: `translate(-50%, -50%) scale(${scale})` }}
      >
        {look === "neon" && <img src={neonPicture(theme, shape)} alt="" className="absolute inset-0 size-full" />}
        <span
          className="absolute block"
          style={{ left: NEON_AROUND, top: NEON_AROUND, ...FELT, boxSizing: "border-box", ...feltStyle(look, felt, theme), ...shapeRounding(shape) }}
        />
      </span>
    </span>
  );
}
