# A small page folder compiled in as an asset table, as the real page is.
file(GLOB_RECURSE _fixture_files CONFIGURE_DEPENDS ${_suite}/fixture_page/*)
tavin_embed_assets(tavin_fixture_assets fixture_assets ${_suite}/fixture_page ${_fixture_files})
target_link_libraries(tests_framework PRIVATE tavin_fixture_assets)
