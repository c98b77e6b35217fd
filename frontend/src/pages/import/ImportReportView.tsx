// "What the import did": the report of the last import, its lines with their
// reasons, the question for each player whose hands were not kept, and the
// ways on.
import { useState } from "react";
import { useFrame } from "../../frame/FrameContext";
import { RichText } from "../../frame/i18n/RichText";
import { t } from "../../frame/i18n/strings";
import type { ImportReport } from "../../frame/import/importCommands";
import { ACCOUNT_REFUSAL_TEXTS } from "./accountRefusals";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon, type IconName } from "../../ui/Icon";
import { cx } from "../../ui/classes";
import { reportLines, reportTitle, type ReportLine, type Tone } from "./reportLines";

const TONE_ICONS: Record<Tone, IconName> = { done: "circle-check", note: "info", warning: "triangle-alert" };
const TONE_COLOURS: Record<Tone, string> = { done: "text-positive", note: "text-text-muted", warning: "text-tone-warm" };

function Line({ line }: { line: ReportLine }) {
  const [open, setOpen] = useState(false);
  return (
    <li className="flex flex-col gap-1">
      <div className="flex items-start gap-2 text-sm">
        <Icon name={TONE_ICONS[line.tone]} className={cx("mt-0.5 shrink-0", TONE_COLOURS[line.tone])} />
        <span className="flex-1">{line.text}</span>
        {line.why !== undefined && (
          <Button variant="ghost" size="sm" aria-expanded={open} onClick={() => setOpen((shown) => !shown)}>
            {t("Why?")}
          </Button>
        )}
      </div>
      {open && <p className="ml-6 text-sm text-text-muted">{line.why}</p>}
    </li>
  );
}

function AccountQuestion({ name, report }: { name: string; report: ImportReport }) {
  const { accounts, importer } = useFrame();
  const [working, setWorking] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const confirm = () => {
    setWorking(true);
    setFailure(null);
    importer.confirmAccount(name, report.notYoursSites[name] ?? [], accounts.add).catch((error: unknown) => {
      setWorking(false);
      if (typeof error !== "string") setFailure(t("The account could not be added."));
      else setFailure(ACCOUNT_REFUSAL_TEXTS.has(error) ? t(error) : error);
    });
  };
  return (
    <div className="flex flex-col gap-1">
      <div className="flex flex-wrap items-center justify-between gap-3 rounded-lg bg-surface-raised px-3 py-2 text-sm">
        <span>
          <RichText text="Is <name>{{name}}</name> you?" values={{ name }} tags={{ name: (inner) => <strong>{inner}</strong> }} />
        </span>
        <Button size="sm" disabled={working} onClick={confirm}>
          {working ? t("Reading your hands…") : t("Yes, {{name}} is me", { name })}
        </Button>
      </div>
      {failure !== null && <AlertLine>{failure}</AlertLine>}
    </div>
  );
}

export function ImportReportView({ report }: { report: ImportReport }) {
  const { importer, showImportedHands } = useFrame();
  return (
    <section aria-label={t("What the import did")} data-testid="import-report" className="mb-8 flex flex-col gap-4 rounded-xl border border-border bg-surface p-5">
      <h2 className="text-lg font-semibold">{reportTitle(report)}</h2>
      <ul className="flex flex-col gap-2">
        {reportLines(report).map((line) => (
          <Line key={line.text} line={line} />
        ))}
      </ul>
      {report.notYoursPlayedBy.map((name) => (
        <AccountQuestion key={name} name={name} report={report} />
      ))}
      <div className="flex justify-end gap-2">
        {report.importId !== null && (
          <Button variant="secondary" onClick={() => showImportedHands(report.importId!)}>
            {t("Show imported hands")}
          </Button>
        )}
        <Button onClick={importer.dismiss}>{t("Done")}</Button>
      </div>
    </section>
  );
}
