import { availableParallelism } from "node:os";
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";

const page = (name: string) => fileURLToPath(new URL(name, import.meta.url));

// Three entry pages, served by the desktop shell from its own scheme under a
// strict content security policy: no inline script or style may be emitted, and
// every script is a module loaded from /assets/.
export default defineConfig({
  plugins: [react(), tailwindcss()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // The web view supports module preloading; the polyfill would only add code.
    modulePreload: { polyfill: false },
    rolldownOptions: {
      input: {
        main: page("./index.html"),
        overlay: page("./overlay.html"),
        sim: page("./sim.html"),
      },
      output: {
        // The language must be set up before any module computes its texts, also
        // when those modules land in chunks shared between the pages.
        strictExecutionOrder: true,
        codeSplitting: {
          groups: [
            // The component library, the string machinery and the shared styles: every page uses them.
            {
              name: "jsx-runtime",
              test: /[\\/]node_modules[\\/](react|react-dom|scheduler|i18next|react-i18next)[\\/]|[\\/]src[\\/](frame[\\/]i18n|frame[\\/]boot[\\/]rootElement|styles)[\\/.]/,
            },
          ],
        },
      },
    },
  },
  server: { port: 5173, strictPort: true },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}"],
    setupFiles: ["src/test/setup.ts"],
    // The hands of the test fixtures, read by the real readers, for the replay model's tests.
    globalSetup: ["scripts/fixtureHandsSetup.mjs"],
    restoreMocks: true,
    // The files share their workers' document and loaded libraries; the set-up
    // file starts each file with fresh source modules and ends it by putting
    // the document back (src/test/setup.ts). That halves the suite's time.
    isolate: false,
    // Component tests render whole windows in jsdom; on a busy two-core machine
    // the first render of a file can take several seconds.
    testTimeout: 20_000,
    // Vitest leaves one processor to its main process by default, which idles
    // while the files run: on a two-core machine that would halve the speed.
    maxWorkers: availableParallelism(),
  },
});
