# The font lookups, and a small page folder carrying the families file, as the real page does.
target_link_libraries(tests_fonts PRIVATE tavin_fonts)
file(GLOB_RECURSE _fixture_files CONFIGURE_DEPENDS ${_suite}/fixture_page/*)
tavin_embed_assets(tavin_fonts_fixture_assets fonts_fixture_assets ${_suite}/fixture_page
  ${_fixture_files})
target_link_libraries(tests_fonts PRIVATE tavin_fonts_fixture_assets)
target_compile_definitions(tests_fonts PRIVATE
  TAVIN_DEJAVU_SANS="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
