#pragma once
// A call of a reflected method on a component named in a document:
// "path:Type.Method", "Type.Method" (a component on the same object), with an
// optional argument "path:Type.Method(3)" or "path:Type.Method("text")".
// The object, the component type and the method are checked when the document
// loads; if the object or component has gone by the time it runs, one line is
// logged and nothing else happens.
#include <string>
#include <string_view>

#include "platform/reflect/codec.h"
#include "platform/reflect/value.h"
#include "platform/scene/handle.h"

namespace pw {

class Component;
class GameObject;

struct MethodBinding {
    Handle<GameObject> target;
    std::string type;
    std::string method;
    Value argument;    // none when the binding gives no argument
    std::string text;  // as written, for messages

    // Calls the method; `fallback` is passed when the binding has no argument of its own.
    bool invoke(const Value& fallback = Value::none()) const;
    // Parses and checks a binding; `self` stands for the object when no path is given.
    static bool parse(std::string_view text, const ParseContext& ctx, MethodBinding& out, std::string& error);
};

template <>
struct Codec<MethodBinding> {
    static const char* name() { return "binding"; }
    static Value toValue(const MethodBinding& b) { return Value::string(b.text); }
    static bool fromValue(const Value& v, MethodBinding& out, std::string& error);
    static bool fromText(std::string_view t, MethodBinding& out, const ParseContext& ctx,
                         std::string& error) {
        return MethodBinding::parse(t, ctx, out, error);
    }
};

}  // namespace pw
