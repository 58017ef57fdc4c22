#include "framework/gtk/text_pieces.hpp"

#include <malloc.h>
#include <webkit2/webkit2.h>

#include "framework/builder.hpp"

namespace tavin::framework::gtk {

namespace {

// Letting go of a text this large leaves megabytes free in the allocator's heap, which glibc
// keeps for itself unless asked to give them back.
constexpr std::size_t kTrimAfterBytes = 1 << 20;
constexpr guint kIdleCheckSeconds = 10;

// The page gets the script's string itself, in an object so that it is told from JSON text:
// nothing escapes it here or unescapes it there.
void answer_piece(WebKitScriptMessageReply* reply, JSCContext* js, std::string_view piece,
                  std::optional<std::uint64_t> more) {
  // From bytes rather than a C string: an ASCII text then becomes the script's string in one
  // copy, where the C-string form widens a large text to twice its size first.
  GBytes* bytes = g_bytes_new_static(piece.data(), piece.size());
  JSCValue* string = jsc_value_new_string_from_bytes(js, bytes);
  g_bytes_unref(bytes);
  JSCValue* value = jsc_value_new_object(js, nullptr, nullptr);
  jsc_value_object_set_property(value, "text", string);
  g_object_unref(string);
  if (more) {
    JSCValue* id = jsc_value_new_number(js, static_cast<double>(*more));
    jsc_value_object_set_property(value, "more", id);
    g_object_unref(id);
  }
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

void release(WebKitScriptMessageReply* reply, JSCContext* js) {
  webkit_script_message_reply_unref(reply);
  g_object_unref(js);
}

}  // namespace

TextPieces::~TextPieces() {
  if (idle_timer_ != 0) g_source_remove(idle_timer_);
}

void TextPieces::send(const std::string& label, WebKitScriptMessageReply* reply, JSCContext* js,
                      std::string text) {
  const bool large = text.size() >= kTrimAfterBytes;
  held_.start(label, std::move(text), g_get_monotonic_time(),
              [&](std::string_view piece, std::optional<std::uint64_t> more) {
                answer_piece(reply, js, piece, more);
              });
  release(reply, js);
  // A text sent whole is gone by now; one held is given back after its last piece.
  if (large) malloc_trim(0);
  watch_idle();
}

void TextPieces::send_next(const std::string& label, std::uint64_t id,
                           WebKitScriptMessageReply* reply, JSCContext* js) {
  bool last = false;
  const bool held = held_.next(label, id, g_get_monotonic_time(),
                               [&](std::string_view piece, std::optional<std::uint64_t> more) {
                                 answer_piece(reply, js, piece, more);
                                 last = !more;
                               });
  if (!held) {
    webkit_script_message_reply_return_error_message(
        reply, json_text("the rest of the text was let go before it arrived").c_str());
  }
  release(reply, js);
  if (last) malloc_trim(0);
}

void TextPieces::drop(const std::string& label) {
  if (held_.drop(label)) malloc_trim(0);
}

void TextPieces::watch_idle() {
  if (held_.empty() || idle_timer_ != 0) return;
  idle_timer_ = g_timeout_add_seconds(
      kIdleCheckSeconds,
      +[](gpointer data) -> gboolean {
        auto* self = static_cast<TextPieces*>(data);
        if (self->held_.expire(g_get_monotonic_time())) malloc_trim(0);
        if (!self->held_.empty()) return G_SOURCE_CONTINUE;
        self->idle_timer_ = 0;
        return G_SOURCE_REMOVE;
      },
      this);
}

}  // namespace tavin::framework::gtk
