#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "framework/bridge.hpp"
#include "framework/command_request.hpp"

typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;
typedef struct _JSCContext JSCContext;

namespace tavin::framework::gtk {

class App;

// A page call in flight. The reply may come from any thread; it is handed to the main loop,
// where the web view's reply object lives. A request dropped unanswered is rejected, so no page
// promise hangs.
class BridgeRequest final : public CommandRequest {
 public:
  BridgeRequest(App& app, std::string label, BridgeCall call, WebKitScriptMessageReply* reply,
                JSCContext* js);
  ~BridgeRequest() override;

  std::string_view name() const override { return call_.cmd; }
  std::string_view window_label() const override { return label_; }
  const nlohmann::json& args() const override { return call_.args; }
  bool raw_bytes() const override { return false; }
  AppHandle& app() override;
  void resolve(std::string json_text) override;
  void reject(std::string json_text) override;
  // Sent as the script's string itself, not as JSON text, a large one in pieces.
  void resolve_text(std::string text) override;

 private:
  enum class Kind { json, text, error };
  void answer(Kind kind, std::string text);

  App& app_;
  std::string label_;
  BridgeCall call_;
  std::atomic<bool> answered_{false};
  WebKitScriptMessageReply* reply_;
  JSCContext* js_;
};

// Sends a reply of JSON text on the main thread and releases the reply objects. Text values go
// through TextPieces.
void send_reply(WebKitScriptMessageReply* reply, JSCContext* js, bool ok, const std::string& text);

}  // namespace tavin::framework::gtk
