/*
 * Holds a built tree as its folder listings plus one mark byte per entry, and turns it into
 * FileTreeNode records or JSON text. as_node expands the tree recursively and joins child paths as
 * it goes. append_json takes two passes that must agree. First Sizer counts every byte and the
 * longest escaped path, and measured_ caches the result. Then Writer writes into exactly that
 * room, building each child's path in one shared buffer and cutting it back afterwards; any
 * mismatch is thrown as a logic_error.
 */
#include "commands/filesystem/tree_document.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "base/name_rules.hpp"
#include "base/path_names.hpp"
#include "base/unicode_text.hpp"
#include "commands/filesystem/size_text.hpp"
#include "framework/huge_pages.hpp"
#include "framework/json_text.hpp"

namespace tavin {

TreeDocument::TreeDocument(std::string_view path) : path_(keep(path)) {}

// Each text gets its own heap block, so the returned view stays valid when texts_ grows and for as
// long as the document lives; the block is left uninitialized because memcpy fills all of it.
std::string_view TreeDocument::keep(std::string_view text) {
  auto& block = texts_.emplace_back(std::make_unique_for_overwrite<char[]>(text.size()));
  std::memcpy(block.get(), text.data(), text.size());
  return {block.get(), text.size()};
}

std::uint32_t TreeDocument::add_folder(DirectoryListing listing) {
  folders_.push_back(std::move(listing));
  return static_cast<std::uint32_t>(folders_.size() - 1);
}

void TreeDocument::keep_extension(const DirectoryEntry& entry, std::string_view text) {
  // Keyed by the entry's address, which holds only because a folder's entries stay in place as
  // folders are added; a second call for the same entry replaces the view, and the earlier text
  // stays in texts_.
  kept_extensions_[&entry] = keep(text);
}

std::string_view TreeDocument::kept_extension(const DirectoryEntry& entry) const {
  // at throws std::out_of_range for an entry never passed to keep_extension, so this is only for
  // entries marked kKept.
  return kept_extensions_.at(&entry);
}

std::string_view TreeDocument::extension_as_marked(const DirectoryEntry& entry) const {
  // For kAsWritten and kAsciiLowered this is the name's own extension, unfolded; folding is left
  // to expand and Writer, and a name without an extension gives an empty view.
  if (extension_form(entry) == kKept) return kept_extension(entry);
  return name_extension(entry.name).value_or(std::string_view());
}

namespace {

using framework::json_escaped_size;
using framework::write_json_escaped;

template <class Visit>
void for_each_shown(std::span<const DirectoryEntry> entries, Visit&& visit) {
  for (const DirectoryEntry& entry : entries) {
    // kLeftOut is 0, so an entry whose kind bits are 0 is skipped by expand, Sizer and Writer
    // alike.
    if (TreeDocument::kind(entry) != TreeDocument::kLeftOut) visit(entry);
  }
}

std::span<const DirectoryEntry> children_of(const TreeDocument& tree, const DirectoryEntry& entry) {
  // Files, archives and folders listed without their contents all give an empty span, so such a
  // folder is still written with an empty children array.
  if (TreeDocument::kind(entry) != TreeDocument::kFolder ||
      entry.tree_folder == TreeDocument::kNoFolder) {
    return {};
  }
  return tree.entries(entry.tree_folder);
}

// Whether the names below a folder entry are written as they are.
bool plain_names(const TreeDocument& tree, const DirectoryEntry& entry) {
  return TreeDocument::kind(entry) == TreeDocument::kFolder &&
         entry.tree_folder != TreeDocument::kNoFolder && tree.plain_names(entry.tree_folder);
}

// Each node's full path is built by join_path from its parent's; children is set, possibly empty,
// only for folders and stays absent otherwise.
FileTreeNode expand(const TreeDocument& tree, const DirectoryEntry& entry, std::string path) {
  FileTreeNode out;
  out.name = std::string(entry.name);
  out.is_directory = TreeDocument::kind(entry) == TreeDocument::kFolder;
  out.is_archive = TreeDocument::kind(entry) == TreeDocument::kArchive;
  out.is_hidden = TreeDocument::hidden(entry);
  if (TreeDocument::extension_form(entry) != TreeDocument::kNoExtension) {
    out.extension = std::string(tree.extension_as_marked(entry));
    if (TreeDocument::extension_form(entry) == TreeDocument::kAsciiLowered) {
      for (char& c : *out.extension) c = ascii_lowercase(c);
    }
  }
  if (out.is_directory) {
    out.children.emplace();
    for_each_shown(children_of(tree, entry), [&](const DirectoryEntry& child) {
      out.children->push_back(expand(tree, child, join_path(path, child.name)));
    });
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
  // For example, root "/home" gives child path "/home/a", root "/" gives "/a", and an empty root
  // path gives a child path that is the name alone.
  return !folder_path.empty() && folder_path.back() != '/';
}

struct Size {
  std::size_t text = 0;
  std::size_t longest_path = 0;
};

// Counts, byte for byte, what Writer puts for the same entry in the same walk order; a change to
// either must be matched in the other, or append_json throws.
class Sizer {
 public:
  explicit Sizer(const TreeDocument& tree) : tree_(tree) {}

  // `name` and `path` are the escaped sizes of the entry's name and path.
  void node(const DirectoryEntry& entry, std::size_t name, std::size_t path, bool separator) {
    const TreeDocument::Kind kind = TreeDocument::kind(entry);
    size_.longest_path = std::max(size_.longest_path, path);
    size_.text += kName.size() + name + kPath.size() + path + kIsDirectory.size() +
                  boolean(kind == TreeDocument::kFolder).size() + kIsArchive.size() +
                  boolean(kind == TreeDocument::kArchive).size() + kIsHidden.size() +
                  boolean(TreeDocument::hidden(entry)).size() + kChildren.size() +
                  kExtension.size() + kEnd.size();
    if (TreeDocument::extension_form(entry) == TreeDocument::kNoExtension) {
      size_.text += 4;
    } else {
      // Two quotes plus the escaped extension; folding ASCII letters never changes an escape's
      // length, so the unfolded text measures the same as what is written.
      size_.text += 2 + json_escaped_size(tree_.extension_as_marked(entry));
    }
    if (kind != TreeDocument::kFolder) {
      size_.text += 4;
      return;
    }
    size_.text += 2;
    // Children's escaped paths are this path, an optional '/', then their name: under "/home" (5
    // bytes, with separator) a child "a.txt" has a path of 5 + 1 + 5 = 11 bytes.
    const std::size_t base = path + (separator ? 1 : 0);
    const bool plain = plain_names(tree_, entry);
    bool first = true;
    for_each_shown(children_of(tree_, entry), [&](const DirectoryEntry& child) {
      if (!first) ++size_.text;
      first = false;
      const std::size_t child_name = plain ? child.name.size() : json_escaped_size(child.name);
      // Below the root every path ends in a name, never in '/', so children always get a
      // separator.
      this->node(child, child_name, base + child_name, true);
    });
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

  // path_ holds the entry's escaped path.
  void node(const DirectoryEntry& entry, std::string_view name, bool separator) {
    const TreeDocument::Kind kind = TreeDocument::kind(entry);
    put(kName);
    put(name);
    put(kPath);
    put(path_);
    put(kIsDirectory);
    put(boolean(kind == TreeDocument::kFolder));
    put(kIsArchive);
    put(boolean(kind == TreeDocument::kArchive));
    put(kIsHidden);
    put(boolean(TreeDocument::hidden(entry)));
    put(kChildren);
    if (kind == TreeDocument::kFolder) {
      put("[");
      // Each child's path is written after the entry's own and cut back to base once the child is
      // done, so the buffer holds this entry's path again for the next sibling and for the caller.
      const std::size_t base = path_.size();
      const bool plain = plain_names(tree_, entry);
      bool first = true;
      for_each_shown(children_of(tree_, entry), [&](const DirectoryEntry& child) {
        if (!first) put(",");
        first = false;
        if (separator) path_.push_back('/');
        const std::size_t start = path_.size();
        if (plain) {
          path_.append(child.name);
        } else {
          path_.resize(start + json_escaped_size(child.name));
          write_json_escaped(path_.data() + start, child.name);
        }
        // The child's name is the tail of path_ just written, so its escaped name and path share
        // the same bytes.
        this->node(child, std::string_view(path_).substr(start), true);
        path_.resize(base);
      });
      put("]");
    } else {
      put("null");
    }
    put(kExtension);
    extension(entry);
    put(kEnd);
  }

  char* end() const { return at_; }
  bool failed() const { return failed_; }

 private:
  void extension(const DirectoryEntry& entry) {
    const TreeDocument::ExtensionForm form = TreeDocument::extension_form(entry);
    if (form == TreeDocument::kNoExtension) {
      put("null");
      return;
    }
    const std::string_view text = tree_.extension_as_marked(entry);
    put("\"");
    // write_json_escaped gets only a start pointer, so the room is checked first; when it does not
    // fit, the extension is skipped and failed_ is set.
    if (fits(json_escaped_size(text))) {
      char* const start = at_;
      at_ = write_json_escaped(at_, text);
      // Escapes hold no capital letter, so folding what was written folds the text.
      if (form == TreeDocument::kAsciiLowered) std::transform(start, at_, start, ascii_lowercase);
    }
    put("\"");
  }

  bool fits(std::size_t size) {
    // Once set, failed_ stays set even if later, smaller pieces still fit, so a partial write is
    // always reported.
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

FileTreeNode TreeDocument::as_node() const { return expand(*this, root_, std::string(path_)); }

const TreeDocument::Measured& TreeDocument::measured() const {
  // Computed on the first call and cached, so the tree must not change after that; a later
  // append_json would otherwise write at a size other than measured and throw.
  if (!measured_) {
    Sizer sizer(*this);
    sizer.node(root_, json_escaped_size(root_.name), json_escaped_size(path_),
               needs_separator(path_));
    measured_ = Measured{sizer.size().text, sizer.size().longest_path};
  }
  return *measured_;
}

std::size_t TreeDocument::json_size() const { return measured().text; }

std::optional<std::string> tree_too_large(const TreeDocument& tree) {
  const std::size_t size = tree.json_size();
  // A reply of exactly kTreeReplyLimit bytes is still allowed.
  if (size <= kTreeReplyLimit) return std::nullopt;
  return "the tree is too large (" + size_text(size) + "; trees up to " +
         size_text(kTreeReplyLimit) + " are shown)";
}

void append_json(std::string& out, const TreeDocument& tree) {
  const DirectoryEntry& root = tree.root();
  const bool separator = needs_separator(tree.path());
  const TreeDocument::Measured& size = tree.measured();
  std::string path;
  // The longest path and its last name's separator: the writer never grows it.
  path.reserve(size.longest_path + 1);
  path.resize(json_escaped_size(tree.path()));
  write_json_escaped(path.data(), tree.path());
  std::string name(json_escaped_size(root.name), '\0');
  write_json_escaped(name.data(), root.name);
  const std::size_t start = out.size();
  bool failed = false;
  // The callback returns the offset where the writer stopped, so out is cut to what was actually
  // written.
  out.resize_and_overwrite(start + size.text, [&](char* buffer, std::size_t n) {
    const framework::HugePagesWhileWriting huge(buffer + start, n - start);
    Writer writer(tree, path, buffer + start, buffer + n);
    writer.node(root, name, separator);
    failed = writer.failed() || writer.end() != buffer + n;
    return static_cast<std::size_t>(writer.end() - buffer);
  });
  // By now out already holds the partial text, since resize_and_overwrite kept what the writer
  // produced.
  if (failed) throw std::logic_error("tree reply written at another size than measured");
}

}  // namespace tavin
