// The one playing card of the front-end: a picture as large as the card, the
// face in the deck's colour ringed by its edge, and the layout's symbols drawn
// from the card sprite in the suit's ink. A card of null lies face down.
import { createContext, useContext, useMemo, type CSSProperties } from "react";
import { t, translatable } from "../../frame/i18n/strings";
import { cx } from "../../ui/classes";
import { cardLayout, CARD_HEIGHT, CARD_RADIUS, peekHeight, type CardSymbol } from "./cardLayout";
import { placeCardSprite } from "./cardSprite";
import { cardColors, deckOf, type DeckId } from "./decks";

/** The deck every card inside uses; "classic" outside a replayer or page that chose one. */
export const DeckContext = createContext<DeckId>("classic");

export const CARD_SIZES = { sm: 24, md: 32, lg: 40, xl: 60 } as const;

export type CardSize = keyof typeof CARD_SIZES;

const RANK_NAMES: Record<string, string> = {
  "2": translatable("Two"),
  "3": translatable("Three"),
  "4": translatable("Four"),
  "5": translatable("Five"),
  "6": translatable("Six"),
  "7": translatable("Seven"),
  "8": translatable("Eight"),
  "9": translatable("Nine"),
  T: translatable("Ten"),
  J: translatable("Jack"),
  Q: translatable("Queen"),
  K: translatable("King"),
  A: translatable("Ace"),
};

const SUIT_NAMES: Record<string, string> = {
  s: translatable("spades"),
  h: translatable("hearts"),
  d: translatable("diamonds"),
  c: translatable("clubs"),
};

/** The card's spoken name: "Ace of spades". */
export function spokenCard(card: string): string {
  const rank = RANK_NAMES[card[0]];
  const suit = SUIT_NAMES[card[1]];
  if (rank === undefined || suit === undefined) return card;
  return t("{{rank}} of {{suit}}", { rank: t(rank), suit: t(suit) });
}

/** Several cards' spoken names, joined. */
export function spokenCards(cards: readonly string[]): string {
  return cards.map(spokenCard).join(", ");
}

export interface PlayingCardProps {
  /** "Ah", "Td"; null for a face-down card. */
  card: string | null;
  size?: CardSize;
  /** A width in pixels, in place of a size. */
  width?: number;
  /** Only the top of the card, down to the end of its corner index. */
  peek?: boolean;
  transform?: string;
  transformOrigin?: string;
  /** A deck other than the surrounding one. */
  deck?: DeckId;
  /** A name other than the spoken one, where a page names its cards its own way. */
  label?: string;
  className?: string;
  style?: CSSProperties;
}

function SpriteUse({ item }: { item: CardSymbol }) {
  const turn = item.turned ? `rotate(180 ${item.x + item.width / 2} ${item.y + item.height / 2})` : undefined;
  return <use href={`#${item.id}`} x={item.x} y={item.y} width={item.width} height={item.height} transform={turn} />;
}

/** One card. */
export function PlayingCard({ card, size = "md", width, peek = false, transform, transformOrigin, deck, label, className, style }: PlayingCardProps) {
  placeCardSprite();
  const surrounding = useContext(DeckContext);
  const w = width ?? CARD_SIZES[size];
  const full = w * CARD_HEIGHT;
  const h = peek ? Math.min(full, peekHeight(w)) : full;
  const chosen = deckOf(deck ?? surrounding);
  const layout = useMemo(() => (card === null ? null : cardLayout(card[0], card[1], w)), [card, w]);
  const radius = CARD_RADIUS * w;
  const box: CSSProperties = { width: w, height: h, transform, transformOrigin, ...style };

  if (card === null || layout === null)
    return (
      <svg role="img" aria-label={t("Face-down card")} width={w} height={h} viewBox={`0 0 ${w} ${h}`} style={box} className={cx("block shrink-0", className)}>
        <rect width={w} height={full} rx={radius} className="fill-card-back" />
        <rect x={3.5} y={3.5} width={w - 7} height={full - 7} rx={2} fill="url(#card-back-stripes)" stroke="#ffffff" strokeOpacity={0.4} strokeWidth={1} />
      </svg>
    );

  const colors = cardColors(chosen, card);
  const halves = layout.waist === null ? null : layout.waist.y;
  return (
    <svg role="img" aria-label={label ?? spokenCard(card)} data-deck={chosen.id} width={w} height={h} viewBox={`0 0 ${w} ${h}`} style={box} className={cx("block shrink-0", className)}>
      <rect x={0.5} y={0.5} width={w - 1} height={full - 1} rx={radius} fill={colors.face} stroke={colors.edge} strokeWidth={1} />
      <g color={colors.ink} fill={colors.ink}>
        {layout.symbols.map((item, index) => {
          const drawn = <SpriteUse item={item} />;
          const layer = item.tint ? <g opacity={chosen.tint}>{drawn}</g> : drawn;
          if (item.half === null || halves === null) return <g key={index}>{layer}</g>;
          const top = item.half === "top";
          return (
            <svg key={index} x={0} y={top ? 0 : halves} width={w} height={top ? halves : full - halves} viewBox={`0 ${top ? 0 : halves} ${w} ${top ? halves : full - halves}`}>
              {layer}
            </svg>
          );
        })}
        {layout.waist !== null && (
          <rect x={layout.waist.x} y={layout.waist.y - layout.waist.thickness / 2} width={layout.waist.width} height={layout.waist.thickness} />
        )}
      </g>
    </svg>
  );
}
