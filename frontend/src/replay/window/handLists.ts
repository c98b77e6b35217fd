// The lists of hands the pages replay: the ids of a hands list in its order,
// each with the site it was played on, so that stepping through the list
// looks up the right hand when two sites use the same id.
import { logError } from "../../frame/log";
import { askQuery, type QueryArgs } from "../../frame/queries/queryTable";
import type { HandRef } from "./replayTarget";

/** What a hands list is asked with. */
export type HandListArgs = QueryArgs<"handIds">;

/** Up to `limit` hands of the "handIds" query with these arguments, with their sites. */
export async function askHandRefs(args: HandListArgs): Promise<HandRef[]> {
  const keys = await askQuery("handIds", args);
  return keys.map(({ id, site }) => ({ id, site }));
}

/** The hands list with these arguments, for replaying `target` with it; the hand alone when the list cannot be read. */
export function handListFor(target: HandRef, args: HandListArgs): Promise<HandRef[]> {
  return askHandRefs(args).catch((error: unknown) => {
    logError("Could not list the hands to replay", error);
    return [target];
  });
}

type Replay = (target: HandRef, list: HandRef[], fullScreen?: boolean) => void;

/**
 * Opens `target` in the replay window at once, alone, and gives the window the
 * hands list when it comes: the window shows the hand without waiting for the
 * list, then offers the hands before and after it.
 */
export function replayWithList(replay: Replay, target: HandRef, args: HandListArgs, fullScreen = false): void {
  replay(target, [target], fullScreen);
  void handListFor(target, args).then((list) => {
    if (list.length > 1) replay(target, list, fullScreen);
  });
}
