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

/** The place the list last rested at; the place itself, the same object, while it rests. */
export function useRestingScroll(place: ScrollPlace): ScrollPlace {
  const [resting, setResting] = useState(place);
  const still = resting.top === place.top && resting.height === place.height;
  useEffect(() => {
    if (still) return;
    const timer = setTimeout(() => setResting(place), REST_MS);
    return () => clearTimeout(timer);
  }, [place, still]);
  return still ? place : resting;
}
