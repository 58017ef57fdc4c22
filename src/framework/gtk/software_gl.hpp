#pragma once

#include <string>
#include <vector>

namespace tavin::framework::gtk {

// Whether GL here would run in software: no render node, or software GL forced.
bool software_gl_only();

// Where GL would run in software, turns off the GL that nothing here then uses: WebKit's DMA-BUF
// presenter and GDK's own GL (unless the environment already says either way). Windows paint on
// the CPU there anyway; both set-ups made GL contexts in software before the first page could
// load. Reads and writes the environment: call before any other thread starts.
void skip_gl_where_software();

// The variables that call set, which programs opened from here must not inherit.
const std::vector<std::string>& environment_set_here();

}  // namespace tavin::framework::gtk
