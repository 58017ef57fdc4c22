#pragma once

#include <string>

namespace tavin {

// Removes a folder with everything inside it. Links met on the way, and the path itself when it
// is a link, are removed as links; nothing outside the folder is touched. Returns 0 or the errno
// value of the first failure (what was not yet removed stays).
int remove_tree(const std::string& path);

}  // namespace tavin
