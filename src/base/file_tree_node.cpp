#include "base/file_tree_node.hpp"

#include "framework/json_text.hpp"

namespace tavin {

nlohmann::ordered_json serialize_file_tree_node(const FileTreeNode& node) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["name"] = node.name;
  out["path"] = node.path;
  out["isDirectory"] = node.is_directory;
  out["isArchive"] = node.is_archive;
  out["isHidden"] = node.is_hidden;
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

namespace {

// Bytes of the JSON text when nothing needs escaping: one allocation for the whole reply instead
// of a chain of ever larger copies.
std::size_t json_size_hint(const FileTreeNode& node) {
  // Keys, punctuation and literals at their longest (all false, both nulls) and the comma
  // before a sibling: a hint any shorter makes the reply grow by a copy of itself at the end.
  constexpr std::size_t kFixed = 110;
  std::size_t size =
      kFixed + node.name.size() + node.path.size() + (node.extension ? node.extension->size() : 0);
  if (node.children) {
    for (const FileTreeNode& child : *node.children) size += json_size_hint(child);
  }
  return size;
}

void append_node(std::string& out, const FileTreeNode& node) {
  out.append("{\"name\":");
  framework::append_json_string(out, node.name);
  out.append(",\"path\":");
  framework::append_json_string(out, node.path);
  out.append(node.is_directory ? ",\"isDirectory\":true" : ",\"isDirectory\":false");
  out.append(node.is_archive ? ",\"isArchive\":true" : ",\"isArchive\":false");
  out.append(node.is_hidden ? ",\"isHidden\":true" : ",\"isHidden\":false");
  out.append(",\"children\":");
  if (node.children) {
    out.push_back('[');
    bool first = true;
    for (const FileTreeNode& child : *node.children) {
      if (!first) out.push_back(',');
      first = false;
      append_node(out, child);
    }
    out.push_back(']');
  } else {
    out.append("null");
  }
  out.append(",\"extension\":");
  if (node.extension) {
    framework::append_json_string(out, *node.extension);
  } else {
    out.append("null");
  }
  out.push_back('}');
}

}  // namespace

void append_json(std::string& out, const FileTreeNode& node) {
  out.reserve(out.size() + json_size_hint(node));
  append_node(out, node);
}

}  // namespace tavin
