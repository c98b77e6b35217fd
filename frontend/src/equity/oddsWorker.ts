// The odds calculator's counting, off the page's thread: one message per
// table, answered with the odds and the outs under the same id.
import { countTable, type TableQuestion } from "./tableCount";

self.onmessage = (event: MessageEvent<TableQuestion & { id: number }>) => {
  const { id, ...question } = event.data;
  self.postMessage({ id, answer: countTable(question) });
};
