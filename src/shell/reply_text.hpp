// The text of a command's reply as a string of the page's script engine, made
// from the text's bytes and their length: the answers run to megabytes (a
// results chart about 2 MB, the dashboard of a large history nearly 4 MB),
// and made from a NUL-ended text the same string cost about five times as
// long on the shell's main thread, holding up every reply behind it.
#pragma once

#include <string_view>

#include <jsc/jsc.h>

namespace shell {

// A new string value of `context` holding `text` (UTF-8); the caller unrefs it.
JSCValue* reply_text_value(JSCContext* context, std::string_view text);

}  // namespace shell
