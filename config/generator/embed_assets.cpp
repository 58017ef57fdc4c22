// Build-time tool: compresses every file of a folder with brotli (quality 11) and writes the
// asset table that the program compiles in: a blob with the compressed bodies, an assembler
// file that embeds it, and a C++ source with the sorted file table and the script hashes.
//
// usage: tavin-embed-assets INPUT_DIR OUTPUT_DIR NAME
//   writes OUTPUT_DIR/NAME.bin, NAME.S and NAME.cpp, defining tavin::config::NAME().

#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/generator/sha256.hpp"

namespace fs = std::filesystem;

namespace {

struct File {
  std::string path;  // "/" + relative path
  std::string mime;
  std::string data;
  std::string compressed;
};

std::string mime_for(const std::string& path) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html"},
      {".htm", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".pfb", "application/x-font-type1"},
      {".bcmap", "application/octet-stream"},
      {".txt", "text/plain"},
      {".md", "text/markdown"},
      {".xml", "application/xml"},
  };
  std::string name = fs::path(path).filename().string();
  auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    // Licence texts and other files without an extension.
    return "text/plain";
  }
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (auto& [e, m] : kTypes) {
    if (ext == e) return m;
  }
  return "application/octet-stream";
}

bool is_script(const std::string& path) { return path.ends_with(".js") || path.ends_with(".mjs"); }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + p.string());
  return s.str();
}

std::string brotli(const std::string& data) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size());
  if (size == 0) size = data.size() + 1024;
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(11, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli failed");
  }
  out.resize(size);
  return out;
}

// A C++ string literal; octal escapes are fixed-width, so no following character is swallowed.
std::string cpp_literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out + "\"";
}

std::string asm_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void write_if_changed(const fs::path& p, const std::string& content) {
  std::error_code ec;
  if (fs::exists(p, ec) && read_file(p) == content) return;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: tavin-embed-assets INPUT_DIR OUTPUT_DIR NAME\n";
    return 2;
  }
  try {
    fs::path input = argv[1], output = argv[2];
    std::string name = argv[3];
    std::vector<File> files;
    if (fs::exists(input)) {
      for (auto& entry : fs::recursive_directory_iterator(input)) {
        if (!entry.is_regular_file()) continue;
        File f;
        f.path = "/" + fs::relative(entry.path(), input).generic_string();
        f.mime = mime_for(f.path);
        f.data = read_file(entry.path());
        files.push_back(std::move(f));
      }
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.path < b.path; });
    for (auto& f : files) f.compressed = brotli(f.data);

    fs::create_directories(output);
    std::string blob;
    std::ostringstream table, hashes;
    for (auto& f : files) {
      table << "    {" << cpp_literal(f.path) << ", " << cpp_literal(f.mime) << ", " << blob.size()
            << "u, " << f.compressed.size() << "u, " << f.data.size() << "u},\n";
      blob += f.compressed;
      if (is_script(f.path)) {
        auto digest = tavin::config::sha256(f.data);
        hashes << "    {tavin::framework::CspHashKind::Script, "
               << cpp_literal("'sha256-" + tavin::config::base64(digest.data(), digest.size()) +
                              "'")
               << "},\n";
      }
    }
    const std::string symbol = "tavin_" + name + "_blob";
    const fs::path bin = output / (name + ".bin");
    write_if_changed(bin, blob);

    std::ostringstream s;
    s << "/* Generated by tavin-embed-assets; do not edit. */\n"
      << "  .section .rodata." << symbol << ",\"a\",@progbits\n"
      << "  .balign 16\n"
      << "  .globl " << symbol << "\n"
      << "  .type " << symbol << ", @object\n"
      << symbol << ":\n"
      << "  .incbin " << asm_string(fs::absolute(bin).string()) << "\n"
      << "  .byte 0\n"
      << "  .size " << symbol << ", .-" << symbol << "\n"
      << "  .section .note.GNU-stack,\"\",@progbits\n";
    write_if_changed(output / (name + ".S"), s.str());

    std::ostringstream c;
    c << "// Generated by tavin-embed-assets; do not edit.\n"
      << "#include \"framework/assets.hpp\"\n\n"
      << "extern \"C\" const unsigned char " << symbol << "[];\n\n"
      << "namespace {\n\n";
    if (files.empty()) {
      c << "constexpr tavin::framework::AssetEntry* kFiles = nullptr;\n";
    } else {
      c << "constexpr tavin::framework::AssetEntry kFiles[] = {\n" << table.str() << "};\n";
    }
    if (hashes.str().empty()) {
      c << "constexpr tavin::framework::CspHash* kScriptHashes = nullptr;\n";
    } else {
      c << "constexpr tavin::framework::CspHash kScriptHashes[] = {\n" << hashes.str() << "};\n";
    }
    c << "\n}  // namespace\n\n"
      << "namespace tavin::config {\n\n"
      << "framework::AssetTable " << name << "() {\n"
      << "  return framework::AssetTable(" << symbol << ", {kFiles, " << files.size() << "u}, "
      << "{kScriptHashes, "
      << std::count_if(files.begin(), files.end(), [](const File& f) { return is_script(f.path); })
      << "u});\n"
      << "}\n\n"
      << "}  // namespace tavin::config\n";
    write_if_changed(output / (name + ".cpp"), c.str());
  } catch (const std::exception& e) {
    std::cerr << "tavin-embed-assets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
