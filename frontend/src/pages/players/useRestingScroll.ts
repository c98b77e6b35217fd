// The scroll position a list has rested at. The players list draws its
// overscan for this position only: drawn on every frame of a scroll, the
// overscan took a second render of the list in each frame, and that frame's
// layout and paint on top of it, for rows the scroll had mostly passed.
import { useEffect, useState } from "react";

/** How long a list stays still before it counts as resting. */
export const REST_MS = 150;

export interface ScrollPlace {
  top: number;
  height: number;
}

const samePlace = (a: ScrollPlace, b: ScrollPlace) => a.top === b.top && a.height === b.height;

/** The place the list last rested at; the place itself, the same object, while it rests. */
export function useRestingScroll(place: ScrollPlace): ScrollPlace {
  const [resting, setResting] = useState(place);
  // A scroll that passes back over the place it rested at is still moving.
  // Every list first rests at its top: a fling back through it would
  // otherwise rest there for a frame, drawing the whole overscan at once and
  // letting go of the elements of the rows outside it, to build them again
  // on the next frame.
  const [seen, setSeen] = useState(place);
  const [moving, setMoving] = useState(false);
  if (!samePlace(seen, place)) {
    setSeen(place);
    setMoving(true);
  }
  useEffect(() => {
    if (!moving) return;
    const timer = setTimeout(() => {
      setResting(place);
      setMoving(false);
    }, REST_MS);
    return () => clearTimeout(timer);
  }, [place, moving]);
  return moving ? resting : place;
}
