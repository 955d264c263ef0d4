// Anchors the game library; every subsystem's sources sit in its own folder.
namespace pawhouse {
const char* gameName() {
    return "Pawhouse";
}
}  // namespace pawhouse
