// The sidebar's table-simulator switch: a dashed button that opens or closes
// a practice table with the HUD over it.
import { t } from "../i18n/strings";
import { cx } from "../../ui/classes";
import { Icon } from "../../ui/Icon";
import { Tooltip } from "../../ui/Tooltip";

export interface SimulatorSwitchProps {
  running: boolean;
  starting: boolean;
  problem: string | null;
  toggle: () => void;
  collapsed: boolean;
}

/** The switch; shown only inside the desktop application. */
export function SimulatorSwitch({ running, starting, problem, toggle, collapsed }: SimulatorSwitchProps) {
  const label = starting ? t("Starting…") : t("Simulator");
  const description =
    problem !== null
      ? t("Could not start the table simulator. Try again.")
      : running
        ? t("Close the table simulator")
        : t("Open a practice table with the HUD over it");
  const tip = collapsed ? `${label}: ${description}` : description;
  return (
    <Tooltip content={tip} className="w-full">
      <button
        type="button"
        onClick={toggle}
        disabled={starting}
        aria-pressed={running}
        aria-label={collapsed ? label : undefined}
        className={cx(
          "flex h-9 w-full items-center gap-3 rounded-lg border border-dashed px-2.5 text-sm transition-colors",
          problem !== null ? "border-negative text-negative" : "border-accent text-accent",
          running ? "bg-accent/15 font-medium" : "hover:bg-accent/10",
          starting && "cursor-wait",
        )}
      >
        <Icon
          name={starting ? "loader-circle" : "monitor-play"}
          size={18}
          strokeWidth={1.75}
          className={cx("shrink-0", starting && "animate-spin motion-reduce:animate-none")}
        />
        {collapsed ? <span className="sr-only">{label}</span> : <span className="truncate">{label}</span>}
        {running && !collapsed && <span className="ml-auto size-2 shrink-0 rounded-full bg-fish" />}
      </button>
    </Tooltip>
  );
}
