// Every number, amount, duration and axis of the pages is written through these.
export * from "./axis";
export * from "./money";
export * from "./numbers";
export * from "./times";
