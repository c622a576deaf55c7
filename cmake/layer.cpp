// Gives a layer library a translation unit while its own folders are still
// empty, so that every layer exists as a target from the first build on.
namespace trivora_build {
int LayerMarker() { return 0; }
}  // namespace trivora_build
