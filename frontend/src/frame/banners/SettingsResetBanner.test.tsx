// The frame asks once per page life whether the settings were reset, so this runs in a file of its own.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { expect, it } from "vitest";
import { installFakeBridge } from "../../test/fakeBridge";
import { MainFrame } from "../MainFrame";
import { defaultSettings } from "../settings";

it("tells once that the settings were reset and where the old file is, until closed", async () => {
  const fake = installFakeBridge();
  fake.answer("detect_sites", () => []);
  fake.answer("check_permissions", () => []);
  fake.answer("overlay_status", () => ({ tables: 0, canReadTitles: true, simulated: false, open: [], winamaxPlayground: false }));
  fake.answer("settings_reset", () => "settings.json.bad");
  render(<MainFrame initialSettings={{ ...defaultSettings(), onboarded: true }} pages={{}} reopen={null} />);
  await act(async () => {});
  const notice = screen.getByRole("alert");
  expect(notice.querySelector("h2")?.textContent).toBe("Your settings could not be read and were reset");
  expect(notice.textContent).toContain("The file that could not be read was kept beside the new one as settings.json.bad.");
  fireEvent.click(screen.getByRole("button", { name: "Close" }));
  expect(screen.queryByRole("alert")).toBeNull();
  expect(fake.calls.filter((call) => call.command === "settings_reset")).toHaveLength(1);
});
