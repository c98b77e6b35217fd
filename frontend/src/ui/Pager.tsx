// "first–last of total" and, from two pages on, the page buttons with
// "Previous page" and "Next page".
import { t } from "../frame/i18n/strings";
import { formatNumber } from "../frame/format/numbers";
import { cx } from "./classes";
import { IconButton } from "./IconButton";
import { pagerItems } from "./pagerItems";

export interface PagerProps {
  /** The page shown, from 0. */
  page: number;
  pageSize: number;
  total: number;
  onChange: (page: number) => void;
  /** What is counted ("hands"), already in the right plural form. */
  noun?: string;
  className?: string;
}

/** The pager. */
export function Pager({ page, pageSize, total, onChange, noun, className }: PagerProps) {
  const pages = Math.max(1, Math.ceil(total / pageSize));
  const first = total === 0 ? 0 : page * pageSize + 1;
  const last = Math.min(total, (page + 1) * pageSize);
  const values = { first: formatNumber(first), last: formatNumber(last), total: formatNumber(total), noun };
  return (
    <nav className={cx("flex flex-wrap items-center justify-between gap-3 text-sm", className)}>
      <span className="text-text-muted">
        {noun === undefined ? t("{{first}}–{{last}} of {{total}}", values) : t("{{first}}–{{last}} of {{total}} {{noun}}", values)}
      </span>
      {pages >= 2 && (
        <div className="flex items-center gap-1">
          <IconButton icon="chevron-left" label={t("Previous page")} size="sm" disabled={page === 0} onClick={() => onChange(page - 1)} />
          {pagerItems(page, pages).map((item, index) =>
            item === "gap" ? (
              <span key={`gap-${index}`} className="px-1 text-text-muted">
                …
              </span>
            ) : (
              <button
                key={item}
                type="button"
                aria-current={item === page + 1 ? "page" : undefined}
                onClick={() => onChange(item - 1)}
                className="h-8 min-w-8 rounded-lg px-2 text-text-muted hover:bg-contrast/5 aria-[current=page]:bg-accent aria-[current=page]:text-white"
              >
                {item}
              </button>
            ),
          )}
          <IconButton icon="chevron-right" label={t("Next page")} size="sm" disabled={page >= pages - 1} onClick={() => onChange(page + 1)} />
        </div>
      )}
    </nav>
  );
}
