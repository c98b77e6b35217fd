#include "shell/reply_text.hpp"

namespace shell {

JSCValue* reply_text_value(JSCContext* context, std::string_view text) {
    // The bytes are read while the value is made; they need not outlive it.
    GBytes* bytes = g_bytes_new_static(text.data(), text.size());
    JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
    g_bytes_unref(bytes);
    return value;
}

}  // namespace shell
