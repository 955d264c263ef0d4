#pragma once
// Scenes and resources (prefabs) read from XML documents under the asset root:
// scenes/NAME.xml and resources/PATH.xml (the format: docs/documents.md).
//
// A document is checked whole before anything of it is used: unknown elements,
// component types, fields, object paths and method names are errors naming the
// file, the line and the element, and nothing of a refused document is kept.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/content_source.h"

namespace pw {

namespace document {
struct ParsedFile;
}

class DocumentSource : public ContentSource {
public:
    explicit DocumentSource(std::string assetRoot);
    ~DocumentSource() override;

    bool buildScene(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::string& error) override;
    std::unique_ptr<GameObject> buildResource(World& world, const std::string& path,
                                              std::string& error) override;
    bool hasScene(const std::string& name) const override;
    bool hasResource(const std::string& path) const override;

    const std::string& assetRoot() const { return root_; }
    std::string scenePath(const std::string& name) const;
    std::string resourcePath(const std::string& path) const;

    // The parsed file, read again when it changed on disk; null with the reason.
    const document::ParsedFile* load(const std::string& file, std::string& error);

private:
    std::string root_;
    std::map<std::string, std::unique_ptr<document::ParsedFile>> files_;
};

namespace document {
// The asset folder the build was configured with.
std::string defaultAssetRoot();
// Makes documents the world's content source; an empty root means the default.
DocumentSource& install(World& world, const std::string& assetRoot = "");
// A scene name or resource path that stays inside its folder ("UI/food_item_").
bool isSafeName(const std::string& name);
}  // namespace document

}  // namespace pw
