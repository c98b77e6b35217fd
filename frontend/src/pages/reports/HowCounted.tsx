// How figures are counted, as a list of names and explanations: the fold-out
// under a report's table, and the lists of the habits view's explanations.
import { t } from "../../frame/i18n/strings";
import { Collapsible } from "../../ui/Collapsible";
import { help, type Help, type HelpKey } from "./reportTexts";

/** Each figure's name and how it is counted. */
export function CountedList({ items }: { items: readonly Help[] }) {
  return (
    <dl className="grid gap-2 text-sm">
      {items.map((item) => (
        <div key={item.name}>
          <dt className="font-semibold">{item.name}</dt>
          <dd className="text-text-muted">{item.how}</dd>
        </div>
      ))}
    </dl>
  );
}

export function HowCounted({ columns }: { columns: readonly HelpKey[] }) {
  return (
    <Collapsible title={t("How these are counted")}>
      <CountedList items={columns.map(help)} />
    </Collapsible>
  );
}
