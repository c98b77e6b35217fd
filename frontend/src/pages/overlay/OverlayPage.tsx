// The page of an overlay window, drawn over one poker table.

/** The overlay page; transparent until it has a table to show. */
export function OverlayPage() {
  return <div className="h-full" data-window="overlay" />;
}
