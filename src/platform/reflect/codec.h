/*
 * Converts values through one static interface, Codec<T>, chosen at compile time from the field's
 * type: name for messages, toValue to read a field out, fromValue and fromText to set one. The two
 * readers return false and fill error when the input does not fit. Composite types pass the work
 * down: an enum to its underlying type, a handle to the pointer codec, a list to its element's
 * codec. Lists, vectors and numbers held as text in a Value go through the same parsing as
 * document text. The codecs keep no state of their own.
 */
#pragma once
// How each field type is read from and written to a Value and parsed from the
// text of a scene document. Object references in documents are paths, resolved
// through the ParseContext once the whole document is built.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reflect/value.h"

namespace pw {

class GameObject;
class Component;
template <class T>
class Handle;  // the scene's; only its codec is here

// resolve may be empty. Lists and vectors held as text in a Value are parsed with a default
// context, so an object path in such a list is refused while "null" still parses.
struct ParseContext {
    // Finds the object a document path names; null when there is none.
    std::function<GameObject*(std::string_view path)> resolve;
};

namespace codec {
// Ignores surrounding whitespace and refuses empty text, more than 64 characters, trailing
// characters and non-finite results. out may be overwritten even when this returns false, as with
// "1x", so callers pass a local.
bool parseNumber(std::string_view text, double& out);
// Succeeds only with exactly count numbers. A run of spaces and commas is one separator, so "1,,2"
// holds two numbers. On failure the leading elements of out may already be written.
bool parseFloats(std::string_view text, float* out, int count);  // "1 2 3" or "1,2,3"
bool parseColor(std::string_view text, glm::vec4& out);          // "#rrggbb[aa]" or four numbers
// The views point into text, which must outlive them. Blank text gives no parts, but empty parts
// between or after separators are kept: "1;;2" gives "1", "" and "2".
std::vector<std::string_view> splitList(std::string_view text);  // ";" separated, trimmed
// Looks up the component of a type on the object a path names. These two are
// defined by the scene, which owns objects and components.
Component* componentOn(GameObject* object, const char* typeName);
GameObject* ownerOf(Component* component);
// A number for an error message: six significant digits.
inline std::string shortNumber(double d) {
    // The longest results, such as "-1.23457e-308", take 13 characters and the terminator, so 32
    // bytes always suffice.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}
}  // namespace codec

// The primary template has no definition, so reflecting a field of a type without a codec fails to
// compile. Enable lets the partial specializations below select whole families of types.
template <class T, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
    static const char* name() { return "bool"; }
    static Value toValue(bool x) { return Value::boolean(x); }
    static bool fromValue(const Value& v, bool& out, std::string& error) {
        // Text is held to the four spellings that fromText takes, because asBool is given no error
        // to fill. Other kinds go straight to asBool.
        if (v.kind == Value::Kind::String && v.s != "true" && v.s != "false" && v.s != "0" && v.s != "1") {
            error = "expected true or false, got \"" + v.s + "\"";
            return false;
        }
        out = v.asBool();
        return true;
    }
    static bool fromText(std::string_view t, bool& out, const ParseContext&, std::string& error) {
        // The match is exact: there is no trimming and no case folding, so "True" and " true" are
        // both refused, unlike numbers, which may have spaces around them.
        if (t == "true" || t == "1")
            out = true;
        else if (t == "false" || t == "0")
            out = false;
        else {
            error = "expected true or false, got \"" + std::string(t) + "\"";
            return false;
        }
        return true;
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static const char* name() { return std::is_integral_v<T> ? "int" : "float"; }
    static Value toValue(T x) {
        if constexpr (std::is_integral_v<T>)
            return Value::integer(static_cast<long long>(x));
        else
            return Value::number(static_cast<double>(x));
    }
    static bool fromValue(const Value& v, T& out, std::string& error) {
        if (v.kind == Value::Kind::String) {
            double d;
            if (!codec::parseNumber(v.s, d)) {
                error = "expected a number, got \"" + v.s + "\"";
                return false;
            }
            return convert(d, out, error);
        }
        if (!v.isNumber()) {
            error = "expected a number";
            return false;
        }
        // Whole numbers going to a whole type are never passed through double, which has 53 bits
        // of precision: 9007199254740993 would come back as 9007199254740992. in_range also
        // compares correctly across signedness, so -1 is refused for an unsigned field.
        if constexpr (std::is_integral_v<T>) {
            if (v.kind == Value::Kind::Int) {
                if (!std::in_range<T>(v.i)) {
                    error = std::to_string(v.i) + " is out of range for an " + name();
                    return false;
                }
                out = static_cast<T>(v.i);
                return true;
            }
        }
        return convert(v.asNumber(), out, error);
    }
    static bool fromText(std::string_view t, T& out, const ParseContext&, std::string& error) {
        double d;
        if (!codec::parseNumber(t, d)) {
            error = "expected a number, got \"" + std::string(t) + "\"";
            return false;
        }
        return convert(d, out, error);
    }
    // Rounds to the nearest for whole types; a number the type cannot hold is
    // refused rather than wrapped.
    static bool convert(double d, T& out, std::string& error) {
        if constexpr (std::is_integral_v<T>) {
            // Halves round away from zero: 2.5 becomes 3.0 and then 3, -2.5 becomes -3.0 and then
            // -3. A plain cast would give 2 and -2.
            const double whole = std::trunc(d < 0 ? d - 0.5 : d + 0.5);
            const double lo = static_cast<double>(std::numeric_limits<T>::min());
            // hi is the first value that does not fit, hence the strict comparison below. For a
            // 32-bit int it is 2147483648, so 2147483647.4 is kept and 2147483647.6 is refused.
            // For a 64-bit type the maximum already rounds up to a power of two as a double, and
            // adding 1 changes nothing.
            const double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            // Written as a negated test so that NaN, for which both comparisons are false, is
            // refused before the cast, which would be undefined for it.
            if (!(whole >= lo && whole < hi)) {
                error = codec::shortNumber(d) + " is out of range for an " + name();
                return false;
            }
            out = static_cast<T>(whole);
        } else {
            // Checked before narrowing, so 1e39 is refused for a float field. The negation catches
            // NaN as well as infinities.
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
                error = codec::shortNumber(d) + " is out of range for a " + name();
                return false;
            }
            out = static_cast<T>(d);
        }
        return true;
    }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static const char* name() { return "int"; }
    static Value toValue(E x) { return Value::integer(static_cast<long long>(x)); }
    static bool fromValue(const Value& v, E& out, std::string& error) {
        // Only the range of the underlying type is checked, not whether an enumerator has the
        // value. With an unsigned char underneath, 300 is refused but 200 passes even if no
        // enumerator uses it.
        U u{};
        if (!Codec<U>::fromValue(v, u, error)) return false;
        out = static_cast<E>(u);
        return true;
    }
    static bool fromText(std::string_view t, E& out, const ParseContext& c, std::string& error) {
        U u{};
        if (!Codec<U>::fromText(t, u, c, error)) return false;
        out = static_cast<E>(u);
        return true;
    }
};

template <>
struct Codec<std::string> {
    static const char* name() { return "string"; }
    static Value toValue(const std::string& x) { return Value::string(x); }
    // Never fails, since every kind of value goes through asString.
    static bool fromValue(const Value& v, std::string& out, std::string&) {
        out = v.asString();
        return true;
    }
    static bool fromText(std::string_view t, std::string& out, const ParseContext&, std::string&) {
        out = std::string(t);
        return true;
    }
};

template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static const char* name() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
    static Value toValue(const V& x) {
        if constexpr (N == 2)
            return Value::vec2(x);
        else if constexpr (N == 3)
            return Value::vec3(x);
        else
            return Value::vec4(x);
    }
    static bool fromValue(const Value& v, V& out, std::string& error) {
        if (v.kind == Value::Kind::String) return fromText(v.s, out, ParseContext{}, error);
        // A list must have exactly N elements, and each is read with asNumber, without the range
        // checks of the number codecs.
        if (v.kind == Value::Kind::List && static_cast<int>(v.list.size()) == N) {
            for (int k = 0; k < N; ++k) out[k] = static_cast<float>(v.list[k].asNumber());
            return true;
        }
        if (v.kind != Value::Kind::Vec2 && v.kind != Value::Kind::Vec3 && v.kind != Value::Kind::Vec4) {
            error = std::string("expected a ") + name();
            return false;
        }
        // Any vector kind is accepted whatever its size, and the first N components are taken, so
        // a vec4 can set a vec3 field.
        for (int k = 0; k < N; ++k) out[k] = v.v[k];
        return true;
    }
    static bool fromText(std::string_view t, V& out, const ParseContext&, std::string& error) {
        // Numbers are gathered here first, because parseFloats may fill part of its output before
        // failing; out stays unchanged on error.
        float f[4] = {0, 0, 0, 0};
        if constexpr (N == 4) {
            glm::vec4 c;
            // Colors are tried first for vec4: "#ff8000" gives (1, 0.502, 0, 1), with alpha 255
            // when it is left out. Text that is not a color falls through to four plain numbers.
            if (codec::parseColor(t, c)) {
                out = c;
                return true;
            }
        }
        if (!codec::parseFloats(t, f, N)) {
            error = "expected " + std::to_string(N) + " numbers, got \"" + std::string(t) + "\"";
            return false;
        }
        for (int k = 0; k < N; ++k) out[k] = f[k];
        return true;
    }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

template <>
struct Codec<GameObject*> {
    static const char* name() { return "object"; }
    static Value toValue(GameObject* x) { return Value::ref(x); }
    static bool fromValue(const Value& v, GameObject*& out, std::string& error) {
        if (v.kind == Value::Kind::None) {
            out = nullptr;
            return true;
        }
        if (v.kind != Value::Kind::Object) {
            error = "expected an object";
            return false;
        }
        out = v.object;
        return true;
    }
    static bool fromText(std::string_view t, GameObject*& out, const ParseContext& ctx, std::string& error) {
        if (t.empty() || t == "null") {
            out = nullptr;
            return true;
        }
        // Calling an empty std::function would throw, so a context without resolve counts as
        // finding nothing.
        out = ctx.resolve ? ctx.resolve(t) : nullptr;
        if (!out) {
            error = "no object at path \"" + std::string(t) + "\"";
            return false;
        }
        return true;
    }
};

// A pointer to a component: the document names the object that carries it.
template <class C>
struct Codec<C*, std::enable_if_t<std::is_class_v<C> && !std::is_same_v<C, GameObject>>> {
    static const char* name() { return C::kTypeName; }
    // A component is represented by its owning object, so fromValue has to look the component up
    // again by type name.
    static Value toValue(C* x) { return Value::ref(x ? codec::ownerOf(x) : nullptr); }
    static bool fromValue(const Value& v, C*& out, std::string& error) {
        // An object value holding null is a cleared reference, not an error, and must be caught
        // before componentOn is called with it.
        if (v.kind == Value::Kind::None || (v.kind == Value::Kind::Object && !v.object)) {
            out = nullptr;
            return true;
        }
        if (v.kind != Value::Kind::Object) {
            error = "expected an object";
            return false;
        }
        // The cast is unchecked: it relies on componentOn returning a component that really is a C
        // for this type name.
        out = static_cast<C*>(codec::componentOn(v.object, C::kTypeName));
        if (!out) {
            error = std::string("object has no ") + C::kTypeName;
            return false;
        }
        return true;
    }
    static bool fromText(std::string_view t, C*& out, const ParseContext& ctx, std::string& error) {
        GameObject* object = nullptr;
        if (!Codec<GameObject*>::fromText(t, object, ctx, error)) return false;
        if (!object) {
            out = nullptr;
            return true;
        }
        out = static_cast<C*>(codec::componentOn(object, C::kTypeName));
        if (!out) {
            error = "object at \"" + std::string(t) + "\" has no " + C::kTypeName;
            return false;
        }
        return true;
    }
};

template <class T>
struct Codec<Handle<T>> {
    static const char* name() { return Codec<T*>::name(); }
    static Value toValue(const Handle<T>& x) { return Codec<T*>::toValue(x.get()); }
    static bool fromValue(const Value& v, Handle<T>& out, std::string& error) {
        // Working through a raw pointer leaves out unchanged when the conversion fails.
        T* p = nullptr;
        if (!Codec<T*>::fromValue(v, p, error)) return false;
        out = Handle<T>(p);
        return true;
    }
    static bool fromText(std::string_view t, Handle<T>& out, const ParseContext& ctx, std::string& error) {
        T* p = nullptr;
        if (!Codec<T*>::fromText(t, p, ctx, error)) return false;
        out = Handle<T>(p);
        return true;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static const char* name() { return "list"; }
    static Value toValue(const std::vector<T>& x) {
        std::vector<Value> out;
        out.reserve(x.size());
        for (const auto& e : x) out.push_back(Codec<T>::toValue(e));
        return Value::array(std::move(out));
    }
    static bool fromValue(const Value& v, std::vector<T>& out, std::string& error) {
        if (v.kind == Value::Kind::String) return fromText(v.s, out, ParseContext{}, error);
        if (v.kind != Value::Kind::List) {
            error = "expected a list";
            return false;
        }
        // Elements are converted into a separate list and moved over at the end, so one bad
        // element leaves the field's old contents intact.
        std::vector<T> result(v.list.size());
        for (std::size_t k = 0; k < v.list.size(); ++k) {
            if (!Codec<T>::fromValue(v.list[k], result[k], error)) return false;
        }
        out = std::move(result);
        return true;
    }
    static bool fromText(std::string_view t, std::vector<T>& out, const ParseContext& ctx,
                         std::string& error) {
        std::vector<T> result;
        // Each part goes to the element codec, so "1 2;3 4" fills a list of two vec2. A trailing
        // ";" adds an empty part, which a number codec refuses.
        for (std::string_view part : codec::splitList(t)) {
            T e{};
            if (!Codec<T>::fromText(part, e, ctx, error)) return false;
            result.push_back(std::move(e));
        }
        out = std::move(result);
        return true;
    }
};

}  // namespace pw
