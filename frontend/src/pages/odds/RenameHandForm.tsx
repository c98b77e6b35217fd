// The form that gives a practice hand a new name, in place of its title.
import { useEffect, useId, useState } from "react";
import { t } from "../../frame/i18n/strings";
import { IconButton } from "../../ui/IconButton";
import { TextInput } from "../../ui/TextInput";
import { handTitle, type PracticeHand } from "./practiceHands";

export interface RenameHandFormProps {
  hand: PracticeHand;
  /** Called with the new name, or null to leave the name as it was. */
  onDone: (name: string | null) => void;
}

export function RenameHandForm({ hand, onDone }: RenameHandFormProps) {
  const [name, setName] = useState(hand.name.trim() === "" ? handTitle(hand) : hand.name);
  const fieldId = useId();
  useEffect(() => document.getElementById(fieldId)?.focus(), [fieldId]);
  return (
    <form
      className="flex flex-1 items-center gap-1"
      onSubmit={(event) => {
        event.preventDefault();
        onDone(name);
      }}
    >
      <TextInput
        id={fieldId}
        aria-label={t("Name or note")}
        value={name}
        maxLength={80}
        className="h-8"
        onChange={(event) => setName(event.target.value)}
        onFocus={(event) => event.target.select()}
        onKeyDown={(event) => {
          if (event.key !== "Escape") return;
          event.stopPropagation();
          event.preventDefault();
          onDone(null);
        }}
      />
      <IconButton type="submit" icon="check" label={t("Keep the name")} size="sm" />
      <IconButton icon="x" label={t("Leave the name as it was")} size="sm" onClick={() => onDone(null)} />
    </form>
  );
}
