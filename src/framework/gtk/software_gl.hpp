#pragma once

namespace tavin::framework::gtk {

// Whether GL here would run in software: no render node, or software GL forced.
bool software_gl_only();

// Where GL would run in software, turns WebKit's DMA-BUF presenter off (unless the environment
// already says either way). Windows then paint on the CPU alone, as they do there anyway, and the
// presenter's set-up, which makes GL contexts in software before the first page can load, is
// skipped. Reads and writes the environment: call before any other thread starts.
void skip_gl_presenter_where_software();

}  // namespace tavin::framework::gtk
