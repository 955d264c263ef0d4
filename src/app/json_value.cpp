/*
 * Turns pw::Value trees into nlohmann JSON and back, recursing through lists in both directions.
 * Float values and vector components go through numberJson, which settles how many digits they
 * will print with. The two directions are not mirror images: vectors and object references leave
 * as arrays and strings, and come back as lists and plain strings.
 */
#include "app/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/scene/game_object.h"

namespace pawhouse::app {

using nlohmann::json;

json numberJson(double x) {
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(x)) return nullptr;
    const float f = static_cast<float>(x);
    // Surviving the round trip through float means x carries no more than float precision. For
    // 0.2f, to_chars writes 0.2 and strtod gives the double nearest to that. Whole numbers have no
    // fraction to shorten and skip this.
    if (static_cast<double>(f) == x && x != std::floor(x)) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        if (ec == std::errc()) return std::strtod(std::string(buf, end).c_str(), nullptr);
    }
    return x;
}

json vectorJson(const float* v, int n) {
    json out = json::array();
    for (int k = 0; k < n; ++k) out.push_back(numberJson(v[k]));
    return out;
}

json toJson(const pw::Value& value) {
    using K = pw::Value::Kind;
    switch (value.kind) {
        case K::None:
            return nullptr;
        case K::Bool:
            return value.b;
        case K::Int:
            return value.i;
        case K::Float:
            return numberJson(value.f);
        case K::String:
            return value.s;
        case K::Vec2:
            // Reads the components as consecutive floats starting at x.
            return vectorJson(&value.v.x, 2);
        case K::Vec3:
            return vectorJson(&value.v.x, 3);
        case K::Vec4:
            return vectorJson(&value.v.x, 4);
        case K::Object:
            return value.object ? json(value.object->path()) : json(nullptr);
        case K::List: {
            json out = json::array();
            for (const auto& e : value.list) out.push_back(toJson(e));
            return out;
        }
    }
    return nullptr;
}

bool fromJson(const json& j, pw::Value& out) {
    switch (j.type()) {
        case json::value_t::null:
            out = pw::Value::none();
            return true;
        case json::value_t::boolean:
            out = pw::Value::boolean(j.get<bool>());
            return true;
        case json::value_t::number_integer:
            out = pw::Value::integer(j.get<long long>());
            return true;
        // The JSON parser gives non-negative integers this type, so ordinary counts such as 5
        // arrive here.
        case json::value_t::number_unsigned:
            out = pw::Value::integer(static_cast<long long>(j.get<unsigned long long>()));
            return true;
        case json::value_t::number_float:
            out = pw::Value::number(j.get<double>());
            return true;
        case json::value_t::string:
            out = pw::Value::string(j.get<std::string>());
            return true;
        case json::value_t::array: {
            std::vector<pw::Value> list;
            for (const auto& e : j) {
                pw::Value v;
                // One refused element refuses the whole list, at any depth; out is assigned only
                // after the loop, so it keeps its old value.
                if (!fromJson(e, v)) return false;
                list.push_back(std::move(v));
            }
            out = pw::Value::array(std::move(list));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pawhouse::app
