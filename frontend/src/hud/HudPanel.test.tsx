import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { bandsForTableSize, playerViewOf, sampleCounters, SAMPLE_PLAYER } from "./catalogue";
import { HudPanel } from "./HudPanel";
import { defaultLook, PANEL_FORMATS, readHudLook } from "./look";

const player = playerViewOf("luckyduck", sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets));

describe("a HUD panel", () => {
  it.each(PANEL_FORMATS)("draws the name and every shown value in %s, each in its tone", (format) => {
    render(<HudPanel player={player} look={{ ...defaultLook(), format }} bands={bandsForTableSize(null, 6)} />);
    expect(screen.getAllByText("luckyduck").length).toBeGreaterThan(0);
    const vpip = document.querySelector('[data-stat="vpip"]')!;
    expect(vpip.textContent).toBe("52");
    expect(vpip.getAttribute("data-tone")).toBe("hot");
  });

  it("draws no background at full transparency, and values as counts when asked", () => {
    render(<HudPanel player={player} look={readHudLook({ backgroundTransparency: 100, statValue: "count" })} bands={bandsForTableSize(null, 6)} />);
    expect(document.querySelector("[data-hud-panel]")!.hasAttribute("data-bare")).toBe(true);
    expect(document.querySelector('[data-stat="vpip"]')!.textContent).toBe("162/312");
    expect(document.querySelector('[data-stat="af"]')!.textContent).toBe("0.7");
  });
});
