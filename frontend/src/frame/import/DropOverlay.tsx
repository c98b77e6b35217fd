// The full-window overlay while files are dragged over the main window: what
// a drop would do. It takes no pointer input, so the drop reaches the window.
import { t } from "../i18n/strings";
import { Icon } from "../../ui/Icon";
import { cx } from "../../ui/classes";
import type { Dragging } from "./useImportRunner";

export function DropOverlay({ dragging, busy }: { dragging: Dragging; busy: boolean }) {
  if (dragging === null) return null;
  const refused = busy || dragging.importable === 0;
  let title: string;
  if (busy) title = t("An import is already running");
  else if (dragging.importable === 0) title = t("Only hand history .txt files, or .zip archives of them, can be imported");
  else if (dragging.importable === null) title = t("Drop to import");
  else title = t("Drop to import {{count}} items", { count: dragging.importable });
  const detail = busy
    ? t("Wait for it to finish, then drop them again.")
    : t("PokerStars .txt files, .zip archives or whole folders of them. Only your own hands are kept.");
  return (
    <div
      data-testid="drop-overlay"
      className={cx(
        "pointer-events-none fixed inset-0 z-40 flex items-center justify-center p-8 backdrop-blur-sm",
        refused ? "bg-app/80" : "bg-accent/10",
      )}
    >
      <div
        className={cx(
          "flex h-full w-full flex-col items-center justify-center gap-4 rounded-2xl border-2 border-dashed text-center",
          refused ? "border-border text-text-muted" : "border-accent text-text",
        )}
      >
        <span className={cx("flex size-14 items-center justify-center rounded-full", refused ? "bg-surface" : "bg-accent/15 text-accent")}>
          <Icon name={refused ? "ban" : "folder-input"} size={28} />
        </span>
        <p className="max-w-xl text-xl font-semibold">{title}</p>
        <p className="max-w-xl text-sm text-text-muted">{detail}</p>
      </div>
    </div>
  );
}
