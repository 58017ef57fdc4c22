#include "framework/gtk/page_messages.hpp"

#include <memory>
#include <string>
#include <variant>

#include "framework/bridge.hpp"
#include "framework/builder.hpp"
#include "framework/gtk/app.hpp"
#include "framework/gtk/app_window.hpp"
#include "framework/gtk/bridge_request.hpp"
#include "framework/gtk/main_thread.hpp"

namespace tavin::framework::gtk {

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                           WebKitScriptMessageReply* reply, gpointer data) {
  return guarded([&]() -> gboolean {
    auto* window = static_cast<AppWindow*>(data);
    auto& app = static_cast<App&>(window->app());
    std::string text;
    if (jsc_value_is_string(value)) {
      gchar* s = jsc_value_to_string(value);
      text = s ? s : "";
      g_free(s);
    }
    const char* uri = window->view() ? webkit_web_view_get_uri(window->view()) : nullptr;
    auto message = accept_bridge_message(text, app.token(), uri ? uri : "");
    if (!message) {
      webkit_script_message_reply_return_error_message(reply, json_text(kRefusedMessage).c_str());
      return TRUE;
    }
    if (const auto* piece = std::get_if<NextPiece>(&*message)) {
      app.text_pieces().send_next(window->label(), piece->id,
                                  webkit_script_message_reply_ref(reply),
                                  JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))));
      return TRUE;
    }
    auto* call = std::get_if<BridgeCall>(&*message);
    bool args_valid = call->args_valid;
    auto request = std::make_shared<BridgeRequest>(app, window->label(), std::move(*call), reply,
                                                   jsc_value_get_context(value));
    if (!args_valid) {
      request->reject(json_text("invalid args for command " + std::string(request->name()) +
                                ": the arguments are not JSON"));
      return TRUE;
    }
    dispatch(app.setup(), request, uri ? uri : "");
    return TRUE;
  });
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  return guarded([&]() -> gboolean {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    // New-window requests never open a window; external links go through the plugins. The
    // decision does not tell the main frame from a sub-frame, so it lets through what a
    // sub-frame may load, and the main frame's own loads are checked on load-changed.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
        !navigation_allowed(uri ? uri : "", false)) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    return FALSE;
  });
}

// load-changed comes for the main frame only: a document outside the app that got through
// (about:, data: or blob:, which sub-frames may load) is replaced by the app's page.
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  guarded([&] {
    if (event != WEBKIT_LOAD_COMMITTED) return;
    // A new document: the texts the one before was taking in pieces are not wanted any more.
    auto* window = static_cast<AppWindow*>(data);
    static_cast<App&>(window->app()).text_pieces().drop(window->label());
    const char* uri = webkit_web_view_get_uri(view);
    if (!navigation_allowed(uri ? uri : "", true)) {
      webkit_web_view_load_uri(view, std::string(kAppUrlPrefix).c_str());
    }
  });
}

}  // namespace tavin::framework::gtk
