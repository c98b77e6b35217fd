// The Reports page's welcome card: what each tab holds, with a button to open it.
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import type { ReportsTab } from "./reportsValue";

export const TAB_TEXTS: Record<ReportsTab, [string, string]> = {
  results: [translatable("Results"), translatable("What you won over your hands, and what your all-ins were worth when the money went in.")],
  where: [translatable("Where you win"), translatable("Your results by position, stakes, table size or the hand you held.")],
  time: [translatable("Sessions and time"), translatable("By month, day of the week, hour, and how long into a session.")],
  tournaments: [translatable("Tournaments"), translatable("Your tournaments by buy-in: prizes, return on investment and places.")],
  leaks: [translatable("Leak finder"), translatable("Your own stats beside the ranges winning regulars usually have.")],
};

export interface ReportsIntroProps {
  tabs: readonly ReportsTab[];
  onOpenTab: (tab: ReportsTab) => void;
  onDone: () => void;
}

/** The welcome card. */
export function ReportsIntro({ tabs, onOpenTab, onDone }: ReportsIntroProps) {
  return (
    <section className="relative flex flex-col gap-3 rounded-xl border border-border bg-surface p-5" data-testid="reports-intro">
      <button
        type="button"
        aria-label={t("Close")}
        title={t("Close")}
        onClick={onDone}
        className="absolute right-3 top-3 rounded p-1 text-text-muted hover:bg-contrast/5 hover:text-text"
      >
        <Icon name="x" size={16} />
      </button>
      <h2 className="text-lg font-semibold">{t("Welcome to Reports")}</h2>
      <p className="text-sm text-text-muted">
        {t("Your results, counted from your own hands on this computer. Pick a game, a period and a table size at the top; every tab follows them.")}
      </p>
      <div className="grid gap-2 md:grid-cols-2 xl:grid-cols-3">
        {tabs.map((tab) => (
          <button
            key={tab}
            type="button"
            onClick={() => onOpenTab(tab)}
            className="flex flex-col items-start gap-1 rounded-lg border border-border p-3 text-left hover:bg-contrast/5"
          >
            <span className="text-sm font-semibold">{t(TAB_TEXTS[tab][0])}</span>
            <span className="text-xs text-text-muted">{t(TAB_TEXTS[tab][1])}</span>
          </button>
        ))}
      </div>
      <p className="text-xs text-text-muted">{t("A name with a dotted underline explains itself when you rest the pointer on it.")}</p>
      <Button size="sm" className="self-start" onClick={onDone}>
        {t("Got it")}
      </Button>
    </section>
  );
}
