#pragma once
// A dynamically typed value: what reflected fields read and take, what methods
// called by name receive, and what the automation driver prints.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace pw {

class GameObject;

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4, Object, List };

    Kind kind = Kind::None;
    bool b = false;
    long long i = 0;
    double f = 0.0;
    std::string s;
    glm::vec4 v{0.0f};
    GameObject* object = nullptr;
    std::vector<Value> list;

    static Value none() { return {}; }
    static Value boolean(bool x) {
        Value r;
        r.kind = Kind::Bool;
        r.b = x;
        return r;
    }
    static Value integer(long long x) {
        Value r;
        r.kind = Kind::Int;
        r.i = x;
        return r;
    }
    static Value number(double x) {
        Value r;
        r.kind = Kind::Float;
        r.f = x;
        return r;
    }
    static Value string(std::string x) {
        Value r;
        r.kind = Kind::String;
        r.s = std::move(x);
        return r;
    }
    static Value vec2(glm::vec2 x) {
        Value r;
        r.kind = Kind::Vec2;
        r.v = {x, 0, 0};
        return r;
    }
    static Value vec3(glm::vec3 x) {
        Value r;
        r.kind = Kind::Vec3;
        r.v = {x, 0};
        return r;
    }
    static Value vec4(glm::vec4 x) {
        Value r;
        r.kind = Kind::Vec4;
        r.v = x;
        return r;
    }
    static Value ref(GameObject* x) {
        Value r;
        r.kind = Kind::Object;
        r.object = x;
        return r;
    }
    static Value array(std::vector<Value> x) {
        Value r;
        r.kind = Kind::List;
        r.list = std::move(x);
        return r;
    }

    bool isNone() const { return kind == Kind::None; }
    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Bool; }
    // Numeric view of Bool, Int, Float and numeric strings; 0 otherwise.
    double asNumber() const;
    long long asInt() const;
    bool asBool() const;
    // Text view: strings as they are, numbers formatted, others described.
    std::string asString() const;
};

}  // namespace pw
