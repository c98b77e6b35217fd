// The question a page asks while no screen name is the user's yet: the first
// name found in the hand histories, to confirm with "That’s me"; the other
// names found in a drop-down (or, with none, a link) that also leads to the
// add-account form for a name of the user's own.
import { useState } from "react";
import { RichText } from "../i18n/RichText";
import { t } from "../i18n/strings";
import type { SiteId } from "../settings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { LinkButton } from "../../ui/LinkButton";
import { Select } from "../../ui/Select";
import { AddAccountForm } from "./AddAccountForm";
import { refusalText } from "./refusal";

export interface AccountConfirmationProps {
  /** The names found in the hand histories, the likeliest first. */
  suggestions: readonly string[];
  /** The site a name was found on, when one is known. */
  siteOf: (name: string) => SiteId | null;
  add: (name: string, ownAccount: boolean, site: SiteId | null) => Promise<void>;
}

// The drop-down's two entries that are not names.
const CHOOSE = "\u0000choose";
const ANOTHER = "\u0000another";

/** The account confirmation; nothing while no name was found. */
export function AccountConfirmation({ suggestions, siteOf, add }: AccountConfirmationProps) {
  const [working, setWorking] = useState<string | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [first, ...others] = suggestions;
  if (first === undefined) return null;

  const confirm = (name: string) => {
    setWorking(name);
    setRefusal(null);
    add(name, true, siteOf(name)).then(
      () => setWorking(null),
      (error: unknown) => {
        setWorking(null);
        setRefusal(refusalText(error));
      },
    );
  };
  const choose = (value: string) => {
    if (value === ANOTHER) setFormOpen(true);
    else if (value !== CHOOSE) confirm(value);
  };

  return (
    <div className="flex w-full max-w-md flex-col gap-3 text-left" data-testid="account-confirmation">
      <div className="flex flex-wrap items-center justify-between gap-3 rounded-lg bg-surface-raised px-3 py-2">
        <span className="text-sm">
          <RichText text="Is <bold>{{name}}</bold> you?" values={{ name: first }} tags={{ bold: (inner) => <strong>{inner}</strong> }} />
        </span>
        <Button size="sm" disabled={working !== null} onClick={() => confirm(first)}>
          <Icon name="check" />
          {working === first ? t("Reading your hands…") : t("That’s me")}
        </Button>
      </div>
      {refusal !== null && <AlertLine>{refusal}</AlertLine>}
      {formOpen ? (
        <AddAccountForm site={null} add={add} onAdded={() => setFormOpen(false)} onCancel={() => setFormOpen(false)} />
      ) : others.length > 0 ? (
        <label className="flex flex-wrap items-center gap-2 text-sm">
          {t("No, I’m one of these:")}
          <Select
            label={t("No, I’m one of these:")}
            size="sm"
            value={CHOOSE}
            disabled={working !== null}
            options={[
              { value: CHOOSE, label: t("Choose…") },
              ...others.map((name) => ({ value: name, label: name })),
              { value: ANOTHER, label: t("Another name…") },
            ]}
            onChange={choose}
          />
        </label>
      ) : (
        <LinkButton tone="muted" className="self-start" onClick={() => setFormOpen(true)}>
          {t("No, another name")}
        </LinkButton>
      )}
    </div>
  );
}
