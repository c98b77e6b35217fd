// Currency: the currency the reports show money in, automatic (the one played
// most) or one of the four. It lists the currencies found in the hands and warns
// when the chosen one was never played.
import { Fragment } from "react";
import { useFrame } from "../../frame/FrameContext";
import { formatNumber } from "../../frame/format/numbers";
import { t, translatable } from "../../frame/i18n/strings";
import { useQuery } from "../../frame/queries/useQuery";
import type { Currency } from "../../frame/format/money";
import { Select } from "../../ui/Select";
import { SettingRow } from "../../ui/SettingRow";
import type { CurrencyPlayed as WireCurrencyPlayed } from "../../frame/generated/commands";

export type CurrencyPlayed = WireCurrencyPlayed;

type Choice = Currency | "auto";

const CURRENCIES: readonly Currency[] = ["eur", "usd", "gbp", "cad"];

const NAMES: Record<Currency, string> = {
  eur: translatable("Euros (€)"),
  usd: translatable("US dollars ($)"),
  gbp: translatable("Pounds (£)"),
  cad: translatable("Canadian dollars (C$)"),
};

/** The stored choice: one of the four currencies, else automatic. */
function readCurrencyChoice(money: unknown): Choice {
  const currency = typeof money === "object" && money !== null ? (money as { currency?: unknown }).currency : undefined;
  return CURRENCIES.includes(currency as Currency) ? (currency as Currency) : "auto";
}

function both(first: string, second: string): string {
  return t("{{first}} and {{second}}", { first, second });
}

function counts(entry: CurrencyPlayed): string {
  const parts: string[] = [];
  if (entry.cashHands > 0) parts.push(t("{{n}} cash hands", { n: formatNumber(entry.cashHands), count: entry.cashHands }));
  if (entry.tournaments > 0) parts.push(t("{{n}} tournaments", { n: formatNumber(entry.tournaments), count: entry.tournaments }));
  return parts.length === 2 ? both(parts[0], parts[1]) : (parts[0] ?? "");
}

/** The names of the played currencies joined two by two. */
function joinedNames(list: readonly CurrencyPlayed[]): string {
  return list.map((entry) => t(NAMES[entry.currency])).reduce((joined, name) => both(joined, name));
}

/** The currency row. */
export function CurrencyRow() {
  const { pageValues, setPageValue } = useFrame();
  const played = useQuery("currenciesPlayed", {});
  const list = played ?? [];
  const chosen = readCurrencyChoice(pageValues.money);
  const listed = new Set(list.map((entry) => entry.currency));
  const options = [
    {
      value: "auto" as Choice,
      label:
        list.length === 0
          ? t("Automatic: the one you play most")
          : t("Automatic: {{currency}}, the one you play most", { currency: t(NAMES[list[0].currency]) }),
    },
    ...CURRENCIES.map((currency) => ({
      value: currency as Choice,
      label:
        list.length > 0 && !listed.has(currency)
          ? t("{{currency}} · not played", { currency: t(NAMES[currency]) })
          : t(NAMES[currency]),
    })),
  ];

  const hint = (
    <>
      {t("Results in real money, converted at each day’s rate.")}
      {list.length > 0 && (
        <span className="mt-1 block">
          {t("Found in your hands:")}{" "}
          {list.map((entry, index) => (
            <Fragment key={entry.currency}>
              {index > 0 && "; "}
              <span className="font-medium text-text">{t(NAMES[entry.currency])}</span> ({counts(entry)})
            </Fragment>
          ))}
          .
        </span>
      )}
      {chosen !== "auto" && list.length > 0 && !listed.has(chosen) && (
        <span role="status" className="mt-1 block text-tone-warm">
          {t("You have no hands in {{currency}}. Every amount is converted into it from {{played}}, at the rate of the day it was played.", {
            currency: t(NAMES[chosen]),
            played: joinedNames(list),
          })}
        </span>
      )}
    </>
  );

  return (
    <SettingRow label={t("Currency")} hint={hint} name="money">
      <Select
        label={t("Currency")}
        value={chosen}
        options={options}
        onChange={(currency) => setPageValue("money", { currency }, "Could not save the currency")}
        className="w-96 max-w-full"
      />
    </SettingRow>
  );
}
