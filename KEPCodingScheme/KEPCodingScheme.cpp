// The component library: its objects come from KEPCodingSchemeObjects; this file gives the library a
// translation unit of its own.
namespace {
[[maybe_unused]] constexpr int kComponentId = 1206;
}
