#include "framework/gtk/bridge_request.hpp"

#include <malloc.h>
#include <webkit2/webkit2.h>

#include "framework/builder.hpp"
#include "framework/gtk/app.hpp"
#include "framework/gtk/main_thread.hpp"

namespace tavin::framework::gtk {

namespace {

// A reply this large (a big file's text) leaves megabytes free in the allocator's heap, which
// glibc keeps for itself unless asked to give them back.
constexpr std::size_t kTrimAfterBytes = 1 << 20;

}  // namespace

void send_reply(WebKitScriptMessageReply* reply, JSCContext* js, bool ok, const std::string& text) {
  if (ok) {
    // From bytes rather than a C string: an ASCII text then becomes the script's string in one
    // copy, where the C-string form widens a large text to twice its size first.
    GBytes* bytes = g_bytes_new_static(text.data(), text.size());
    JSCValue* value = jsc_value_new_string_from_bytes(js, bytes);
    g_bytes_unref(bytes);
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
  } else {
    webkit_script_message_reply_return_error_message(reply, text.c_str());
  }
  webkit_script_message_reply_unref(reply);
  g_object_unref(js);
}

BridgeRequest::BridgeRequest(App& app, std::string label, BridgeCall call,
                             WebKitScriptMessageReply* reply, JSCContext* js)
    : app_(app),
      label_(std::move(label)),
      call_(std::move(call)),
      reply_(webkit_script_message_reply_ref(reply)),
      js_(JSC_CONTEXT(g_object_ref(js))) {}

BridgeRequest::~BridgeRequest() {
  if (!answered_.exchange(true)) {
    auto* reply = reply_;
    auto* js = js_;
    auto text = json_text("Command " + call_.cmd + " ended without an answer");
    run_on_main([reply, js, text] { send_reply(reply, js, false, text); });
  }
}

AppHandle& BridgeRequest::app() { return app_; }

void BridgeRequest::resolve(std::string json_text) { answer(Kind::json, std::move(json_text)); }

void BridgeRequest::reject(std::string json_text) { answer(Kind::error, std::move(json_text)); }

void BridgeRequest::resolve_text(std::string text) { answer(Kind::text, std::move(text)); }

void BridgeRequest::answer(Kind kind, std::string text) {
  if (answered_.exchange(true)) return;
  auto* reply = reply_;
  auto* js = js_;
  auto* app = &app_;
  run_on_main([app, label = label_, reply, js, kind, text = std::move(text)]() mutable {
    if (kind == Kind::text) {
      app->text_pieces().send(label, reply, js, std::move(text));
      return;
    }
    std::string sent = std::move(text);
    send_reply(reply, js, kind == Kind::json, sent);
    const bool large = sent.size() >= kTrimAfterBytes;
    std::string().swap(sent);
    if (large) malloc_trim(0);
  });
}

}  // namespace tavin::framework::gtk
