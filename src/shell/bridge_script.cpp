/*
 * Builds the JavaScript text that the shell evaluates in its pages. bridge_script wraps a fixed
 * function, which installs the bridge object, in a call with the window's label. adopt_script and
 * emit_script make later calls on that object, and do nothing on a page that lacks it. Labels and
 * event names are written as JSON strings, while a payload must already be JSON.
 */
#include "shell/bridge_script.hpp"

#include "json/json.hpp"

namespace shell {

namespace {

// A function of the window's label; bridge_script() calls it with the label.
constexpr std::string_view bridge_function = R"js((function (label) {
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
    get label() {
      return label;
    },
    invoke(cmd, args) {
      if (label === "") return Promise.reject("the page has no window yet");
      return new Promise((resolve) => {
        resolve(handler.postMessage({ cmd: String(cmd), args: args === undefined ? {} : args }));
      }).then(settle);
    },
    invokeRaw(cmd, body, headers) {
      if (label === "") return Promise.reject("the page has no window yet");
      return fetch("tarsk://localhost/__command/" + encodeURIComponent(String(cmd)), {
        method: "POST",
        body: body,
        headers: headers || {},
      })
        .then((response) => response.text())
        .then(settle);
    },
    listen(event, callback, options) {
      const onlyHere = !(options && options.onlyHere === false);
      let set = listeners.get(event);
      if (!set) {
        set = new Set();
        listeners.set(event, set);
      }
      const entry = { onlyHere: onlyHere, call: (delivered) => callback(delivered) };
      set.add(entry);
      return Promise.resolve(() => {
        set.delete(entry);
      });
    },
    __emit(event, payload, target) {
      const set = listeners.get(event);
      if (!set) return;
      const forThisWindow = target === null || target === undefined || target === label;
      for (const entry of Array.from(set)) {
        if (entry.onlyHere && !forThisWindow) continue;
        try {
          entry.call(payload);
        } catch (error) {
          setTimeout(() => {
            throw error;
          });
        }
      }
    },
    __adopt(next) {
      if (label !== "" || typeof next !== "string" || next === "") return;
      label = next;
      bridge.__emit("window:adopted", next, null);
    },
  };

  Object.defineProperty(window, "__TARSK__", {
    value: Object.freeze(bridge),
    writable: false,
    configurable: false,
    enumerable: false,
  });
}))js";

}  // namespace

// The function text is already in parentheses, so adding the argument runs it at once: "main"
// gives (function (label) {...})("main"); and an empty label gives a bridge that refuses commands
// until __adopt names it.
std::string bridge_script(std::string_view label) {
    std::string script(bridge_function);
    script += '(';
    // Quoting and escaping keep a quote or backslash in the label from ending the argument early.
    json::write_string(script, label);
    script += ");";
    return script;
}

// Evaluating this twice is harmless: __adopt ignores the call once the page has a label, and also
// ignores an empty one.
std::string adopt_script(std::string_view label) {
    std::string script = "window.__TARSK__ && window.__TARSK__.__adopt(";
    json::write_string(script, label);
    script += ");";
    return script;
}

std::string emit_script(std::string_view event, std::string_view payload_json,
                        std::optional<std::string_view> target) {
    std::string script = "window.__TARSK__ && window.__TARSK__.__emit(";
    json::write_string(script, event);
    script += ',';
    // Inserted unchanged, so it must be one complete JSON value. Empty or malformed text would
    // make the whole script a syntax error, and no listener would hear the event.
    script += payload_json;
    script += ',';
    // Event "saved" with payload {"n":1} and target "main" ends in __emit("saved",{"n":1},"main");
    // without a target the last argument is null, which __emit takes as meant for every window.
    if (target)
        json::write_string(script, *target);
    else
        script += "null";
    script += ");";
    return script;
}

}  // namespace shell
