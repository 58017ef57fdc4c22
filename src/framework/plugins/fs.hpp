#pragma once

#include "framework/plugin.hpp"

namespace tavin::framework::plugins {

// The file plugin: read_text_file, read_file, write_text_file, read_dir, exists and mkdir, each
// {path, ...}, for paths inside the scopes the call was granted.
Plugin fs_plugin();

}  // namespace tavin::framework::plugins
