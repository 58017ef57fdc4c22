#pragma once

#include "framework/assets.hpp"
#include "framework/plugin.hpp"

namespace tavin::fonts {

// Starts looking up the page's font families at once, on a thread of its own, and gives the
// plugin whose window script tells each page which of them the web view cannot draw. Names it
// would look up in vain cost the page's layout a lookup for every size and weight; told them
// before its first script, the page leaves them out. The first window waits for the answer.
framework::Plugin fonts_plugin(const framework::AssetTable& assets);

}  // namespace tavin::fonts
