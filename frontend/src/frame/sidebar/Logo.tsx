// The product's logo in the text colour: the mark, then the name. Collapsed,
// only the mark (its left 1.75 rem) shows.
import { cx } from "../../ui/classes";

/** The logo, 1.75 rem high and 8.4375 rem wide. */
export function Logo({ collapsed }: { collapsed: boolean }) {
  return (
    <span className={cx("block h-7 overflow-hidden", collapsed ? "w-7" : "w-[8.4375rem]")}>
      <svg role="img" aria-label="Tarsk HUD" viewBox="0 0 135 28" className="h-7 w-[8.4375rem] text-text" fill="none">
        <rect x="1" y="1" width="26" height="26" rx="7" stroke="currentColor" strokeWidth="2" />
        <path
          d="M14 6.5c-3.2 3.4-6.5 5.6-6.5 9a3.4 3.4 0 0 0 5.6 2.6L12 21.5h4l-1.1-3.4a3.4 3.4 0 0 0 5.6-2.6c0-3.4-3.3-5.6-6.5-9Z"
          fill="currentColor"
        />
        <text x="36" y="20" fill="currentColor" fontSize="17" fontWeight="650" letterSpacing="-0.2" fontFamily="inherit">
          Tarsk HUD
        </text>
      </svg>
    </span>
  );
}
