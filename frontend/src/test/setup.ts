// Set-up of every test file: the strings in English with the shipped resources
// (as a page has them before its first render), and the unmount of what each
// test rendered (Testing Library cannot register this itself without Vitest's
// globals).
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";
import { registerResources, setUpStrings, type Strings } from "../frame/i18n/strings";

setUpStrings("en", []);
registerResources(import.meta.glob<Strings>("../locales/*/*.json", { eager: true, import: "default" }));

afterEach(cleanup);
