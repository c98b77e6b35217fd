import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { Sidebar } from "./Sidebar";

describe("the sidebar's foot", () => {
  it("puts the simulator's switch first, then the update notice, then the HUD status", () => {
    render(
      <Sidebar
        pages={{}}
        highlighted="dashboard"
        onNavigate={() => {}}
        collapsed={false}
        onToggle={() => {}}
        hudStatus={<span>status</span>}
        tool={<button type="button">switch</button>}
        notice={<button type="button">notice</button>}
      />,
    );
    const order = [screen.getByText("switch"), screen.getByText("notice"), screen.getByText("status")];
    for (let i = 1; i < order.length; i++)
      expect(order[i - 1].compareDocumentPosition(order[i]) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });
});
