// Whether the page is narrower than a width, measured before it is painted and
// again when it is resized. Only a change of the answer draws the page again:
// the height, which changes whenever a table comes or goes, is not watched.
import { useLayoutEffect, useRef, useState } from "react";

/** True while the element is measured and narrower than `width` pixels. */
export function isNarrow(measured: number, width: number): boolean {
  return measured > 0 && measured < width;
}

export function useNarrow<E extends HTMLElement = HTMLDivElement>(width: number): { box: React.RefObject<E | null>; narrow: boolean } {
  const box = useRef<E>(null);
  const [narrow, setNarrow] = useState(false);
  useLayoutEffect(() => {
    const element = box.current;
    if (element === null) return;
    const measure = () => setNarrow(isNarrow(element.clientWidth, width));
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [width]);
  return { box, narrow };
}
