#pragma once

#include <string>
#include <vector>

namespace tavin::fonts {

// The names of `families` that the web view, given them in a CSS font-family list, would pass
// over for the next name: fontconfig has no font of that family nor one it binds firmly to it.
// In the order given. Empty when fontconfig cannot start: then nothing is known to be missing.
std::vector<std::string> undrawable_families(const std::vector<std::string>& families);

}  // namespace tavin::fonts
