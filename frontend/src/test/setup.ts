// Set-up of every test file: the strings in English with the shipped English
// resources (as a page has them before its first render; a test of another
// language loads that language's files itself), and the unmount of what each
// test rendered (Testing Library cannot register this itself without Vitest's
// globals). Reading every language's files here cost each test file more time
// than most of its tests.
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";
import { registerResources, setUpStrings, type Strings } from "../frame/i18n/strings";

setUpStrings("en", []);
registerResources(import.meta.glob<Strings>("../locales/en/*.json", { eager: true, import: "default" }));

afterEach(cleanup);
