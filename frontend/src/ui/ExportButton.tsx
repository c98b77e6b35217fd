// A chip that saves an export: a spinning loader while busy, "Saved" with a
// check after a save, "Could not save" after a failure, and its label again
// 2,500 ms after either. A cancelled save goes back at once.
import { useEffect, useRef, useState } from "react";
import { t } from "../frame/i18n/strings";
import { ChipButton } from "./ChipButton";
import { Icon } from "./Icon";

const OUTCOME_SHOWN_MS = 2500;

export interface ExportButtonProps {
  /** Resolves true when saved, false when the user cancelled. */
  onExport: () => Promise<boolean>;
  label?: string;
  title?: string;
  disabled?: boolean;
}

type State = "idle" | "busy" | "saved" | "failed";

/** The export chip. */
export function ExportButton({ onExport, label, title, disabled = false }: ExportButtonProps) {
  const [state, setState] = useState<State>("idle");
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      if (timer.current !== null) clearTimeout(timer.current);
    };
  }, []);

  const show = (outcome: State) => {
    if (!mounted.current) return;
    setState(outcome);
    if (outcome === "idle") return;
    timer.current = setTimeout(() => setState("idle"), OUTCOME_SHOWN_MS);
  };

  const run = () => {
    setState("busy");
    onExport().then(
      (saved) => show(saved ? "saved" : "idle"),
      () => show("failed"),
    );
  };

  return (
    <ChipButton onClick={run} title={title} disabled={disabled || state === "busy"} aria-busy={state === "busy"}>
      {state === "busy" && <Icon name="loader-circle" className="animate-spin" />}
      {state === "saved" && <Icon name="check" />}
      {state === "failed" && <Icon name="circle-alert" />}
      {state === "idle" && <Icon name="download" />}
      {state === "saved" ? t("Saved") : state === "failed" ? t("Could not save") : (label ?? t("Export CSV"))}
    </ChipButton>
  );
}
