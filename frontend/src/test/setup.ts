// Unmounts what each test rendered (Testing Library cannot register this itself
// without Vitest's globals).
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

afterEach(cleanup);
