// Key stats: placeholder until the statistic catalogue is in.
import { t } from "../../../frame/i18n/strings";
import { Reading, WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";

export function StatGauges({ ctx }: { ctx: WidgetContext }) {
  return (
    <WidgetCard ctx={ctx} page={{ id: "hero-statistics", label: t("Statistics") }}>
      <Reading />
    </WidgetCard>
  );
}
