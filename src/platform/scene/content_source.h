#pragma once
// Where scenes and resources come from. The document loader is the real one;
// tests may install their own.
#include <memory>
#include <string>
#include <vector>

namespace pw {

class GameObject;
class World;

class ContentSource {
public:
    virtual ~ContentSource() = default;
    // Builds the named scene's roots, detached from the world (no hooks run).
    // On failure returns false with one sentence naming file, line and element.
    virtual bool buildScene(World& world, const std::string& name,
                            std::vector<std::unique_ptr<GameObject>>& roots, std::string& error) = 0;
    // Builds one copy of a resource (prefab) by its path, detached.
    virtual std::unique_ptr<GameObject> buildResource(World& world, const std::string& path,
                                                      std::string& error) = 0;
    virtual bool hasScene(const std::string& name) const = 0;
    virtual bool hasResource(const std::string& path) const = 0;
};

}  // namespace pw
