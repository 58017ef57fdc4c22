#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tavin {

// One folder, file or archive of a directory tree, as the sidebar draws it.
struct FileTreeNode {
  std::string name;
  std::string path;
  bool is_directory = false;
  bool is_archive = false;
  bool is_hidden = false;
  // A folder's retained entries in tree_node_less order; absent for files and archives.
  std::optional<std::vector<FileTreeNode>> children;
  // Absent for folders and for names without an extension.
  std::optional<std::string> extension;
};

// Keys in declaration order, absent values as null, children written recursively.
nlohmann::ordered_json serialize_file_tree_node(const FileTreeNode& node);

inline void to_json(nlohmann::ordered_json& out, const FileTreeNode& node) {
  out = serialize_file_tree_node(node);
}

// The same JSON text, written straight into `out`: a tree of many thousand entries is sent as one
// reply, and building a JSON value first costs several times the walk itself.
void append_json(std::string& out, const FileTreeNode& node);

}  // namespace tavin
