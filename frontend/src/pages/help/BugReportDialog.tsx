// The dialog that sends a bug report the user writes. Its text is kept when
// it is cancelled and emptied once a report was sent; an answer that arrives
// after the dialog was closed or sent again is ignored.
import { useRef, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { SUPPORT_EMAIL } from "../../frame/website";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { Icon } from "../../ui/Icon";
import { canSend, mailtoAddress, OUTCOME_MESSAGES, type Outcome, type Stage } from "./bugReport";

export interface BugReportDialogProps {
  open: boolean;
  version: string | null;
  onClose: () => void;
  onSend: (text: string) => Promise<Outcome>;
  onOpenSettings: () => void;
}

/** The dialog. */
export function BugReportDialog({ open, version, onClose, onSend, onOpenSettings }: BugReportDialogProps) {
  const [text, setText] = useState("");
  const [stage, setStage] = useState<Stage>("writing");
  const request = useRef(0);

  const send = () => {
    if (!canSend(text, stage)) return;
    setStage("sending");
    const mine = ++request.current;
    onSend(text.trim()).then(
      (outcome) => request.current === mine && setStage(outcome),
      () => request.current === mine && setStage("notDelivered"),
    );
  };
  const close = () => {
    request.current += 1;
    if (stage === "sent") setText("");
    setStage("writing");
    onClose();
  };

  const message = stage === "reportsOff" || stage === "unavailable" || stage === "notDelivered" ? OUTCOME_MESSAGES[stage] : null;
  return (
    <Dialog open={open} title={t("Report a bug")} size="md" onDismiss={close}>
      {stage === "sent" ? (
        <div className="flex flex-col items-center gap-2 py-4 text-center" data-bug-report-sent>
          <Icon name="circle-check" size={32} className="text-positive" />
          <p className="font-semibold">{t("Thank you")}</p>
          <p className="text-sm text-text-muted">
            {t("Your report is with us. If we need more, the log folder is the place to look, and so is this page’s e-mail.")}
          </p>
        </div>
      ) : (
        <form
          className="flex flex-col gap-3"
          onSubmit={(event) => {
            event.preventDefault();
            send();
          }}
        >
          <label className="flex flex-col gap-2 text-sm">
            {t("What went wrong, and what you expected instead? A step or two to get there helps.")}
            <textarea
              autoFocus
              rows={6}
              value={text}
              disabled={stage === "sending"}
              placeholder={t("e.g. After I closed one of two tables, the HUD on the other stopped updating until I restarted the app.")}
              onChange={(event) => {
                setText(event.target.value);
                if (message !== null) setStage("writing");
              }}
              className="resize-y rounded-lg border border-border bg-surface-raised p-3 text-sm"
            />
          </label>
          <p className="text-xs text-text-muted">
            {t("Goes to {{email}} with the app version, your system, and the last lines of the app’s log, names and paths taken out. Never your hands, cards or screen names.", { email: SUPPORT_EMAIL })}
          </p>
          {message !== null && (
            <p role="alert" className="rounded-lg bg-tone-warm/10 p-3 text-sm text-tone-warm">
              {t(message)}
            </p>
          )}
        </form>
      )}
      <DialogFooter>
        {stage === "sent" ? (
          <Button onClick={close}>{t("Close")}</Button>
        ) : (
          <>
            {stage === "reportsOff" && (
              <Button
                variant="secondary"
                onClick={() => {
                  close();
                  onOpenSettings();
                }}
              >
                {t("Open Settings")}
              </Button>
            )}
            {message !== null && (
              <a className="mr-auto self-center text-sm text-accent underline" href={mailtoAddress(text, version)}>
                {t("E-mail instead")}
              </a>
            )}
            <Button variant="ghost" onClick={close}>
              {t("Cancel")}
            </Button>
            {stage !== "unavailable" && (
              <Button disabled={!canSend(text, stage)} onClick={send}>
                <Icon name={stage === "sending" ? "loader-circle" : "bug"} className={stage === "sending" ? "animate-spin" : undefined} />
                {stage === "sending" ? t("Sending…") : stage === "notDelivered" ? t("Try again") : t("Send report")}
              </Button>
            )}
          </>
        )}
      </DialogFooter>
    </Dialog>
  );
}
