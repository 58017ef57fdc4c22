/*
 * Turns a file tree node into a JSON object with its keys in a fixed order, recursing into the
 * children. An absent children list or extension is written as an explicit null, not left out.
 */
#include "commands/filesystem/file_tree_node.hpp"

namespace tavin {

nlohmann::ordered_json serialize_file_tree_node(const FileTreeNode& node) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["name"] = node.name;
  out["path"] = node.path;
  out["isDirectory"] = node.is_directory;
  out["isArchive"] = node.is_archive;
  out["isHidden"] = node.is_hidden;
  // Children that are present but empty give an empty array, which a reader can tell apart from
  // the null of absent children.
  if (node.children) {
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    children.get_ref<nlohmann::ordered_json::array_t&>().reserve(node.children->size());
    for (const FileTreeNode& child : *node.children) {
      children.push_back(serialize_file_tree_node(child));
    }
    out["children"] = std::move(children);
  } else {
    out["children"] = nullptr;
  }
  if (node.extension) {
    out["extension"] = *node.extension;
  } else {
    out["extension"] = nullptr;
  }
  return out;
}

}  // namespace tavin
