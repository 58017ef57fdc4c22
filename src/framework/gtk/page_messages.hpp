#pragma once

#include <glib.h>
#include <webkit2/webkit2.h>

namespace tavin::framework::gtk {

// What the page sends a window and where it goes. Each is a signal handler of the window's web
// view or its content manager.

// The page bridge's message (`data` is the AppWindow): checked for the launch token and the
// view's address, then routed to its command, or answered with the next piece of a text.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                           WebKitScriptMessageReply* reply, gpointer data);

// Refuses new windows and navigation outside the app.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer);

// Replaces a main-frame document outside the app by the app's page; lets go the texts the
// window's document before was still taking (`data` is the AppWindow).
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data);

}  // namespace tavin::framework::gtk
