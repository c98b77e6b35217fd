// The card every widget sits in: its title, its own controls, its site picker
// and a button to the page it summarises; it measures what its content needs
// so the board can give it whole rows.
import { useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { useFrameIfAny } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import type { PageId } from "../../frame/pages/pageTable";
import type { SiteId } from "../../frame/settings";
import { SITE_NAMES } from "../../frame/siteNames";
import { Button } from "../../ui/Button";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { PopoverCard } from "../../ui/PopoverCard";
import { offeredSites, tickSite } from "./sitePick";
import type { WidgetContext } from "./widgetContext";
import { widgetInfo } from "./widgetCatalogue";

export interface WidgetCardProps {
  ctx: WidgetContext;
  /** The title, when it differs from the catalogue's. */
  title?: string;
  controls?: ReactNode;
  /** The page the widget summarises, with its button's label. */
  page?: { id: PageId; label: string; open?: () => void };
  children: ReactNode;
}

export function WidgetCard({ ctx, title, controls, page, children }: WidgetCardProps) {
  const info = widgetInfo(ctx.widget);
  const frame = useFrameIfAny();
  const content = useRef<HTMLDivElement>(null);
  const { onRows } = ctx;
  useLayoutEffect(() => {
    const box = content.current;
    if (box === null || onRows === undefined) return;
    const tell = () => onRows(box.offsetHeight);
    tell();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(tell);
    observer.observe(box);
    return () => observer.disconnect();
  }, [onRows]);
  const offered = info.picker === "none" ? [] : offeredSites(ctx.sitesInUse, ctx.sites, info.picker === "others");
  return (
    <section
      className={cx("flex h-full flex-col overflow-hidden rounded-xl border border-border bg-surface", ctx.editing && "select-none")}
      aria-label={title ?? t(info.title)}
      data-widget={ctx.widget}
    >
      <div ref={content} className="flex shrink-0 flex-col">
        <header className="flex min-h-12 flex-wrap items-center gap-2 border-b border-border px-4 py-2">
          <h2 className="mr-auto text-sm font-semibold">{title ?? t(info.title)}</h2>
          {controls}
          {offered.length >= 2 && !ctx.preview && <SitePicker offered={offered} picked={ctx.sites} onPick={ctx.setSites} />}
          {page !== undefined && !ctx.preview && frame !== null && frame.isBuilt(page.id) && (
            <Button variant="ghost" size="sm" className="no-drag" onClick={page.open ?? (() => frame.navigate(page.id))}>
              {page.label}
              <Icon name="arrow-right" />
            </Button>
          )}
        </header>
        <div className={cx("p-4", ctx.editing && "pointer-events-none")} inert={ctx.editing || ctx.preview ? true : undefined}>
          {children}
        </div>
      </div>
    </section>
  );
}

function SitePicker({ offered, picked, onPick }: { offered: SiteId[]; picked: SiteId[]; onPick: (sites: SiteId[]) => void }) {
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLSpanElement>(null);
  const label = picked.length === 0 ? t("All poker sites") : picked.map((site) => SITE_NAMES[site]).join(", ");
  return (
    <>
      <span ref={anchor} className="no-drag">
        <Button variant="secondary" size="sm" aria-label={`${t("Poker sites")}: ${label}`} onClick={() => setOpen((shown) => !shown)}>
          {label}
          <Icon name="chevron-down" />
        </Button>
      </span>
      {open && (
        <PopoverCard anchor={anchor} label={t("Poker sites")} width={240} align="end" onClose={() => setOpen(false)}>
          <div className="flex flex-col gap-1 p-2">
            <label className="flex items-center gap-2 rounded px-2 py-1.5 text-sm hover:bg-contrast/5">
              <input type="checkbox" checked={picked.length === 0} onChange={() => onPick([])} />
              {t("All poker sites")}
            </label>
            {offered.map((site) => (
              <label key={site} className="flex items-center gap-2 rounded px-2 py-1.5 text-sm hover:bg-contrast/5">
                <input type="checkbox" checked={picked.includes(site)} onChange={() => onPick(tickSite(picked, offered, site))} />
                {SITE_NAMES[site]}
              </label>
            ))}
            <div className="mt-1 flex justify-end gap-2 border-t border-border pt-2">
              <Button variant="ghost" size="sm" onClick={() => onPick([])}>
                {t("Reset")}
              </Button>
              <Button size="sm" onClick={() => setOpen(false)}>
                {t("Done")}
              </Button>
            </div>
          </div>
        </PopoverCard>
      )}
    </>
  );
}

/** "Reading your hands…" until a widget's data is there. */
export function Reading() {
  return <p className="text-sm text-text-muted">{t("Reading your hands…")}</p>;
}

/** A widget's empty text. */
export function Empty({ text }: { text: string }) {
  return <p className="py-4 text-center text-sm text-text-muted">{text}</p>;
}
