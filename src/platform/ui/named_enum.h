/*
 * Converts enum values to and from reflected values and document text by searching a table of word
 * and value pairs, so a number is accepted just when it equals a listed value. A failed lookup
 * leaves the output untouched and builds its message from the same table.
 */
#pragma once
// Enums that documents and the automation driver name by word ("horizontal",
// "radial360") rather than by number. Numbers are still taken.
#include <string>
#include <string_view>
#include <utility>

#include "platform/reflect/codec.h"

namespace pw {

// Specialise NamedEnum<E>::names for an enum, then give it a NamedEnumCodec.
template <class E>
struct NamedEnum;

template <class E>
struct NamedEnumCodec {
    static const char* name() { return "string"; }
    // The first matching entry supplies the word, so aliases belong after the preferred name:
    // MiddleLeft is written as "middleLeft", not "left". A value without an entry is written as
    // its number.
    static Value toValue(E x) {
        for (const auto& [word, value] : NamedEnum<E>::names)
            if (value == x) return Value::string(word);
        return Value::integer(static_cast<long long>(x));
    }
    static bool fromText(std::string_view t, E& out, const ParseContext&, std::string& error) {
        for (const auto& [word, value] : NamedEnum<E>::names) {
            if (t == word) {
                out = value;
                return true;
            }
        }
        // Comparing as doubles avoids truncation: "4" finds the entry with value 4, while "4.5"
        // matches nothing.
        double d;
        if (codec::parseNumber(t, d)) {
            for (const auto& [word, value] : NamedEnum<E>::names) {
                if (static_cast<double>(value) == d) {
                    out = value;
                    return true;
                }
            }
        }
        error = "\"" + std::string(t) + "\" is not one of " + choices();
        return false;
    }
    static bool fromValue(const Value& v, E& out, std::string& error) {
        if (v.kind == Value::Kind::String) return fromText(v.s, out, ParseContext{}, error);
        if (!v.isNumber()) {
            error = "expected one of " + choices();
            return false;
        }
        return fromText(std::to_string(v.asInt()), out, ParseContext{}, error);
    }
    static std::string choices() {
        std::string s;
        for (const auto& [word, value] : NamedEnum<E>::names) {
            if (!s.empty()) s += ", ";
            s += word;
        }
        return s;
    }
};

}  // namespace pw
