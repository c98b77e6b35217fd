// The fold-out under a report's table that says how each of its columns is counted.
import { t } from "../../frame/i18n/strings";
import { Collapsible } from "../../ui/Collapsible";
import { help, type HelpKey } from "./reportTexts";

export function HowCounted({ columns }: { columns: readonly HelpKey[] }) {
  return (
    <Collapsible title={t("How these are counted")}>
      <dl className="grid gap-2 text-sm">
        {columns.map((key) => (
          <div key={key}>
            <dt className="font-semibold">{help(key).name}</dt>
            <dd className="text-text-muted">{help(key).how}</dd>
          </div>
        ))}
      </dl>
    </Collapsible>
  );
}
