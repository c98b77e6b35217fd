import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { SAMPLE_PLAYER, playerViewOf, sampleCounters } from "../../hud/catalogue";
import { defaultLook } from "../../hud/look";
import { PlayerDetailsCard } from "./PlayerDetails";

const look = defaultLook();
const counted = { ...sampleCounters(SAMPLE_PLAYER.hands, SAMPLE_PLAYER.targets), hands: SAMPLE_PLAYER.hands };

function handsLine(site: "pokerstars" | "ggpoker", counters: typeof counted | null): HTMLElement {
  render(
    <PlayerDetailsCard
      site={site}
      player={playerViewOf("villain", counters)}
      hero={false}
      look={look}
      bands={{}}
      tab="stats"
      note={null}
      clientOpen
      onClose={() => {}}
    />,
  );
  return document.querySelector("[data-hands-counted]") as HTMLElement;
}

describe("another player's hands counted in the replayer's details", () => {
  it.each([
    ["counted hands on a site that keeps other players", "pokerstars", counted, `Over ${SAMPLE_PLAYER.hands.toLocaleString("en")} hands together`, ""],
    ["no counted hands: a dash, never 0", "pokerstars", null, "Over – hands together", ""],
    ["a site that keeps nothing of other players: a dash that says why", "ggpoker", null, "Over – hands together", "Nothing of other players is kept on this site"],
  ] as const)("%s", (_case, site, counters, text, title) => {
    const line = handsLine(site, counters);
    expect(line.textContent).toBe(text);
    expect(line.title).toBe(title);
  });
});
