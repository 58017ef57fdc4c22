/* A bare WebKitGTK window that loads a trivial page from a custom scheme: the reference the
 * program's start-up is measured against. Hidden like the program's window; WebDriver can drive
 * it when TAVIN_AUTOMATION=1. */
#include <gtk/gtk.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

/* The view is kept at file scope so that create_web_view can hand this same view to an automation
   session instead of a new one. */
static WebKitWebView* view;

/* The script marks the root element with data-ready and records a performance mark, which a driver
   or timer can wait for as proof the page ran. */
static const char kPage[] =
    "<!doctype html><html><head><title>bare</title></head><body><div id=\"root\">bare</div>"
    "<script>document.documentElement.setAttribute('data-ready','true');"
    "performance.mark('data-ready');</script></body></html>";

static void serve(WebKitURISchemeRequest* request, gpointer data) {
  (void)data;
  /* The length leaves out the terminating NUL that sizeof counts for the array. */
  GInputStream* stream = g_memory_input_stream_new_from_data(kPage, sizeof kPage - 1, NULL);
  webkit_uri_scheme_request_finish(request, stream, sizeof kPage - 1, "text/html");
  g_object_unref(stream);
}

static WebKitWebView* create_web_view(WebKitAutomationSession* session, gpointer data) {
  (void)session;
  (void)data;
  return view;
}

static void automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                               gpointer data) {
  (void)context;
  (void)data;
  /* Each automation session asks for a view through this signal; returning the existing one makes
     WebDriver drive this hidden window. */
  g_signal_connect(session, "create-web-view", G_CALLBACK(create_web_view), NULL);
}

static void close_view(WebKitWebView* v, gpointer window) {
  (void)v;
  gtk_widget_destroy(GTK_WIDGET(window));
}

int main(void) {
  gtk_init(NULL, NULL);
  const char* automation = getenv("TAVIN_AUTOMATION");
  /* Only the exact value "1" turns automation on; an unset variable or any other value leaves it
     off. */
  gboolean automated = automation && strcmp(automation, "1") == 0;
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_set_automation_allowed(context, automated);
  g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), NULL);
  /* Every request on the bench scheme is answered by serve with the same page, whatever its path. */
  webkit_web_context_register_uri_scheme(context, "bench", serve, NULL, NULL);
  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                      "is-controlled-by-automation", automated, NULL));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 520, 800);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show(GTK_WIDGET(view));
  /* The window is realized but never shown, so it gets its resources while staying hidden. */
  gtk_widget_realize(window);
  /* A page call to close destroys the window, and the destroy handler then ends gtk_main so main
     returns 0. */
  g_signal_connect(view, "close", G_CALLBACK(close_view), window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(view, "bench://localhost/");
  gtk_main();
  return 0;
}
