// Vitest's global set-up for the replay model's tests: the hands of the test
// fixtures as the real readers make them. When a build holds the C++ tool
// tarsk_hand_json (tests/hand_json_dump.cpp), it writes every hand of every
// fixture folder there is (the repository's own and ../shared/fixtures); else
// the committed dump of the repository's own fixtures stands in
// (src/replay/model/fixtureHands.jsonl, which the C++ hands suite checks
// against the readers). The tests read them with inject("fixtureHands").
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const ROOT = fileURLToPath(new URL("../../", import.meta.url));
const COMMITTED = fileURLToPath(new URL("../src/replay/model/fixtureHands.jsonl", import.meta.url));
export const REPOSITORY_FIXTURES = ["tests/hands/fixtures", "tests/hands/ggpoker/fixtures"];
// The shared real hand histories, beside the repository (or where TARSK_FIXTURES_DIR says).
const SHARED_FIXTURES = process.env.TARSK_FIXTURES_DIR || "../shared/fixtures";

function tool() {
  const candidates = [process.env.TARSK_HAND_JSON, `${ROOT}build/test/tarsk_hand_json`, `${ROOT}build/release/tarsk_hand_json`];
  return candidates.find((path) => path && existsSync(path)) ?? null;
}

function dump() {
  const program = tool();
  if (program === null) return { text: readFileSync(COMMITTED, "utf8"), source: "committed" };
  const folders = [...REPOSITORY_FIXTURES, SHARED_FIXTURES].filter((folder) => existsSync(folder.startsWith("/") ? folder : `${ROOT}${folder}`));
  const text = execFileSync(program, folders, {
    cwd: ROOT,
    encoding: "utf8",
    maxBuffer: 256 * 1024 * 1024,
    env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" },
  });
  return { text, source: "tool" };
}

export default function setup(project) {
  const { text, source } = dump();
  project.provide("fixtureHands", text);
  project.provide("fixtureHandsSource", source);
}
