// Beta feedback: a bug report or a wish for a feature, a click away, and the
// number of bugs the user reported on the ideas board as pandas petted; its ×
// takes it off the board.
import { useFrameIfAny } from "../../../frame/FrameContext";
import { t } from "../../../frame/i18n/strings";
import { openIdeasBoard, useIdeasAvailable, useOwnBugCount } from "../../../frame/ideas/ideasBoard";
import { Button } from "../../../ui/Button";
import { Icon } from "../../../ui/Icon";
import { IconButton } from "../../../ui/IconButton";
import { removeWidget } from "../layout";
import { WidgetCard } from "../WidgetCard";
import type { WidgetContext } from "../widgetContext";
import { widgetInfo } from "../widgetCatalogue";
import { PandaMark } from "./PandaMark";

const MOST_PANDAS = 6;

export function BetaFeedback({ ctx }: { ctx: WidgetContext }) {
  const frame = useFrameIfAny();
  const available = useIdeasAvailable() === true;
  const reported = useOwnBugCount();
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
  const newPost = { page: "new" as const, title: "" };
  // With the board, both open it on a new post; without it, a bug goes to Help's report and an idea to the board's notice.
  const reportBug = () => {
    if (frame === null) return;
    if (available && ideasBuilt) openIdeasBoard(frame.navigate, "bug", { view: newPost });
    else frame.navigate("help", { focus: "bug-report" });
  };
  const wishFeature = () => {
    if (frame !== null) openIdeasBoard(frame.navigate, "idea", available ? { view: newPost } : {});
  };
  return (
    <WidgetCard ctx={ctx} controls={remove}>
      <div className="flex flex-col gap-3">
        {available && reported !== null && (
          <div className="flex items-center gap-2" data-testid="pandas">
            <span className="flex gap-0.5 text-text" aria-hidden="true">
              {Array.from({ length: Math.min(reported, MOST_PANDAS) }, (_, index) => (
                <PandaMark key={index} />
              ))}
            </span>
            <span className="text-sm font-medium">{t("{{count}} pandas petted", { count: reported })}</span>
          </div>
        )}
        <p className="text-sm text-text-muted">{t("Every bug you report, we pet a panda.")}</p>
        <div className="flex flex-wrap gap-2">
          <Button size="sm" variant="secondary" disabled={!helpBuilt && !(available && ideasBuilt)} onClick={reportBug}>
            <Icon name="bug" />
            {t("Report a bug")}
          </Button>
          <Button size="sm" variant="secondary" disabled={!ideasBuilt} onClick={wishFeature}>
            <Icon name="lightbulb" />
            {t("Wish for a feature")}
          </Button>
        </div>
      </div>
    </WidgetCard>
  );
}
