// The "Your accounts" item of one site: the names that count there, each with a
// remove button and its confirmation; the names found in the site's hand
// histories, each to confirm with "That’s me"; and the add-account form behind
// "Add an account" or "Add another account".
import { useState } from "react";
import { RichText } from "../i18n/RichText";
import { t } from "../i18n/strings";
import type { SiteId } from "../settings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { Icon } from "../../ui/Icon";
import { AddAccountForm } from "./AddAccountForm";
import { refusalText } from "./refusal";

export interface YourAccountsProps {
  site: SiteId;
  /** The site's display name. */
  siteName: string;
  /** The names that count on the site. */
  names: readonly string[];
  /** The names found in the site's hand histories. */
  found: readonly string[];
  add: (name: string, ownAccount: boolean, site: SiteId | null) => Promise<void>;
  remove: (name: string, site: SiteId | null) => void;
}

/** Done when the site has at least one name. */
export function yourAccountsDone(names: readonly string[]): boolean {
  return names.length > 0;
}

/** The item's one-line summary. */
export function yourAccountsSummary(siteName: string, names: readonly string[]): string {
  return names.length > 0
    ? t("Only hands you played are kept, as {{site}} requires: a hand counts as yours when one of these played it.", { site: siteName })
    : t("None confirmed yet. Only hands you played are kept, as {{site}} requires, so tell us which screen names are yours.", {
        site: siteName,
      });
}

/** The body of the item. */
export function YourAccounts({ site, names, found, add, remove }: YourAccountsProps) {
  const [confirming, setConfirming] = useState<string | null>(null);
  const [formOpen, setFormOpen] = useState(false);
  const [adding, setAdding] = useState<string | null>(null);
  const [refusals, setRefusals] = useState<Record<string, string>>({});

  const confirmFound = (name: string) => {
    setAdding(name);
    setRefusals(({ [name]: _, ...rest }) => rest);
    add(name, true, site).then(
      () => setAdding(null),
      (error: unknown) => {
        setAdding(null);
        setRefusals((current) => ({ ...current, [name]: refusalText(error) }));
      },
    );
  };

  const shownConfirmation = confirming !== null && names.includes(confirming) ? confirming : null;

  return (
    <div className="flex flex-col gap-4">
      {names.length > 0 && (
        <ul aria-label={t("Your accounts")} className="flex flex-wrap gap-2">
          {names.map((name) => (
            <li key={name} className="inline-flex h-8 items-center gap-1.5 rounded-full border border-border bg-surface-raised pr-1 pl-3 text-sm">
              <Icon name="check" size={14} className="text-positive" />
              {name}
              <button
                type="button"
                aria-label={t("Remove {{name}}", { name })}
                onClick={() => setConfirming((current) => (current === name ? null : name))}
                className="flex size-6 items-center justify-center rounded-full text-text-muted hover:bg-contrast/10 hover:text-text"
              >
                <Icon name="x" size={14} />
              </button>
            </li>
          ))}
        </ul>
      )}
      {shownConfirmation !== null && (
        <div role="group" aria-label={t("Confirm removing the account")} className="rounded-lg border border-border p-3">
          <p className="text-sm">
            {t(
              "Remove {{name}} and take its hands out of Tarsk HUD? Hands still in your PokerStars folder come back if you add the account again.",
              { name: shownConfirmation },
            )}
          </p>
          <div className="mt-3 flex justify-end gap-2">
            <Button variant="secondary" size="sm" onClick={() => setConfirming(null)}>
              {t("Cancel")}
            </Button>
            <Button
              variant="danger"
              size="sm"
              onClick={() => {
                remove(shownConfirmation, site);
                setConfirming(null);
              }}
            >
              {t("Remove")}
            </Button>
          </div>
        </div>
      )}
      {found.length > 0 && (
        <div className="flex flex-col gap-2">
          <p className="text-xs font-medium tracking-wide text-text-muted uppercase">{t("Found in your hand histories")}</p>
          {found.map((name) => (
            <div key={name} className="flex flex-col gap-1">
              <div className="flex items-center justify-between gap-3">
                <span className="text-sm">
                  <RichText text="Is <bold>{{name}}</bold> you?" values={{ name }} tags={{ bold: (inner) => <strong>{inner}</strong> }} />
                </span>
                <Button size="sm" disabled={adding === name} onClick={() => confirmFound(name)}>
                  <Icon name="check" />
                  {t("That’s me")}
                </Button>
              </div>
              {refusals[name] !== undefined && <AlertLine>{refusals[name]}</AlertLine>}
            </div>
          ))}
        </div>
      )}
      {formOpen ? (
        <AddAccountForm site={site} add={add} onAdded={() => setFormOpen(false)} onCancel={() => setFormOpen(false)} />
      ) : (
        <div>
          <Button variant="secondary" size="sm" onClick={() => setFormOpen(true)}>
            <Icon name="plus" />
            {names.length === 0 ? t("Add an account") : t("Add another account")}
          </Button>
        </div>
      )}
    </div>
  );
}
