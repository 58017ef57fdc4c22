/*
 * Lays four invisible, input-only strips over the content in a GtkOverlay, along its top, bottom,
 * left and right edges. Pointer motion on a strip maps the point into the overlay's coordinates,
 * asks resize_edge_at for the edge, and sets that edge's cursor; a primary press starts the window
 * manager's resize drag for it. The strips are kept in a list attached to the overlay, so that
 * set_resize_border_active can later hide or show them all.
 */
#include "framework/gtk/resize_border.hpp"

#include <gtk/gtk.h>

#include "framework/gtk/main_thread.hpp"
#include "framework/window_placement.hpp"

namespace tavin::framework::gtk {

namespace {

// Wide enough to hit, narrow enough to leave the page's scrollbars and handles alone.
constexpr int kBorder = 6;
// How far along each side a corner reaches.
constexpr int kCorner = 16;

// Key of the overlay's object data that holds the list of its four strips.
constexpr const char* kStripsKey = "tavin-resize-strips";

// What GDK calls each edge and its cursor, in the order of ResizeEdge.
struct EdgeLook {
  GdkWindowEdge edge;
  const char* cursor;
};
// Indexed by static_cast<int>(ResizeEdge): reordering either this table or that enum gives an edge
// the wrong cursor and resize direction.
constexpr EdgeLook kEdges[] = {
    {GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"}, {GDK_WINDOW_EDGE_NORTH, "n-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"}, {GDK_WINDOW_EDGE_EAST, "e-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"}, {GDK_WINDOW_EDGE_SOUTH, "s-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"}, {GDK_WINDOW_EDGE_WEST, "w-resize"},
};

const EdgeLook& look(ResizeEdge edge) { return kEdges[static_cast<int>(edge)]; }

// The edge under a pointer event on one of the strips, in the wrapper's coordinates.
std::optional<ResizeEdge> edge_of(GtkWidget* strip, double x, double y) {
  // Event coordinates are relative to the strip, and only the overlay knows the full width and
  // height. The top strip's 6-pixel height covers nothing beyond y=6, so corners are reached where
  // the strips meet or overlap.
  GtkWidget* wrapper = gtk_widget_get_parent(strip);
  int wx = 0, wy = 0;
  if (!wrapper || !gtk_widget_translate_coordinates(strip, wrapper, static_cast<int>(x),
                                                    static_cast<int>(y), &wx, &wy)) {
    return std::nullopt;
  }
  return resize_edge_at(wx, wy, gtk_widget_get_allocated_width(wrapper),
                        gtk_widget_get_allocated_height(wrapper), kBorder, kCorner);
}

// Always returns TRUE, so motion on a strip never reaches the content beneath, even when no edge
// is found.
gboolean on_motion(GtkWidget* strip, GdkEventMotion* event, gpointer) {
  guarded([&] {
    GdkWindow* window = gtk_widget_get_window(strip);
    auto edge = edge_of(strip, event->x, event->y);
    if (!window || !edge) return;
    // The window takes its own reference to the cursor, so the local reference is dropped at once.
    GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(strip), look(*edge).cursor);
    gdk_window_set_cursor(window, cursor);
    if (cursor) g_object_unref(cursor);
  });
  return TRUE;
}

gboolean on_press(GtkWidget* strip, GdkEventButton* event, gpointer) {
  guarded([&] {
    // Double and triple clicks arrive as other event types and are ignored, so only a single
    // primary press starts a resize.
    if (event->type != GDK_BUTTON_PRESS || event->button != GDK_BUTTON_PRIMARY) return;
    auto edge = edge_of(strip, event->x, event->y);
    GtkWidget* top = gtk_widget_get_toplevel(strip);
    if (!edge || !GTK_IS_WINDOW(top)) return;
    // The window manager works in screen coordinates, hence the root positions rather than the
    // strip-relative ones.
    gtk_window_begin_resize_drag(GTK_WINDOW(top), look(*edge).edge,
                                 static_cast<gint>(event->button), static_cast<gint>(event->x_root),
                                 static_cast<gint>(event->y_root), event->time);
  });
  return TRUE;
}

GtkWidget* strip(GtkAlign halign, GtkAlign valign, int width, int height) {
  GtkWidget* box = gtk_event_box_new();
  // With no visible window of its own the box draws nothing, and the content stays visible beneath
  // while the box still takes pointer events.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
  gtk_widget_set_halign(box, halign);
  gtk_widget_set_valign(box, valign);
  gtk_widget_set_size_request(box, width, height);
  gtk_widget_add_events(box, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
  g_signal_connect(box, "motion-notify-event", G_CALLBACK(on_motion), nullptr);
  g_signal_connect(box, "button-press-event", G_CALLBACK(on_press), nullptr);
  return box;
}

}  // namespace

GtkWidget* wrap_in_resize_border(GtkWidget* content) {
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), content);
  // FILL with -1 stretches a strip along its whole side; the other size is kBorder. The top and
  // bottom strips cross the left and right ones in each 6x6 corner square.
  GtkWidget* strips[] = {
      strip(GTK_ALIGN_FILL, GTK_ALIGN_START, -1, kBorder),
      strip(GTK_ALIGN_FILL, GTK_ALIGN_END, -1, kBorder),
      strip(GTK_ALIGN_START, GTK_ALIGN_FILL, kBorder, -1),
      strip(GTK_ALIGN_END, GTK_ALIGN_FILL, kBorder, -1),
  };
  GList* list = nullptr;
  for (GtkWidget* s : strips) {
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), s);
    gtk_widget_show(s);
    list = g_list_append(list, s);
  }
  // The list is freed together with the overlay; the strips themselves belong to the overlay as
  // its children.
  g_object_set_data_full(
      G_OBJECT(overlay), kStripsKey, list,
      +[](gpointer p) { g_list_free(static_cast<GList*>(p)); });
  gtk_widget_show(overlay);
  return overlay;
}

void set_resize_border_active(GtkWidget* wrapper, bool active) {
  auto* list = static_cast<GList*>(g_object_get_data(G_OBJECT(wrapper), kStripsKey));
  // A hidden strip takes no pointer events, so the page gets its edges back. A widget that was not
  // made by wrap_in_resize_border has no list, and the loop does nothing.
  for (GList* s = list; s; s = s->next) gtk_widget_set_visible(GTK_WIDGET(s->data), active);
}

}  // namespace tavin::framework::gtk
