// Beta feedback: a bug report or a wish for a feature, a click away; its ×
// takes it off the board.
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { Button } from "../../../ui/Button";
import { Icon } from "../../../ui/Icon";
import { IconButton } from "../../../ui/IconButton";
import { removeWidget } from "../layout";
import { WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { widgetInfo } from "../widgetCatalogue";

export function BetaFeedback({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const name = t(widgetInfo("betaFeedback").title);
  const remove = ctx.preview ? null : (
    <IconButton
      icon="x"
      size="sm"
      className="no-drag"
      label={t("Remove {{name}}", { name })}
      onClick={() => ctx.onLayout({ ...ctx.layout, places: removeWidget(ctx.layout.places, "betaFeedback") })}
    />
  );
  const helpBuilt = frame !== null && frame.isBuilt("help");
  const ideasBuilt = frame !== null && frame.isBuilt("ideas");
  return (
    <WidgetCard ctx={ctx} controls={remove}>
      <div className="flex flex-col gap-3">
        <p className="text-sm text-text-muted">{t("Every bug you report, we pet a panda.")}</p>
        <div className="flex flex-wrap gap-2">
          <Button size="sm" variant="secondary" disabled={!helpBuilt} onClick={() => frame?.navigate("help", { focus: "bug-report" })}>
            <Icon name="bug" />
            {t("Report a bug")}
          </Button>
          <Button size="sm" variant="secondary" disabled={!ideasBuilt} onClick={() => frame?.navigate("ideas")}>
            <Icon name="lightbulb" />
            {t("Wish for a feature")}
          </Button>
        </div>
      </div>
    </WidgetCard>
  );
}
