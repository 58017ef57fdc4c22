#include "commands/filesystem/tree_document.hpp"

#include <cstring>
#include <stdexcept>

#include "commands/filesystem/path_names.hpp"
#include "framework/json_text.hpp"

namespace tavin {

std::string_view TreeDocument::keep(std::string_view text) {
  auto& block = texts_.emplace_back(std::make_unique_for_overwrite<char[]>(text.size()));
  std::memcpy(block.get(), text.data(), text.size());
  return {block.get(), text.size()};
}

namespace {

using Node = TreeDocument::Node;
using framework::json_escaped_size;
using framework::write_json_escaped;

FileTreeNode expand(const TreeDocument& tree, std::uint32_t index, std::string path) {
  const Node& node = tree.nodes[index];
  FileTreeNode out;
  out.name = std::string(node.name);
  out.is_directory = node.is_directory;
  out.is_archive = node.is_archive;
  out.is_hidden = node.is_hidden;
  if (node.has_extension) out.extension = std::string(node.extension);
  if (node.is_directory) {
    out.children.emplace();
    for (std::uint32_t child = node.first_child; child != TreeDocument::kNone;
         child = tree.nodes[child].next_sibling) {
      out.children->push_back(expand(tree, child, join_path(path, tree.nodes[child].name)));
    }
  }
  out.path = std::move(path);
  return out;
}

// The node's text, key by key; the same pieces size the reply and write it.
constexpr std::string_view kName = "{\"name\":\"";
constexpr std::string_view kPath = "\",\"path\":\"";
constexpr std::string_view kIsDirectory = "\",\"isDirectory\":";
constexpr std::string_view kIsArchive = ",\"isArchive\":";
constexpr std::string_view kIsHidden = ",\"isHidden\":";
constexpr std::string_view kChildren = ",\"children\":";
constexpr std::string_view kExtension = ",\"extension\":";
constexpr std::string_view kEnd = "}";

std::string_view boolean(bool value) { return value ? "true" : "false"; }

// A child's path is its folder's and its name, with a "/" between unless the folder's path ends
// in one (only a root passed so can).
bool needs_separator(std::string_view folder_path) {
  return !folder_path.empty() && folder_path.back() != '/';
}

struct Size {
  std::size_t text = 0;
  std::size_t longest_path = 0;
};

class Sizer {
 public:
  explicit Sizer(const TreeDocument& tree) : tree_(tree) {}

  // `name` and `path` are the escaped sizes of the node's name and path.
  void node(std::uint32_t index, std::size_t name, std::size_t path, bool separator) {
    const Node& node = tree_.nodes[index];
    size_.longest_path = std::max(size_.longest_path, path);
    size_.text += kName.size() + name + kPath.size() + path + kIsDirectory.size() +
                  boolean(node.is_directory).size() + kIsArchive.size() +
                  boolean(node.is_archive).size() + kIsHidden.size() +
                  boolean(node.is_hidden).size() + kChildren.size() + kExtension.size() +
                  kEnd.size();
    size_.text += node.has_extension ? 2 + json_escaped_size(node.extension) : 4;
    if (!node.is_directory) {
      size_.text += 4;
      return;
    }
    size_.text += 2;
    const std::size_t base = path + (separator ? 1 : 0);
    for (std::uint32_t child = node.first_child; child != TreeDocument::kNone;
         child = tree_.nodes[child].next_sibling) {
      if (child != node.first_child) ++size_.text;
      const std::size_t child_name = json_escaped_size(tree_.nodes[child].name);
      this->node(child, child_name, base + child_name, true);
    }
  }

  Size size() const { return size_; }

 private:
  const TreeDocument& tree_;
  Size size_;
};

// Writes into room sized by Sizer. Nothing in it allocates or throws (it runs inside
// resize_and_overwrite): the path buffer is reserved beforehand, and a text that would not fit
// only marks the writer failed.
class Writer {
 public:
  Writer(const TreeDocument& tree, std::string& path, char* at, char* end)
      : tree_(tree), path_(path), at_(at), end_(end) {}

  // path_ holds the node's escaped path.
  void node(std::uint32_t index, std::string_view name, bool separator) {
    const Node& node = tree_.nodes[index];
    put(kName);
    put(name);
    put(kPath);
    put(path_);
    put(kIsDirectory);
    put(boolean(node.is_directory));
    put(kIsArchive);
    put(boolean(node.is_archive));
    put(kIsHidden);
    put(boolean(node.is_hidden));
    put(kChildren);
    if (node.is_directory) {
      put("[");
      const std::size_t base = path_.size();
      for (std::uint32_t child = node.first_child; child != TreeDocument::kNone;
           child = tree_.nodes[child].next_sibling) {
        if (child != node.first_child) put(",");
        if (separator) path_.push_back('/');
        const std::string_view child_name = tree_.nodes[child].name;
        const std::size_t start = path_.size();
        path_.resize(start + json_escaped_size(child_name));
        write_json_escaped(path_.data() + start, child_name);
        this->node(child, std::string_view(path_).substr(start), true);
        path_.resize(base);
      }
      put("]");
    } else {
      put("null");
    }
    put(kExtension);
    if (node.has_extension) {
      put("\"");
      if (fits(json_escaped_size(node.extension))) at_ = write_json_escaped(at_, node.extension);
      put("\"");
    } else {
      put("null");
    }
    put(kEnd);
  }

  char* end() const { return at_; }
  bool failed() const { return failed_; }

 private:
  bool fits(std::size_t size) {
    if (size <= static_cast<std::size_t>(end_ - at_)) return true;
    failed_ = true;
    return false;
  }
  void put(std::string_view text) {
    if (!fits(text.size())) return;
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }

  const TreeDocument& tree_;
  std::string& path_;
  char* at_;
  char* end_;
  bool failed_ = false;
};

}  // namespace

FileTreeNode TreeDocument::as_node() const { return expand(*this, 0, std::string(path_)); }

void append_json(std::string& out, const TreeDocument& tree) {
  const std::string_view root_name = tree.nodes[0].name;
  const bool separator = needs_separator(tree.path());
  Sizer sizer(tree);
  sizer.node(0, json_escaped_size(root_name), json_escaped_size(tree.path()), separator);
  const Size size = sizer.size();
  std::string path;
  // The longest path and its last name's separator: the writer never grows it.
  path.reserve(size.longest_path + 1);
  path.resize(json_escaped_size(tree.path()));
  write_json_escaped(path.data(), tree.path());
  std::string name(json_escaped_size(root_name), '\0');
  write_json_escaped(name.data(), root_name);
  const std::size_t start = out.size();
  bool failed = false;
  out.resize_and_overwrite(start + size.text, [&](char* buffer, std::size_t n) {
    Writer writer(tree, path, buffer + start, buffer + n);
    writer.node(0, name, separator);
    failed = writer.failed() || writer.end() != buffer + n;
    return static_cast<std::size_t>(writer.end() - buffer);
  });
  if (failed) throw std::logic_error("tree reply written at another size than measured");
}

}  // namespace tavin
