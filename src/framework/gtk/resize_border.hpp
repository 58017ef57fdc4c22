#pragma once

typedef struct _GtkWidget GtkWidget;

namespace tavin::framework::gtk {

// A frameless window gets no resize border from the window manager: this is one, invisible, on
// every edge and corner. It takes the pointer only within the border's width, shows the resize
// cursors and hands a press to the window manager's resize, which keeps the minimum size.

// Puts `content` under the border; the widget returned goes into the window.
GtkWidget* wrap_in_resize_border(GtkWidget* content);

// Takes the border away (a maximized or full-screen window) or brings it back.
void set_resize_border_active(GtkWidget* wrapper, bool active);

}  // namespace tavin::framework::gtk
