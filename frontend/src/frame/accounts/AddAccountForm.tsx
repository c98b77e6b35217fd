// The form with which the user adds one of their accounts: the screen name as
// the site shows it, and a box that confirms it is the user's own account. The
// name is sent as typed; the back end strips it.
import { useId, useState, type FormEvent } from "react";
import { t } from "../i18n/strings";
import type { SiteId } from "../settings";
import { AlertLine } from "../../ui/AlertLine";
import { Button } from "../../ui/Button";
import { TextInput } from "../../ui/TextInput";
import { refusalText } from "./refusal";

const MAX_TYPED = 64;

export interface AddAccountFormProps {
  site: SiteId | null;
  add: (name: string, ownAccount: boolean, site: SiteId | null) => Promise<void>;
  /** Called after an account was added. */
  onAdded?: () => void;
  /** Shows "Cancel" (the form was opened from a button) and focuses the field. */
  onCancel?: () => void;
}

/** The add-account form. */
export function AddAccountForm({ site, add, onAdded, onCancel }: AddAccountFormProps) {
  const nameId = useId();
  const ownId = useId();
  const [name, setName] = useState("");
  const [own, setOwn] = useState(false);
  const [adding, setAdding] = useState(false);
  const [refusal, setRefusal] = useState<string | null>(null);
  const ready = name.trim() !== "" && own && !adding;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!ready) return;
    setAdding(true);
    setRefusal(null);
    add(name, own, site).then(
      () => {
        setAdding(false);
        onAdded?.();
      },
      (error: unknown) => {
        setAdding(false);
        setRefusal(refusalText(error));
      },
    );
  };

  return (
    <form onSubmit={submit} className="flex flex-col gap-3">
      <label htmlFor={nameId} className="text-sm font-medium">
        {t("Screen name, exactly as the poker site shows it")}
      </label>
      <TextInput
        id={nameId}
        value={name}
        maxLength={MAX_TYPED}
        autoComplete="off"
        spellCheck={false}
        autoFocus={onCancel !== undefined}
        onChange={(event) => setName(event.target.value)}
      />
      <label htmlFor={ownId} className="flex items-start gap-2 text-sm">
        <input id={ownId} type="checkbox" checked={own} onChange={(event) => setOwn(event.target.checked)} className="mt-0.5 size-4 accent-accent" />
        {t("This is my own account, and I played its hands myself. Hands of other players cannot be kept.")}
      </label>
      {refusal !== null && <AlertLine>{refusal}</AlertLine>}
      <div className="flex justify-end gap-2">
        {onCancel !== undefined && (
          <Button variant="secondary" size="sm" onClick={onCancel}>
            {t("Cancel")}
          </Button>
        )}
        <Button type="submit" size="sm" disabled={!ready}>
          {t("Add account")}
        </Button>
      </div>
    </form>
  );
}
