#pragma once
// Turns document elements into detached objects, then sets every field once
// the whole tree exists (so references may point forward or across it).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace pw {

class Component;
class DocumentSource;
class GameObject;
class World;
struct FieldInfo;
class TypeInfo;

namespace document {

struct ParsedFile;

class Builder {
public:
    Builder(World& world, DocumentSource& source, bool forScene);

    // Builds the children of <scene> as roots.
    bool buildScene(const ParsedFile& file, std::vector<std::unique_ptr<GameObject>>& roots);
    // Builds a resource file's root <object>.
    std::unique_ptr<GameObject> buildResource(const std::string& path);
    // Sets every field gathered while building; call once after the build.
    bool resolve();

    const std::string& error() const { return error_; }

private:
    struct Pending {
        Component* component;
        const FieldInfo* field;
        std::string text;
        const ParsedFile* file;
        pugi::xml_node element;
        const char* attribute;
        GameObject* documentRoot;  // "./" paths start at the root object of the document
    };

    std::unique_ptr<GameObject> buildObject(const ParsedFile& file, pugi::xml_node element, GameObject* root);
    std::unique_ptr<GameObject> buildInclude(const ParsedFile& file, pugi::xml_node element);
    std::unique_ptr<GameObject> buildResourceFrom(const std::string& path, const ParsedFile* from,
                                                  pugi::xml_node at);
    bool addComponent(const ParsedFile& file, pugi::xml_node element, GameObject& object, GameObject* root);
    // A child element of <include>: new values for fields of a component of the
    // included object (or, with at="path", of one below it); <object at="path">
    // changes that object's own attributes (its name, its position...).
    bool overrideComponent(const ParsedFile& file, pugi::xml_node element, GameObject& included);
    // A component element's attributes: "enabled" at once, fields once the whole
    // document is built (paths resolve against root); extraKey as below.
    bool applyComponentAttributes(const ParsedFile& file, pugi::xml_node element, const TypeInfo& type,
                                  Component& c, GameObject* root, const char* extraKey);
    bool overrideObject(const ParsedFile& file, pugi::xml_node element, GameObject& included);
    // extraKey: the one attribute the element may also carry (an include's
    // resource, an override's at), left to the caller.
    bool applyObjectAttributes(const ParsedFile& file, pugi::xml_node element, GameObject& object,
                               const char* extraKey);
    GameObject* find(std::string_view path, const Pending& p) const;
    bool fail(const ParsedFile& file, pugi::xml_node element, const std::string& message);

    World& world_;
    DocumentSource& source_;
    bool forScene_;
    std::vector<GameObject*> roots_;  // of the scene being built
    std::vector<Pending> pending_;
    std::vector<std::string> includeStack_;
    int depth_ = 0;
    std::string error_;
};

}  // namespace document
}  // namespace pw
