// Country: automatic (the one detected on this computer) or any country, under
// their names in the interface language. Another page can open Settings with
// the focus on this row.
import { useEffect, useMemo, useRef } from "react";
import { countriesByName, countryName } from "../../frame/country/country";
import { useFrame } from "../../frame/FrameContext";
import { t } from "../../frame/i18n/strings";
import { Select } from "../../ui/Select";
import { SettingRow } from "../../ui/SettingRow";

const AUTOMATIC = "";

/** The country row. */
export function CountryRow() {
  const { country, detectedCountry, setCountry, focus } = useFrame();
  const row = useRef<HTMLDivElement>(null);
  const options = useMemo(
    () => [
      {
        value: AUTOMATIC,
        label:
          detectedCountry === null
            ? t("Automatic: not detected")
            : t("Automatic: {{country}}", { country: countryName(detectedCountry) }),
      },
      ...countriesByName().map((entry) => ({ value: entry.code, label: entry.name })),
    ],
    [detectedCountry],
  );

  useEffect(() => {
    if (focus !== "country-setting" || row.current === null) return;
    row.current.scrollIntoView?.({ block: "center" });
    row.current.querySelector("select")?.focus();
  }, [focus]);

  return (
    <div ref={row}>
      <SettingRow label={t("Country")} hint={t("Warns you where a poker site doesn’t allow a HUD.")} name="country">
        <Select
          label={t("Country")}
          value={country.chosen ?? AUTOMATIC}
          options={options}
          onChange={(code) => setCountry(code === AUTOMATIC ? null : code)}
          className="w-96 max-w-full"
        />
      </SettingRow>
    </div>
  );
}
