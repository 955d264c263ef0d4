/*
 * Turns texts such as path:Type.Method(argument) into a checked link to a component's method, and
 * calls that method later by reflection. parse cuts the text from its end, with the argument
 * first, then the path, then type and method, and rejects names that do not exist. The codec
 * supplies the lookup in the current world, and invoke finds the component anew on each call.
 */
#include "platform/ui/method_binding.h"

#include "platform/log/log.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool parseArgument(std::string_view a, Value& out, std::string& error) {
    a = trim(a);
    // The length test keeps a lone quote from passing as both the opening and the closing one.
    // Nothing is unescaped: the text between the outer quotes is taken as it stands.
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') {
        out = Value::string(std::string(a.substr(1, a.size() - 2)));
        return true;
    }
    if (a == "true" || a == "false") {
        out = Value::boolean(a == "true");
        return true;
    }
    double d;
    if (!codec::parseNumber(a, d)) {
        error = "argument " + std::string(a) + " is neither a number nor a quoted text";
        return false;
    }
    // The spelling decides the kind: 5 becomes an integer, while 5.0 and 5e0 become numbers.
    if (a.find_first_of(".eE") == std::string_view::npos)
        out = Value::integer(static_cast<long long>(d));
    else
        out = Value::number(d);
    return true;
}

}  // namespace

// Fills out only when every check has passed, so a failed parse leaves the caller's binding as it
// was, with the reason in error.
bool MethodBinding::parse(std::string_view text, const ParseContext& ctx, MethodBinding& out,
                          std::string& error) {
    MethodBinding b;
    b.text = std::string(trim(text));
    // The views rest, arg and path point into b.text, which must therefore stay unchanged until
    // the parse is done.
    std::string_view rest = b.text;
    std::string_view arg;
    bool hasArg = false;
    // The argument is the last parenthesis: object names such as "Buy (1)"
    // carry parentheses of their own.
    if (!rest.empty() && rest.back() == ')') {
        std::size_t open = std::string_view::npos;
        // A quoted argument may contain parentheses itself, so its start is the nearest earlier
        // quote, which must follow directly on a parenthesis. In Shop.Say("a (b)") a plain search
        // for the last parenthesis would cut at (b. The search starts before the closing quote,
        // and an empty text is found as well.
        if (rest.size() >= 3 && rest[rest.size() - 2] == '"') {
            auto quote = rest.rfind('"', rest.size() - 3);
            if (quote != std::string_view::npos && quote > 0 && rest[quote - 1] == '(') open = quote - 1;
        } else {
            open = rest.rfind('(');
        }
        if (open == std::string_view::npos) {
            error = "binding \"" + b.text + "\" has an unbalanced argument";
            return false;
        }
        arg = rest.substr(open + 1, rest.size() - open - 2);
        rest = rest.substr(0, open);
        hasArg = true;
    }
    // Without a colon the path is a single dot, and it is up to the resolver what that means.
    std::string_view path = ".";
    // The argument is already cut off, so a colon inside a quoted text cannot be taken for the end
    // of the path.
    if (auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        path = trim(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    // Splits at the last dot, so a type name may contain dots, while a method name cannot.
    auto dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) {
        error = "binding \"" + b.text + "\" is not of the form path:Type.Method";
        return false;
    }
    b.type = std::string(trim(rest.substr(0, dot)));
    b.method = std::string(trim(rest.substr(dot + 1)));
    const TypeInfo* type = reflect::findType(b.type);
    if (!type) {
        error = "binding \"" + b.text + "\" names unknown component type " + b.type;
        return false;
    }
    const MethodInfo* method = type->findMethod(b.method);
    if (!method) {
        error = "binding \"" + b.text + "\": " + b.type + " has no method " + b.method;
        return false;
    }
    if (hasArg && !parseArgument(arg, b.argument, error)) {
        error = "binding \"" + b.text + "\": " + error;
        return false;
    }
    // Only a surplus argument is an error. A method that takes one may be bound without it, and
    // then gets the fallback passed to invoke.
    if (hasArg && method->arity == 0) {
        error = "binding \"" + b.text + "\": " + b.type + "." + b.method + " takes no argument";
        return false;
    }
    GameObject* object = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!object) {
        error = "binding \"" + b.text + "\": no object at path \"" + std::string(path) + "\"";
        return false;
    }
    if (!object->getComponent(*type)) {
        error = "binding \"" + b.text + "\": object " + object->path() + " has no " + b.type;
        return false;
    }
    b.target = Handle<GameObject>(object);
    out = std::move(b);
    return true;
}

// The object or its component may have gone since the parse, so both are checked on each call;
// either loss logs a warning and returns false.
bool MethodBinding::invoke(const Value& fallback) const {
    GameObject* object = target.get();
    if (!object) {
        PW_WARN("binding %s: its object is gone", text.c_str());
        return false;
    }
    Component* c = object->getComponent(type);
    if (!c) {
        PW_WARN_AT(object, "binding %s: the object has no %s", text.c_str(), type.c_str());
        return false;
    }
    // An argument written in the binding takes precedence over the value the caller passes.
    return reflect::call(*c, method, argument.isNone() ? fallback : argument);
}

bool Codec<MethodBinding>::fromValue(const Value& v, MethodBinding& out, std::string& error) {
    if (v.kind != Value::Kind::String) {
        error = "expected a binding such as path:Type.Method";
        return false;
    }
    ParseContext ctx;
    // Paths are resolved at once in the current world, so the target object must already exist
    // there when the value is read. With no current world, every binding fails as having no object
    // at its path.
    ctx.resolve = [](std::string_view path) -> GameObject* {
        World* w = World::current();
        return w ? w->find(path) : nullptr;
    };
    return MethodBinding::parse(v.s, ctx, out, error);
}

}  // namespace pw
