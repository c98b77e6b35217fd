// How a refused add or answer is shown: the back end's known refusals in the
// user's language, any other text as it came, and a sentence of our own when
// the error is not a text at all.
import { t, translatable } from "../i18n/strings";
import { ACCOUNT_REFUSALS } from "./accountCommands";

const KNOWN: ReadonlySet<string> = new Set(Object.values(ACCOUNT_REFUSALS));

// The known refusals, marked for the translation files.
translatable("Only your own accounts can be added: confirm that this one is yours");
translatable("That account was not in the restored backup");
translatable("A screen name cannot be empty");
translatable("That is too long for a screen name");
translatable("A screen name cannot hold line breaks or tabs");

/** The text to show for a failed add or answer. */
export function refusalText(error: unknown): string {
  if (typeof error !== "string") return t("The account could not be added.");
  return KNOWN.has(error) ? t(error) : error;
}
