// The scripts the shell injects into every page of the application, at
// document start and before any script of the page runs.
//
// THE BRIDGE PROTOCOL (the front-end is written against exactly this):
//
//   window.__TARSK_DESKTOP__ = true
//       Set on every page the shell shows; absent in an ordinary browser.
//
//   window.__TARSK__.invoke(cmd, args) -> Promise
//       Posts {cmd, args} (args defaults to {}) to the script message handler
//       "tarsk". The native reply is the JSON text {"ok": <answer>} or
//       {"err": "<error string>"}; the promise resolves with the answer or
//       rejects with the error string. The shell knows the calling window
//       itself, and refuses a command the window may not call with
//       "Command <cmd> not allowed by ACL".
//
//   window.__TARSK__.invokeRaw(cmd, body, headers) -> Promise
//       For commands that take a file's bytes: POSTs `body` (ArrayBuffer or
//       Uint8Array) with `headers` (an object) to
//       tarsk://localhost/__command/<cmd>. The response body is the same
//       {"ok"|"err"} JSON, settled the same way.
//
//   window.__TARSK__.label
//       The label of the window the page runs in ("main", "replay", "hud",
//       ...), set by the shell when it opens the window.
//
//   window.__TARSK__.listen(event, handler, options) -> Promise<unlisten function>
//       Calls handler(payload) for occurrences of the event. With
//       options.onlyHere true, or options left out, only those addressed to
//       this window (target null or equal to label); with options.onlyHere
//       false, every occurrence, whichever window it is addressed to.
//       Leaving options out keeps a page that only cares about its own
//       window from hearing events meant for another. Calling the unlisten
//       function stops it.
//
//   window.__TARSK__.__emit(eventName, payload, target)
//       How the shell delivers an event: it evaluates
//       window.__TARSK__.__emit(<event name JSON>, <payload JSON>, <target>)
//       in every window of the application, whatever the event's address;
//       target is the label of the window the event is addressed to (a JSON
//       string), or null for an event to all windows.
//
//   window.__TARSK__.__adopt(label)
//       How a window takes a page that the shell loaded ahead of time, before
//       any window was there for it: such a page starts with the empty label
//       and waits; its commands are refused at once with "the page has no
//       window yet", as no window's grants apply to it. The shell evaluates window.__TARSK__.__adopt(<label JSON>)
//       once the page is in its window; the label becomes the window's (a
//       page that has a label keeps it) and the event "window:adopted", with
//       the label as payload and addressed to all windows, is handed to the
//       page's own listeners alone. The label only sorts the events a page
//       hears: the shell knows the calling window of every command itself.
//
//   Shell operations through invoke: "event:emit" {event, payload} sends an
//   event addressed to all windows, "event:emit_to" {target, event, payload}
//   one addressed to the window labelled target (front-end to front-end
//   events). Both go the same way as the back end's own events, above.
//   The calling window's own frame: "window:set_title" {title} names it;
//   "window:ask_before_close" {ask} has the user's close of it wait for the
//   page: the page is sent "window:close-requested" (payload null, addressed
//   to it) and the window goes when the page calls "window:close" {} or after
//   1,500 ms, whichever comes first.
//
//   Event "drag-drop", addressed to the window "main": files dragged onto the
//   window from another program (a file manager, the desktop). The payload
//   is {kind, paths}:
//       {"kind": "enter", "paths": ["/home/ann/a.txt", ...]}  files came over
//           the window; paths may be empty when none of them is a local file
//       {"kind": "leave", "paths": []}  they left without being dropped, or
//           were dropped with no local file among them
//       {"kind": "drop", "paths": ["/home/ann/a.txt", ...]}  dropped; never empty
//   Paths are absolute, in the dragging program's order; a folder is one path.
//   Such drags never reach the page's own HTML drag and drop.
//
// A third script then freezes Object.prototype, so no page script can add,
// change or remove its properties. In a development build whose pages come
// from the development server, one more script runs first and puts the
// development policy in force on the page (page_source.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view desktop_flag_script = "window.__TARSK_DESKTOP__ = true;";

// The bridge script for the page of the window labelled `label`.
std::string bridge_script(std::string_view label);

// The script that gives a page loaded ahead of time the label of the window
// that took it.
std::string adopt_script(std::string_view label);

// The script that hands an event (payload as JSON text) to a page's bridge;
// `target` is the label of the window it is addressed to, none for all.
std::string emit_script(std::string_view event, std::string_view payload_json,
                        std::optional<std::string_view> target);

inline constexpr std::string_view freeze_prototype_script = "Object.freeze(Object.prototype);";

}  // namespace shell
