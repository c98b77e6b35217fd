import { t } from "../frame/i18n/strings";
import { DelayedReveal } from "../ui/DelayedReveal";

/** What a page of hands shows while its first answer is on its way (only when it is slow). */
export function ReadingHands() {
  return (
    <DelayedReveal>
      <p className="rounded-xl border border-dashed border-border p-8 text-center text-sm text-text-muted">{t("Reading your hands…")}</p>
    </DelayedReveal>
  );
}
