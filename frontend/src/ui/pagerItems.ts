/** A page button (its number from 1) or a gap where numbers are skipped. */
export type PagerItem = number | "gap";

/** Every page up to 7 pages; else the first, the last, the current one and its two neighbours, with gaps. */
export function pagerItems(page: number, pages: number): PagerItem[] {
  if (pages <= 7) return Array.from({ length: pages }, (_, index) => index + 1);
  const wanted = new Set([0, pages - 1, page - 1, page, page + 1].filter((index) => index >= 0 && index < pages));
  const items: PagerItem[] = [];
  let previous = -1;
  for (const index of [...wanted].sort((a, b) => a - b)) {
    if (index > previous + 1) items.push("gap");
    items.push(index + 1);
    previous = index;
  }
  return items;
}
