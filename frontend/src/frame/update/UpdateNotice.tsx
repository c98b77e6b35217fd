// The sidebar's update notice: a button the width of the sidebar that offers
// the found version a restart away, warm when the update is required. It shows
// once the background download is over, or at once for a required update,
// with the download's progress as a bar behind its label.
import { t } from "../i18n/strings";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { Tooltip } from "../../ui/Tooltip";
import type { UpdateInfo } from "./updateCommands";
import { busyLabel, type UpdatePhase } from "./updatePhase";

export interface UpdateNoticeProps {
  update: UpdateInfo | null;
  phase: UpdatePhase;
  onInstall: () => void;
  collapsed: boolean;
}

/** The notice, or nothing while there is nothing to offer. */
export function UpdateNotice({ update, phase, onInstall, collapsed }: UpdateNoticeProps) {
  if (update === null || (!update.required && phase.kind === "downloading")) return null;
  const busy = busyLabel(phase);
  const required = update.required;
  const label = busy ?? (required ? t("Update needed") : t("Update to {{version}}", { version: update.version }));
  const description = required
    ? t("The HUD needs version {{version}}: install it and restart.", { version: update.version })
    : t("Install version {{version}} and restart.", { version: update.version });
  const progress = (phase.kind === "downloading" || phase.kind === "installing") && phase.progress !== null ? phase.progress : null;
  const tone = required ? "text-tone-warm" : "text-accent";
  const icon = busy !== null ? "loader-circle" : required ? "triangle-alert" : "arrow-down-to-line";
  const button = (
    <button
      type="button"
      onClick={onInstall}
      disabled={busy !== null}
      aria-label={label}
      data-update-notice={required ? "required" : "offered"}
      className={cx(
        "relative flex h-8 w-full items-center gap-2 overflow-hidden rounded-lg px-2.5 text-sm font-medium disabled:cursor-wait",
        required ? "bg-tone-warm/15 text-tone-warm" : "bg-accent/15 text-accent",
      )}
    >
      {progress !== null && (
        <span
          aria-hidden
          className={cx(
            "absolute inset-y-0 left-0 opacity-20 transition-[width] duration-300 motion-reduce:transition-none",
            required ? "bg-tone-warm" : "bg-accent",
          )}
          style={{ width: `${progress * 100}%` }}
        />
      )}
      <span className="relative shrink-0">
        <Icon name={icon} size={16} className={cx(busy !== null && "animate-spin motion-reduce:animate-none")} />
        {collapsed && busy === null && (
          <span aria-hidden className={cx("absolute -top-0.5 -right-0.5 size-1.5 rounded-full", required ? "bg-tone-warm" : "bg-accent")} />
        )}
      </span>
      {!collapsed && <span className="relative truncate">{label}</span>}
      {!collapsed && busy === null && (
        <span aria-hidden className={cx("relative ml-auto size-2 shrink-0 animate-pulse rounded-full motion-reduce:animate-none", tone.replace("text-", "bg-"))} />
      )}
    </button>
  );
  return (
    <Tooltip content={collapsed ? `${label}: ${description}` : description} className="w-full">
      {button}
    </Tooltip>
  );
}
