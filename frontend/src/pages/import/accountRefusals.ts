// The settings' refusals of an account, which the page shows translated.
import { translatable } from "../../frame/i18n/strings";

export const ACCOUNT_REFUSAL_TEXTS: ReadonlySet<string> = new Set([
  translatable("Only your own accounts can be added: confirm that this one is yours"),
  translatable("That account was not in the restored backup"),
  translatable("A screen name cannot be empty"),
  translatable("That is too long for a screen name"),
  translatable("A screen name cannot hold line breaks or tabs"),
]);
