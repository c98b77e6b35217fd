// The size of an element of the page, measured before it is painted and again
// whenever it changes, for layouts that depend on the room they have.
import { useLayoutEffect, useRef, useState } from "react";

export interface ElementSize<E extends HTMLElement> {
  /** The element to measure. */
  box: React.RefObject<E | null>;
  width: number;
  height: number;
  /** False until the element was first measured (width and height are 0 then). */
  measured: boolean;
}

export function useElementSize<E extends HTMLElement = HTMLDivElement>(): ElementSize<E> {
  const box = useRef<E>(null);
  const [size, setSize] = useState({ width: 0, height: 0, measured: false });
  useLayoutEffect(() => {
    const element = box.current;
    if (element === null) return;
    const measure = () => setSize({ width: element.clientWidth, height: element.clientHeight, measured: true });
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { box, ...size };
}
