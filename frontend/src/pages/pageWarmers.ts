// The pages' warmers, run once while the main window is idle after start-up
// (see frame/pages/warmPages.ts). A page whose first open is slow adds its own.
import type { PageWarmer } from "../frame/pages/warmPages";
import { warmReportsPage } from "./reports/warmReports";

export const pageWarmers: readonly PageWarmer[] = [warmReportsPage];
