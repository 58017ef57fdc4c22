// Keeps the library non-empty until its first source lands.
namespace tavin {
[[maybe_unused]] static int config_placeholder = 0;
}
