import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { UpdateNotice } from "./UpdateNotice";

const offered = { version: "0.8.0", currentVersion: "0.7.4", notes: null, required: false };

describe("the update notice", () => {
  it("waits for the download of an update that is not required", () => {
    const { rerender } = render(<UpdateNotice update={offered} phase={{ kind: "downloading", progress: 0.5 }} onInstall={() => {}} collapsed={false} />);
    expect(screen.queryByRole("button")).toBeNull();
    rerender(<UpdateNotice update={offered} phase={{ kind: "ready" }} onInstall={() => {}} collapsed={false} />);
    expect(screen.getByRole("button").textContent).toContain("Update to 0.8.0");
  });

  it("shows a required update at once, busy while it downloads", () => {
    render(<UpdateNotice update={{ ...offered, required: true }} phase={{ kind: "downloading", progress: 0.25 }} onInstall={() => {}} collapsed={false} />);
    const button = screen.getByRole("button");
    expect(button.textContent).toContain("Downloading… 25%");
    expect(button).toHaveProperty("disabled", true);
    expect(button.getAttribute("data-update-notice")).toBe("required");
  });
});
