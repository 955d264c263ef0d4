// Requests that read and change the scene: ping, scene, load, find, children,
// get, field, set_field, call.
#include <glm/gtc/type_ptr.hpp>

#include "app/automation.h"
#include "app/json_value.h"
#include "app/object_view.h"
#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace pawhouse::app {
namespace {

using nlohmann::json;

constexpr int kProtocolVersion = 1;

// Objects a scene expects an earlier scene to have left behind; a straight
// load creates them from the resource of the same name.
const char* const kCarriedObjects[] = {"GameMusic"};

// Fills gaps only: a name already in the world is left alone, and a name with no content source or
// no matching resource is passed over without an error. That makes it harmless to run before each
// load.
void createCarriedObjects(pw::World& world) {
    for (const char* name : kCarriedObjects) {
        if (world.find(name)) continue;
        pw::ContentSource* content = world.contentSource();
        if (!content || !content->hasResource(name)) continue;
        if (pw::GameObject* g = world.instantiate(name)) {
            // The name is set explicitly because the find at the top of the loop looks for it:
            // with another name, the next load would not recognise the object and would create a
            // second one.
            g->setName(name);
            world.dontDestroyOnLoad(g);
            PW_INFO("automation: created \"%s\" for a straight scene load", name);
        }
    }
}

// Two separate errors tell a script whether it misspelt the type or picked an object that lacks
// it. The caller gets a plain reference, so it needs no null check of its own.
pw::Component& componentOf(pw::GameObject& g, const std::string& type) {
    if (!pw::reflect::findType(type)) throw RequestError("there is no component type \"" + type + "\"");
    pw::Component* c = g.getComponent(type);
    if (!c) throw RequestError("\"" + g.path() + "\" has no " + type + " component");
    return *c;
}

// Whatever is not one of the four names tested here is answered with the local scale, so the
// caller must filter first. getValue passes just five names; one added there without a branch here
// would silently return the scale.
json transformValue(pw::GameObject& g, const std::string& what) {
    const pw::Transform& t = g.transform();
    glm::vec3 v;
    if (what == "position")
        v = t.position();
    else if (what == "localPosition")
        v = t.localPosition();
    else if (what == "euler")
        v = t.eulerAngles();
    else if (what == "localEuler")
        v = t.localEulerAngles();
    else
        v = t.localScale();
    // The vector goes over as a bare float pointer, so the count has to match its type: 3 for a
    // vec3 here, 2 for the screen point in getValue.
    return vectorJson(glm::value_ptr(v), 3);
}

// Picks the reader by the name asked for and ends in an error that lists the accepted names. That
// list is written by hand, so a new name has to be added to it as well as to the tests.
json getValue(Automation& a, pw::GameObject& g, const std::string& what) {
    if (what == "position" || what == "localPosition" || what == "euler" || what == "localEuler" ||
        what == "scale")
        return transformValue(g, what);
    if (what == "fov") {
        auto* camera = g.getComponent<pw::Camera>();
        if (!camera) throw RequestError("\"" + g.path() + "\" has no Camera");
        return numberJson(camera->fieldOfView);
    }
    if (what == "screen") {
        glm::vec2 p;
        std::string error;
        // p has no meaningful value until screenPointOf returns true, so the failure is thrown
        // before p is read.
        if (!screenPointOf(a.world(), g, p, error)) throw RequestError(error);
        return vectorJson(glm::value_ptr(p), 2);
    }
    if (what == "text" || what == "fill" || what == "sprite" || what == "alpha" || what == "color" ||
        what == "animator")
        return interfaceValue(a.world(), g, what);
    throw RequestError(
        "cannot get \"" + what +
        "\"; use position, localPosition, euler, localEuler, scale, text, fill, sprite, alpha, "
        "color, animator, screen or fov");
}

// The handlers capture nothing: what they need comes in through Automation and Request. They
// return the answer as JSON and refuse a request by throwing RequestError.
void add(CommandTable& t) {
    t["ping"] = [](Automation& a, const Request&) -> json {
        return {{"version", kProtocolVersion}, {"scene", a.world().sceneName()}};
    };
    t["scene"] = [](Automation& a, const Request&) -> json {
        return {{"name", a.world().sceneName()}, {"loading", a.world().isLoading()}};
    };
    t["load"] = [](Automation& a, const Request& r) -> json {
        const std::string name = r.string("scene");
        // Must come before the load, so that the carried objects are already in the world when the
        // new scene looks for them. They stay there even if the load then fails.
        createCarriedObjects(a.world());
        std::string error;
        if (!a.world().loadSceneNow(name, &error))
            throw RequestError("cannot load scene \"" + name + "\": " + error);
        // Done before the answer is built, so the script's next request meets the scene after this
        // call and not halfway through it.
        a.world().startPendingComponents();
        return {{"name", a.world().sceneName()}};
    };
    t["find"] = [](Automation& a, const Request& r) -> json {
        const std::string path = r.string("path");
        // A path that matches nothing is an ordinary answer here, with three false flags, so a
        // script can poll until an object appears. An empty path gets the same answer without a
        // search.
        pw::GameObject* g = path.empty() ? nullptr : a.world().find(path);
        if (!g) return {{"exists", false}, {"active", false}, {"activeInHierarchy", false}};
        return {{"exists", true}, {"active", g->activeSelf()}, {"activeInHierarchy", g->activeInHierarchy()}};
    };
    t["children"] = [](Automation& a, const Request& r) -> json {
        // Created as an array up front, so an object without children gives [] and not null.
        // Children sharing a name are listed once each.
        json out = json::array();
        for (const auto& c : a.object(r).children()) out.push_back(c->name());
        return out;
    };
    t["get"] = [](Automation& a, const Request& r) -> json {
        pw::GameObject& g = a.object(r);
        return getValue(a, g, r.string("what"));
    };
    t["field"] = [](Automation& a, const Request& r) -> json {
        pw::GameObject& g = a.object(r);
        pw::Component& c = componentOf(g, r.string("component"));
        const std::string name = r.string("field");
        const pw::FieldInfo* f = c.typeInfo().findField(name);
        if (!f) throw RequestError(c.typeName() + " has no field \"" + name + "\"");
        return toJson(f->get(c));
    };
    t["set_field"] = [](Automation& a, const Request& r) -> json {
        pw::GameObject& g = a.object(r);
        pw::Component& c = componentOf(g, r.string("component"));
        const std::string name = r.string("field");
        const pw::FieldInfo* f = c.typeInfo().findField(name);
        if (!f) throw RequestError(c.typeName() + " has no field \"" + name + "\"");
        // Checked before the subscript, which needs the key to be there. An explicit null counts
        // as present and goes on to fromJson.
        if (!r.body().contains("value")) throw RequestError("missing argument \"value\"");
        const json& value = r.body()["value"];
        std::string error;
        bool ok;
        // The JSON type picks the route: "12" in quotes is parsed as document text, while a bare
        // 12 becomes a pw::Value and goes through set.
        if (value.is_string()) {
            // Text goes through the document parser, so object paths and colours work as in a scene.
            pw::ParseContext ctx;
            pw::World* world = &a.world();
            ctx.resolve = [world](std::string_view path) { return world->find(path); };
            ok = f->parse(c, value.get<std::string>(), ctx, error);
        } else {
            pw::Value v;
            if (!fromJson(value, v))
                throw RequestError("argument \"value\" must be a number, bool, string or list");
            ok = f->set(c, v, error);
        }
        if (!ok) throw RequestError("cannot set " + c.typeName() + "." + name + ": " + error);
        // Reads the field again instead of echoing the request, so the script sees the value as
        // the component now holds it, after any conversion.
        return toJson(f->get(c));
    };
    t["call"] = [](Automation& a, const Request& r) -> json {
        pw::GameObject& g = a.object(r);
        pw::Component& c = componentOf(g, r.string("component"));
        const std::string name = r.string("method");
        const pw::MethodInfo* m = c.typeInfo().findMethod(name);
        if (!m) throw RequestError(c.typeName() + " has no method \"" + name + "\"");
        // Stays default-constructed when the request has no "arg", and is handed to invoke like
        // that.
        pw::Value arg;
        if (r.has("arg")) {
            const json& j = r.at("arg");
            if (!j.is_string() && !j.is_number() && !j.is_boolean())
                throw RequestError("argument \"arg\" must be one string or number");
            if (m->arity == 0) throw RequestError(c.typeName() + "." + name + " takes no argument");
            fromJson(j, arg);
            std::string error;
            // A method without an accepts check takes whatever got through the type test above.
            // The check runs before invoke, so a refused argument never reaches the component.
            if (m->accepts && !m->accepts(arg, error))
                throw RequestError("bad argument for " + c.typeName() + "." + name + ": " + error);
        }
        return toJson(m->invoke(c, arg));
    };
}

}  // namespace

void addObjectCommands(CommandTable& table) {
    add(table);
}

}  // namespace pawhouse::app
