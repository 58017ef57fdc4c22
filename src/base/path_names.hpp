#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavin {

// Whether the path holds a NUL byte, which the system would take for its end: such a path names
// a shorter, different one, so every command refuses it.
bool path_has_nul(std::string_view path);

// The last component of a path, with "." components and repeated or trailing "/" skipped; none
// for "/", ".", an empty path or a path ending in "..".
std::optional<std::string_view> last_path_component(std::string_view path);

// The folder path and a name with one "/" between them (none added when the folder ends in "/").
std::string join_path(std::string_view folder, std::string_view name);

// join_path in place: `path` becomes the path of `name` in the folder it named.
void append_path_name(std::string& path, std::string_view name);

// The path with "." parts, repeated and trailing "/" and each "name/.." pair taken out as text,
// without looking at the disk: "link/", "link/." and "link/x/.." all give "link", so the last
// component is the entry the path names, never what a link there leads to. "/" and "." stay.
std::string lexical_path(std::string_view path);

// The folder that holds the path's last component ("" for a bare name, "/" for "/x").
std::string parent_path(std::string_view path);

}  // namespace tavin
