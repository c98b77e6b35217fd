// The card sprite: one hidden picture of every card symbol, placed once at the
// start of the page's body, which every card's picture draws from by id.
import sprite from "./cards-sprite.svg?raw";

const SPRITE_ID = "cards-sprite";

/** Places the sprite when the page has none yet. */
export function placeCardSprite(): void {
  if (typeof document === "undefined" || document.getElementById(SPRITE_ID) !== null) return;
  const holder = document.createElement("div");
  holder.innerHTML = sprite;
  const picture = holder.firstElementChild;
  if (picture === null) return;
  // Out of the layout but not hidden: a picture not drawn would take its
  // patterns with it.
  picture.setAttribute("class", "pointer-events-none absolute overflow-hidden");
  document.body.prepend(picture);
}
