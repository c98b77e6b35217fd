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
//   window.__TARSK__.listen(event, handler) -> Promise<unlisten function>
//       Calls handler(payload) for each occurrence of the event
//       delivered to this window. Calling the unlisten function stops it.
//
//   window.__TARSK__.__emit(eventNameJson, payloadJson)
//       How the shell delivers an event: it evaluates
//       window.__TARSK__.__emit(<event name JSON>, <payload JSON>) in every
//       window (an event for all) or in the one addressed window.
//
//   Shell operations through invoke: "event:emit" {event, payload} sends an
//   event to every window, "event:emit_to" {target, event, payload} to the
//   window labelled target (front-end to front-end events).
//
//   Event "drag-drop", to the window "main" only: files dragged onto the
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

#include <string_view>

namespace shell {

inline constexpr std::string_view desktop_flag_script = "window.__TARSK_DESKTOP__ = true;";

inline constexpr std::string_view bridge_script = R"js((function () {
  "use strict";
  if (window.__TARSK__) return;
  const handler = window.webkit.messageHandlers.tarsk;
  const hasOwn = Object.prototype.hasOwnProperty;

  function settle(text) {
    const reply = JSON.parse(text);
    if (hasOwn.call(reply, "err")) throw reply.err;
    return reply.ok;
  }

  const listeners = new Map();

  const bridge = {
    invoke(cmd, args) {
      return new Promise((resolve) => {
        resolve(handler.postMessage({ cmd: String(cmd), args: args === undefined ? {} : args }));
      }).then(settle);
    },
    invokeRaw(cmd, body, headers) {
      return fetch("tarsk://localhost/__command/" + encodeURIComponent(String(cmd)), {
        method: "POST",
        body: body,
        headers: headers || {},
      })
        .then((response) => response.text())
        .then(settle);
    },
    listen(event, callback) {
      let set = listeners.get(event);
      if (!set) {
        set = new Set();
        listeners.set(event, set);
      }
      const entry = (delivered) => callback(delivered);
      set.add(entry);
      return Promise.resolve(() => {
        set.delete(entry);
      });
    },
    __emit(event, payload) {
      const set = listeners.get(event);
      if (!set) return;
      for (const entry of Array.from(set)) {
        try {
          entry(payload);
        } catch (error) {
          setTimeout(() => {
            throw error;
          });
        }
      }
    },
  };

  Object.defineProperty(window, "__TARSK__", {
    value: Object.freeze(bridge),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();)js";

inline constexpr std::string_view freeze_prototype_script = "Object.freeze(Object.prototype);";

}  // namespace shell
