/*
 * Builds game objects from parsed XML in two passes. The first walks the elements, creates objects
 * and components, applies object attributes and "enabled" at once, and queues the other component
 * attributes in pending_. resolve() is the second: it parses the queued values in the order they
 * were met, when the objects they refer to exist. Includes go through the same object building,
 * and their overrides join the queue after the resource's own values. A failure is recorded in
 * error_ and passed up as false or null. The parsed files and built objects must stay alive until
 * resolve() is done.
 */
#include "platform/document/builder.h"

#include <cstring>

#include "platform/document/document_source.h"
#include "platform/document/parsed_file.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw::document {

namespace {

// Deep enough for any real layout; stops an include chain that feeds on itself.
constexpr std::size_t kMaxIncludeDepth = 32;
// Far beyond any layout; a deeper document is broken or hostile.
constexpr int kMaxObjectDepth = 200;

// Names an element for an error message by its tag and its name, or its resource if it has no
// name, as in <include resource="door">.
std::string describe(pugi::xml_node element) {
    std::string s = "<";
    s += element.name();
    if (auto name = element.attribute("name"))
        s += std::string(" name=\"") + name.value() + "\"";
    else if (auto res = element.attribute("resource"))
        s += std::string(" resource=\"") + res.value() + "\"";
    s += ">";
    return s;
}

bool parseVec3(const char* text, glm::vec3& out) {
    float f[3];
    if (!codec::parseFloats(text, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// Accepts two names or a whole number from 0 to 31, so "UI" and "5" give the same layer. "3.5" is
// refused because converting it to int changes it. The range is tested before the conversion, so a
// huge number never reaches it. On failure out is left alone.
bool parseLayer(std::string_view text, int& out) {
    if (text == "Default")
        out = 0;
    else if (text == "UI")
        out = 5;
    else {
        double d;
        if (!codec::parseNumber(text, d) || d < 0 || d > 31 || d != static_cast<int>(d)) return false;
        out = static_cast<int>(d);
    }
    return true;
}

// Finds a root by the first path segment, then looks up the rest below it. seen counts roots of
// that name and is the caller's, so numbering can run on over a second list: for index 1, one
// match in the first list leaves seen at 1, and the first match in the second list is taken. Once
// the indexed root is reached, a missing child ends the search, and seen has moved past index, so
// a later list cannot match either.
GameObject* findAmong(const std::vector<GameObject*>& roots, std::string_view path, int& seen) {
    const auto slash = path.find('/');
    std::string_view name;
    int index = 0;
    splitPathSegment(path.substr(0, slash), name, index);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->name() == name && seen++ == index) return rest.empty() ? r : r->find(rest);
    }
    return nullptr;
}

}  // namespace

Builder::Builder(World& world, DocumentSource& source, bool forScene)
    : world_(world), source_(source), forScene_(forScene) {}

// Only the first error is kept, so the message nearest the cause is not overwritten. The result is
// false so that callers can return it directly.
bool Builder::fail(const ParsedFile& file, pugi::xml_node element, const std::string& message) {
    if (error_.empty()) {
        error_ = file.path + " line " + std::to_string(file.lineOf(element)) + ", " + describe(element) +
                 ": " + message;
    }
    return false;
}

// Roots are handed over one by one, so after a failure the caller's list may already hold the
// earlier ones.
bool Builder::buildScene(const ParsedFile& file, std::vector<std::unique_ptr<GameObject>>& roots) {
    pugi::xml_node scene = file.xml.document_element();
    if (std::strcmp(scene.name(), "scene") != 0)
        return fail(file, scene, "a scene document starts with <scene>");
    for (pugi::xml_node child : scene.children()) {
        if (child.type() != pugi::node_element) continue;
        std::unique_ptr<GameObject> built;
        if (std::strcmp(child.name(), "object") == 0)
            built = buildObject(file, child, nullptr);
        else if (std::strcmp(child.name(), "include") == 0)
            built = buildInclude(file, child);
        else
            return fail(file, child, "a scene holds only <object> and <include> elements");
        if (!built) return false;
        // find() needs this plain pointer to search the new scene. Moving the unique_ptr below
        // changes the owner, not the object's address.
        roots_.push_back(built.get());
        roots.push_back(std::move(built));
    }
    return true;
}

std::unique_ptr<GameObject> Builder::buildResource(const std::string& path) {
    return buildResourceFrom(path, nullptr, pugi::xml_node());
}

// Shared by a direct build and an <include>. from and at say which element asked for the resource;
// for a direct build from is null, and the message is stored without a file or line.
std::unique_ptr<GameObject> Builder::buildResourceFrom(const std::string& path, const ParsedFile* from,
                                                       pugi::xml_node at) {
    auto refuse = [&](const std::string& message) -> std::unique_ptr<GameObject> {
        if (from)
            fail(*from, at, message);
        else if (error_.empty())
            error_ = message;
        return nullptr;
    };
    if (!isSafeName(path)) return refuse("\"" + path + "\" is not a resource path");
    // The stack holds just the resources being built now. Using one resource twice side by side is
    // fine, but A including B including A is refused.
    for (const auto& p : includeStack_)
        if (p == path) return refuse("resource \"" + path + "\" includes itself");
    if (includeStack_.size() >= kMaxIncludeDepth) return refuse("includes nest deeper than 32 levels");
    std::string why;
    const ParsedFile* file = source_.load(source_.resourcePath(path), why);
    if (!file) return refuse(why);
    pugi::xml_node root = file->xml.document_element();
    if (std::strcmp(root.name(), "object") != 0) {
        fail(*file, root, "a resource document holds one root <object>");
        return nullptr;
    }
    // Building reports failure by returning null, so the pop below is reached on that path too and
    // the stack stays balanced.
    includeStack_.push_back(path);
    // The null root makes this resource's own top object the start of its "./" paths, not the
    // object of the including document.
    auto built = buildObject(*file, root, nullptr);
    includeStack_.pop_back();
    return built;
}

// The resource is built first, then the include's own attributes change its top object, then the
// child elements change parts of it. Each step writes over the values of the one before, so this
// order is what lets the including document win.
std::unique_ptr<GameObject> Builder::buildInclude(const ParsedFile& file, pugi::xml_node element) {
    pugi::xml_attribute resource = element.attribute("resource");
    if (!resource || !*resource.value()) {
        fail(file, element, "<include> needs a resource attribute");
        return nullptr;
    }
    auto built = buildResourceFrom(resource.value(), &file, element);
    if (!built) return nullptr;
    if (!applyObjectAttributes(file, element, *built, "resource")) return nullptr;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata &&
            std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
            fail(file, element, "text inside an <include> means nothing");
            return nullptr;
        }
        if (child.type() != pugi::node_element) continue;
        // An <object> changes an object's attributes; a different element name is taken as a
        // component type.
        const bool ok = std::strcmp(child.name(), "object") == 0 ? overrideObject(file, child, *built)
                                                                 : overrideComponent(file, child, *built);
        if (!ok) return nullptr;
    }
    return built;
}

bool Builder::overrideObject(const ParsedFile& file, pugi::xml_node element, GameObject& included) {
    pugi::xml_attribute at = element.attribute("at");
    if (!at)
        return fail(file, element,
                    "an <object> inside an <include> names the object it changes with at=\"path\"");
    GameObject* target = included.find(at.value());
    if (!target)
        return fail(file, element,
                    "the included " + included.name() + " has no object at \"" + at.value() + "\"");
    for (pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element)
            return fail(file, child, "an <object at=...> inside an <include> changes attributes only");
    return applyObjectAttributes(file, element, *target, "at");
}

// Changes a component that is already there and never adds one. Without at, the target is the
// included top object. If the resource sets volume to 1 and the override to 0.5, both are queued
// in that order and resolve() leaves 0.5.
bool Builder::overrideComponent(const ParsedFile& file, pugi::xml_node element, GameObject& included) {
    const TypeInfo* type = reflect::findType(element.name());
    if (!type) return fail(file, element, std::string("unknown component type ") + element.name());
    GameObject* target = &included;
    if (pugi::xml_attribute at = element.attribute("at")) {
        target = included.find(at.value());
        if (!target)
            return fail(file, element,
                        "the included " + included.name() + " has no object at \"" + at.value() + "\"");
    }
    Component* c = target->getComponent(std::string_view(type->name));
    if (!c)
        return fail(file, element,
                    "the included " + target->name() + " has no " + type->name + " to override");
    // After the resource's own values, so these win; ./ is the included copy.
    return applyComponentAttributes(file, element, *type, *c, &included, "at");
}

// Field names and read-only fields are checked here, but a bad value is not noticed until
// resolve(). "enabled" is handled before the field lookup, as it goes through setEnabled rather
// than a reflected field.
bool Builder::applyComponentAttributes(const ParsedFile& file, pugi::xml_node element, const TypeInfo& type,
                                       Component& c, GameObject* root, const char* extraKey) {
    for (pugi::xml_attribute a : element.attributes()) {
        if (extraKey && std::strcmp(a.name(), extraKey) == 0) continue;
        if (std::strcmp(a.name(), "enabled") == 0) {
            std::string_view v = a.value();
            if (v != "true" && v != "false")
                return fail(file, element, "enabled is true or false, not \"" + std::string(v) + "\"");
            c.setEnabled(v == "true");
            continue;
        }
        const FieldInfo* field = type.findField(a.name());
        if (!field) return fail(file, element, type.name + " has no field " + a.name());
        if (field->readOnly) return fail(file, element, "field " + std::string(a.name()) + " is read-only");
        // The text is copied, but the attribute name, element and file still point into the parsed
        // document, which must therefore outlive the queue.
        pending_.push_back({&c, field, a.value(), &file, element, a.name(), root});
    }
    return true;
}

// These values name no other object, so they can be set at once. Attributes before a bad one have
// already taken effect when this returns false.
bool Builder::applyObjectAttributes(const ParsedFile& file, pugi::xml_node element, GameObject& object,
                                    const char* extraKey) {
    for (pugi::xml_attribute a : element.attributes()) {
        std::string_view key = a.name();
        const char* value = a.value();
        glm::vec3 v;
        if (key == "name") {
            if (!*value) return fail(file, element, "an object's name may not be empty");
            object.setName(value);
        } else if (key == "active") {
            // strcmp returns 0 for a match, so two non-zero results mean the value is neither
            // word.
            if (std::strcmp(value, "true") && std::strcmp(value, "false"))
                return fail(file, element, "active is true or false, not \"" + std::string(value) + "\"");
            object.setActive(std::strcmp(value, "true") == 0);
        } else if (key == "layer") {
            if (!parseLayer(value, object.layer))
                return fail(file, element, "layer is a number 0..31, not \"" + std::string(value) + "\"");
        } else if (key == "tag") {
            object.tag = value;
        } else if (key == "position" || key == "euler" || key == "scale") {
            if (!parseVec3(value, v))
                return fail(file, element,
                            std::string(key) + " needs three numbers, not \"" + std::string(value) + "\"");
            if (key == "position")
                object.transform().setLocalPosition(v);
            else if (key == "euler")
                object.transform().setLocalEulerAngles(v);
            else
                object.transform().setLocalScale(v);
        } else if (!(extraKey && key == extraKey)) {
            return fail(file, element, "unknown attribute " + std::string(key));
        }
    }
    return true;
}

// Builds one object with everything below it. root is null for the top object of a document, which
// then becomes root for its descendants. On failure the partial tree is freed while pending_ may
// still point to its components, so resolve() must not be called after a failed build.
std::unique_ptr<GameObject> Builder::buildObject(const ParsedFile& file, pugi::xml_node element,
                                                 GameObject* root) {
    // Tests just that the attribute is present; an empty name is refused by applyObjectAttributes
    // below.
    if (!element.attribute("name")) {
        fail(file, element, "an <object> needs a name");
        return nullptr;
    }
    // depth_ is a member, so levels inside included resources add to those around them. It is 0
    // for the outermost object, so 200 nested levels pass and the 201st is refused.
    if (depth_ >= kMaxObjectDepth) {
        fail(file, element, "objects nest deeper than 200 levels");
        return nullptr;
    }
    // Takes the level back on each way out, early returns included, so that siblings start from
    // the same depth.
    struct Deeper {
        int& d;
        explicit Deeper(int& x) : d(++x) {}
        ~Deeper() { --d; }
    } deeper(depth_);
    auto object = std::make_unique<GameObject>(element.attribute("name").value());
    if (!root) root = object.get();
    if (!applyObjectAttributes(file, element, *object, nullptr)) return nullptr;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata &&
            std::string_view(child.value()).find_first_not_of(" \t\r\n") != std::string_view::npos) {
            fail(file, element, "text inside an <object> means nothing");
            return nullptr;
        }
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "object") {
            auto built = buildObject(file, child, root);
            if (!built) return nullptr;
            object->addChild(std::move(built));
        } else if (name == "include") {
            // root is not passed on, because an included resource has its own start for "./"
            // paths.
            auto built = buildInclude(file, child);
            if (!built) return nullptr;
            object->addChild(std::move(built));
        } else if (!addComponent(file, child, *object, root)) {
            return nullptr;
        }
    }
    return object;
}

// The type and the child elements are checked before anything is created. The object then owns the
// component, and the plain pointer is used to queue its fields.
bool Builder::addComponent(const ParsedFile& file, pugi::xml_node element, GameObject& object,
                           GameObject* root) {
    const TypeInfo* type = reflect::findType(element.name());
    if (!type) return fail(file, element, std::string("unknown component type ") + element.name());
    if (!type->create)
        return fail(file, element, std::string(element.name()) + " cannot be made from a document");
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element)
            return fail(file, child, std::string("a component element holds no elements"));
    }
    Component* c = object.addComponent(type->create());
    return applyComponentAttributes(file, element, *type, *c, root, nullptr);
}

// "." is the object holding the component, "./" the top object of its document, and "./A/B" a path
// below that. Other paths lose their leading slashes and start at a root; a path of slashes alone
// finds nothing.
GameObject* Builder::find(std::string_view path, const Pending& p) const {
    if (path == ".") return p.component->owner();
    if (path == "./") return p.documentRoot;
    if (path.substr(0, 2) == "./") return p.documentRoot ? p.documentRoot->find(path.substr(2)) : nullptr;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    // Outside a scene build a plain path is looked up in the world. The objects being built are
    // still detached, so references among them use the "./" form.
    if (!forScene_) return world_.find(path);
    // A new scene sees itself and what is kept from earlier scenes, never the
    // scene it replaces.
    int seen = 0;
    // seen is shared by both searches, so same-named roots are numbered through the new scene
    // first and then the persistent ones.
    if (GameObject* g = findAmong(roots_, path, seen)) return g;
    std::vector<GameObject*> kept;
    for (GameObject* r : world_.roots())
        if (world_.isPersistent(r)) kept.push_back(r);
    return findAmong(kept, path, seen);
}

// Queue order matters when a field was queued twice, since the later value replaces the earlier. A
// failure stops at that field: those before it stay set and the queue is not cleared.
bool Builder::resolve() {
    for (const Pending& p : pending_) {
        ParseContext ctx;
        // The lookup is tied to this entry because "." and "./" depend on its component and
        // document. It holds p by reference, so it is good only during this pass of the loop.
        ctx.resolve = [this, &p](std::string_view path) { return find(path, p); };
        std::string why;
        if (!p.field->parse(*p.component, p.text, ctx, why))
            return fail(*p.file, p.element, std::string(p.attribute) + ": " + why);
    }
    pending_.clear();
    return true;
}

}  // namespace pw::document
