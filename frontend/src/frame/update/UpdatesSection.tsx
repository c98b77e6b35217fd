// The Settings page's updates part: the running version, a check, and the
// install of a found version with its notes.
import { useState } from "react";
import { t } from "../i18n/strings";
import { WEBSITE_NAME } from "../website";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { Tooltip } from "../../ui/Tooltip";
import type { UpdateInfo } from "./updateCommands";

export interface UpdatesSectionProps {
  version: string | null;
  onCheck: () => Promise<UpdateInfo | null>;
  onInstall: () => Promise<boolean>;
  found: UpdateInfo | null;
}

type SectionState =
  | { kind: "idle" }
  | { kind: "checking" }
  | { kind: "newest" }
  | { kind: "found"; update: UpdateInfo }
  | { kind: "installing"; update: UpdateInfo }
  | { kind: "problem"; message: string; update: UpdateInfo | null };

function shownUpdate(state: SectionState, found: UpdateInfo | null): UpdateInfo | null {
  if (state.kind === "found" || state.kind === "installing") return state.update;
  if (state.kind === "problem") return state.update;
  if (state.kind === "idle") return found;
  return null;
}

function statusLine(state: SectionState, update: UpdateInfo | null): string | null {
  if (state.kind === "checking") return t("Looking for a newer version…");
  if (state.kind === "newest") return t("This is the newest version.");
  if (state.kind === "problem") return state.message;
  if (update === null) return null;
  return update.required
    ? t("Version {{version}} is out. The HUD needs it: install it to use the HUD again.", { version: update.version })
    : t("Version {{version}} is out.", { version: update.version });
}

/** The updates part. */
export function UpdatesSection({ version, onCheck, onInstall, found }: UpdatesSectionProps) {
  const [state, setState] = useState<SectionState>(() => (found !== null ? { kind: "found", update: found } : { kind: "idle" }));
  const update = shownUpdate(state, found);

  const check = () => {
    setState({ kind: "checking" });
    onCheck().then(
      (answer) => setState(answer !== null ? { kind: "found", update: answer } : { kind: "newest" }),
      () => setState({ kind: "problem", message: t("Could not reach {{site}}. Try again later.", { site: WEBSITE_NAME }), update: null }),
    );
  };
  const install = (chosen: UpdateInfo) => {
    setState({ kind: "installing", update: chosen });
    onInstall().then(
      (asked) => {
        if (!asked) setState({ kind: "found", update: chosen });
      },
      () =>
        setState({
          kind: "problem",
          message: t("The update could not be installed. Try again, or download it from {{site}}.", { site: WEBSITE_NAME }),
          update: chosen,
        }),
    );
  };

  const status = statusLine(state, update);
  return (
    <div className="flex flex-col gap-3 p-4" data-updates-section>
      <Tooltip content={t("No-Limit Hold'em. Omaha comes later, in a Hold'em + Omaha version.")}>
        <h3 className="text-sm font-semibold">{`Tarsk HUD Hold'em ${version ?? ""}`}</h3>
      </Tooltip>
      {status !== null && <p className="text-sm text-text-muted">{status}</p>}
      <div>
        {update !== null ? (
          <Button size="sm" disabled={state.kind === "installing"} onClick={() => install(update)}>
            <Icon name={state.kind === "installing" ? "loader-circle" : "download"} className={state.kind === "installing" ? "animate-spin" : undefined} />
            {state.kind === "installing" ? t("Installing…") : t("Install and restart")}
          </Button>
        ) : (
          <Button size="sm" variant="secondary" disabled={state.kind === "checking"} onClick={check}>
            <Icon name="refresh-cw" className={state.kind === "checking" ? "animate-spin" : undefined} />
            {t("Check for updates")}
          </Button>
        )}
      </div>
      {update?.notes != null && update.notes !== "" && (
        <div className="rounded-lg border border-border p-3 text-sm whitespace-pre-line text-text-muted">{update.notes}</div>
      )}
    </div>
  );
}
