// "What an error report holds": what is sent, what is never sent, an example of
// a hand-history line's shape, and where reports go and for how long.
import { t, translatable } from "../../frame/i18n/strings";
import { Button } from "../../ui/Button";
import { Dialog, DialogFooter } from "../../ui/Dialog";
import { Icon } from "../../ui/Icon";

const SENT = [
  translatable("What went wrong, and where in our code"),
  translatable("The app version"),
  translatable("Your operating system and its version"),
  translatable("Your processor type"),
  translatable("The poker client and its version"),
  translatable("For a hand history line we could not read, its shape"),
];

const NEVER_SENT = [
  translatable("Your hands, cards, results or chat"),
  translatable("Your screen name, or anyone else’s"),
  translatable("Your name, e-mail, IP address or computer name"),
  translatable("File and folder names that contain your user name"),
  translatable("Anything from memory: there are no crash dumps"),
];

function List({ title, items, sent }: { title: string; items: string[]; sent: boolean }) {
  return (
    <div>
      <h3 className="text-sm font-semibold">{title}</h3>
      <ul className="mt-2 space-y-1.5">
        {items.map((item) => (
          <li key={item} className="flex items-start gap-2 text-sm">
            <Icon name={sent ? "check" : "x"} className={`mt-0.5 shrink-0 ${sent ? "text-positive" : "text-negative"}`} />
            {t(item)}
          </li>
        ))}
      </ul>
    </div>
  );
}

/** The dialog. */
export function WhatIsSentDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  return (
    <Dialog open={open} title={t("What an error report holds")} size="md" onDismiss={onClose}>
      <div className="grid gap-6 sm:grid-cols-2">
        <List title={t("Sent")} items={SENT} sent />
        <List title={t("Never sent")} items={NEVER_SENT} sent={false} />
      </div>
      <div className="mt-5 rounded-xl border border-border bg-surface-raised p-4 text-sm">
        <p>{t("A shape is the line with everything we do not recognise taken out:")}</p>
        <p className="mt-3 text-xs text-text-muted">{t("In your hand history")}</p>
        <p className="font-mono">River_Rat99 collected 378 from side pot-1</p>
        <p className="mt-2 text-xs text-text-muted">{t("What we receive")}</p>
        <p className="font-mono">{"<?> collected N from side pot-N"}</p>
      </div>
      <p className="mt-4 text-sm text-text-muted">
        {t(
          "Reports go to Sentry, an error-report service, and are kept there for 30 days. The switch in Settings turns them off at once. The log on this computer stays either way, and it is yours.",
        )}
      </p>
      <DialogFooter>
        <Button variant="secondary" onClick={onClose}>
          {t("Close")}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
