// The neon table's picture over the felt box and 72 px (scaled) around it,
// stretched to fit and taking no pointer events.
import type { Theme } from "../../frame/theme";
import { NEON_AROUND, neonPicture } from "./neon";
import type { TableShape } from "./tableLooks";

export interface NeonOverlayProps {
  theme: Theme;
  shape: TableShape;
  /** The felt box on screen. */
  felt: { left: number; top: number; width: number; height: number };
  /** The felt's unscaled width, which the picture is drawn for. */
  feltWidth: number;
  scale: number;
}

export function NeonOverlay({ theme, shape, felt, feltWidth, scale }: NeonOverlayProps) {
  const around = Math.round(NEON_AROUND * scale);
  return (
    <img
      src={neonPicture(theme, shape, Math.round(feltWidth))}
      alt=""
      draggable={false}
      className="pointer-events-none absolute"
      style={{ left: felt.left - around, top: felt.top - around, width: felt.width + 2 * around, height: felt.height + 2 * around }}
      data-neon
    />
  );
}
