/*
 * Converts a Value to a number, integer, boolean or text by reading the member that its kind
 * selects. asInt and asBool answer one kind themselves and pass the rest to asNumber, so a change
 * there reaches both.
 */
#include "platform/reflect/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pw {

double Value::asNumber() const {
    switch (kind) {
        case Kind::Bool:
            return b ? 1.0 : 0.0;
        case Kind::Int:
            return static_cast<double>(i);
        case Kind::Float:
            return f;
        case Kind::String:
            return std::strtod(s.c_str(), nullptr);
        // Vectors, objects and lists count as 0 too, which makes asBool false even for a non-null
        // object.
        default:
            return 0.0;
    }
}

long long Value::asInt() const {
    if (kind == Kind::Int) return i;
    // Rounds to nearest with halves away from zero: 2.5 gives 3, -2.5 gives -3.
    return static_cast<long long>(std::llround(asNumber()));
}

bool Value::asBool() const {
    if (kind == Kind::String) return s == "true" || s == "1" || s == "True";
    return asNumber() != 0.0;
}

std::string Value::asString() const {
    char buf[96];
    switch (kind) {
        case Kind::None:
            return "";
        case Kind::Bool:
            return b ? "true" : "false";
        case Kind::Int:
            return std::to_string(i);
        case Kind::Float:
            std::snprintf(buf, sizeof buf, "%.9g", f);
            return buf;
        case Kind::String:
            return s;
        case Kind::Vec2:
            std::snprintf(buf, sizeof buf, "%g %g", v.x, v.y);
            return buf;
        case Kind::Vec3:
            std::snprintf(buf, sizeof buf, "%g %g %g", v.x, v.y, v.z);
            return buf;
        case Kind::Vec4:
            std::snprintf(buf, sizeof buf, "%g %g %g %g", v.x, v.y, v.z, v.w);
            return buf;
        case Kind::Object:
            return object ? "object" : "null";
        case Kind::List: {
            std::string out;
            // Joins without brackets: 1, 2, 3 becomes "1;2;3", and a nested list blends into its
            // parent.
            for (std::size_t k = 0; k < list.size(); ++k) out += (k ? ";" : "") + list[k].asString();
            return out;
        }
    }
    return "";
}

}  // namespace pw
