// The bug report dialog's logic: its stages, when a report may be sent, the
// outcome messages, and the e-mail that stands in for a report that cannot go.
import { translatable } from "../../frame/i18n/strings";
import { SUPPORT_EMAIL } from "../../frame/website";

export type Outcome = "sent" | "reportsOff" | "unavailable" | "notDelivered";
export type Stage = "writing" | "sending" | Outcome;

export const OUTCOME_MESSAGES: Record<Exclude<Outcome, "sent">, string> = {
  reportsOff: translatable(
    "Anonymous error reports are off, and a bug report travels the same way. Turn them on in Settings and send again, or e-mail us instead.",
  ),
  unavailable: translatable("This build cannot send reports. E-mail us instead; your text is in the message."),
  notDelivered: translatable("The report could not reach us just now. Try again in a moment, or e-mail it."),
};

export const SHORTEST_REPORT = 10;

/** Whether `text` may be sent at `stage`. */
export function canSend(text: string, stage: Stage): boolean {
  return text.trim().length >= SHORTEST_REPORT && stage !== "sending";
}

/** The address of an e-mail holding the report. */
export function mailtoAddress(text: string, version: string | null): string {
  const body = [text.trim(), "", "—", `Tarsk HUD ${version ?? "(version unknown)"}`].join("\n");
  return `mailto:${SUPPORT_EMAIL}?subject=Tarsk%20HUD%3A%20bug%20report&body=${encodeURIComponent(body)}`;
}
