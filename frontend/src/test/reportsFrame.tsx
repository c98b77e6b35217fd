// The Reports page as its tests render it: inside the frame it reads its saved
// value, the money chosen and the sites in use from, over a fake bridge that
// also answers what the frame around the page asks.
import { FrameProvider, type FrameApi } from "../frame/FrameContext";
import { PokerClientRulesProvider } from "../frame/pokerClientRules";
import { MayWaitForAnswers } from "../frame/queries/useQuery";
import { ReportsPage } from "../pages/reports/ReportsPage";
import type { FakeBridge } from "./fakeBridge";

/** Answers the frame's own asks: no poker client running, a history of both games. */
export function answerFrameAsks(fake: FakeBridge): void {
  fake.answer("poker_clients_running", () => []);
  fake.answer("dashboard", () => ({ cash: [], tournaments: [], anyCash: true, anyTournaments: true, recentCash: false, recentTournaments: false }));
}

/** The Reports page in a frame holding its saved value and the money chosen. */
export function reportsInFrame(reports: unknown, money: unknown, sitesInUse: string[]) {
  const frame = {
    navigate: () => {},
    saveText: async () => true,
    setPageValue: () => {},
    pageValues: { reports, money },
    shared: { sitesInUse, openHands: () => {} },
  } as unknown as FrameApi;
  return (
    <FrameProvider value={frame}>
      <PokerClientRulesProvider>
        <MayWaitForAnswers>
          <ReportsPage />
        </MayWaitForAnswers>
      </PokerClientRulesProvider>
    </FrameProvider>
  );
}
