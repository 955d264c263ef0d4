#pragma once
// Reflection: one table per component type of the fields that can be read and
// set and the methods that can be called by name. Delayed calls, animation
// events, buttons, host messages, scene documents and the automation driver all
// go through these tables.
//
//   PW_REFLECT(GameRoot) {
//       r.field("cat_play_value", &GameRoot::cat_play_value);
//       r.property("Cat_Play_Value", &GameRoot::getPlay, &GameRoot::setPlay);
//       r.method("GoToEatingRoom", &GameRoot::GoToEatingRoom);
//   }
//
// A type may have several PW_REFLECT blocks in different source files; each adds
// to the same table (a controller whose members live in several subsystems).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/reflect/codec.h"
#include "platform/reflect/value.h"

namespace pw {

class Component;
struct PointerEvent;

// Pointer hooks a component type overrides, so input can send each event to
// the nearest object that handles it.
enum PointerHook : unsigned {
    kHookPointerDown = 1u << 0,
    kHookPointerUp = 1u << 1,
    kHookPointerClick = 1u << 2,
    kHookBeginDrag = 1u << 3,
    kHookDrag = 1u << 4,
    kHookEndDrag = 1u << 5,
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for error messages and docs: "int", "float", "object", ...
    std::function<Value(const Component&)> get;
    // Returns false and fills error when the value does not fit the field.
    std::function<bool(Component&, const Value&, std::string&)> set;
    // Parses document text (object references through the context).
    std::function<bool(Component&, std::string_view, const ParseContext&, std::string&)> parse;
    bool readOnly = false;
};

struct MethodInfo {
    std::string name;
    int arity = 0;        // 0 or 1
    std::string argType;  // the argument's codec name ("int", "string", ...); "" without one
    std::function<Value(Component&, const Value&)> invoke;
    // Whether a value fits the argument (true without one); error says why not.
    std::function<bool(const Value&, std::string&)> accepts;
};

class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty when not creatable by name
    unsigned pointerHooks = 0;                           // PointerHook bits
    bool hasUpdate = true;                               // overrides update (the frame skips the others)
    bool hasFixedUpdate = true;                          // overrides fixedUpdate

    const FieldInfo* findField(std::string_view field) const;
    const MethodInfo* findMethod(std::string_view method) const;
    bool isA(const TypeInfo& other) const;
    // Own and inherited names, sorted (the driver's and docs' listings).
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> methodNames() const;

    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
};

namespace reflect {
// Every registered component type by name.
const TypeInfo* findType(std::string_view name);
void registerType(TypeInfo& type);
std::vector<std::string> typeNames();

// Calls a method by name; a missing one logs one line naming type and method
// and returns false. Arguments of the wrong kind are converted where they can be.
// (These two are defined by the scene, in scene/component_calls.cpp.)
bool call(Component& target, std::string_view method, const Value& arg = Value::none(),
          Value* result = nullptr);
void reportBadArgument(const Component& target, const std::string& method, const std::string& error);
}  // namespace reflect

namespace reflect {
// A hook counts as handled when the type (or a base below Component) overrides
// it; a hidden (private) override counts too.
#define PW_HOOK_BIT(fn, bit)                                                                                \
    [] {                                                                                                    \
        if constexpr (requires { &T::fn; })                                                                 \
            return std::is_same_v<decltype(&T::fn), void (Component::*)(const PointerEvent&)> ? 0u : (bit); \
        else                                                                                                \
            return static_cast<unsigned>(bit);                                                              \
    }()
template <class T>
unsigned pointerHooksOf() {
    return PW_HOOK_BIT(onPointerDown, kHookPointerDown) | PW_HOOK_BIT(onPointerUp, kHookPointerUp) |
           PW_HOOK_BIT(onPointerClick, kHookPointerClick) | PW_HOOK_BIT(onBeginDrag, kHookBeginDrag) |
           PW_HOOK_BIT(onDrag, kHookDrag) | PW_HOOK_BIT(onEndDrag, kHookEndDrag);
}
#undef PW_HOOK_BIT
// False only when the type keeps Component's empty hook (a hidden override counts as one).
#define PW_OVERRIDES(fn)                                                     \
    [] {                                                                     \
        if constexpr (requires { &T::fn; })                                  \
            return !std::is_same_v<decltype(&T::fn), void (Component::*)()>; \
        else                                                                 \
            return true;                                                     \
    }()
template <class T>
bool overridesUpdate() {
    return PW_OVERRIDES(update);
}
template <class T>
bool overridesFixedUpdate() {
    return PW_OVERRIDES(fixedUpdate);
}
#undef PW_OVERRIDES
}  // namespace reflect

template <class T>
TypeInfo& typeOf() {
    static TypeInfo* info = [] {
        auto* t = new TypeInfo;
        t->name = T::kTypeName;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        t->pointerHooks = reflect::pointerHooksOf<T>();
        t->hasUpdate = reflect::overridesUpdate<T>();
        t->hasFixedUpdate = reflect::overridesFixedUpdate<T>();
        reflect::registerType(*t);
        return t;
    }();
    return *info;
}

template <class T>
class TypeBuilder {
public:
    TypeBuilder() : info_(typeOf<T>()) {
        if constexpr (!std::is_same_v<T, Component>) {
            if (!info_.base) info_.base = &typeOf<Component>();
        }
    }

    template <class B>
    TypeBuilder& base() {
        info_.base = &typeOf<B>();
        return *this;
    }

    template <class F>
    TypeBuilder& field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<F>::name();
        f.get = [member](const Component& c) { return Codec<F>::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v, std::string& error) {
            return Codec<F>::fromValue(v, static_cast<T&>(c).*member, error);
        };
        f.parse = [member](Component& c, std::string_view text, const ParseContext& ctx, std::string& error) {
            return Codec<F>::fromText(text, static_cast<T&>(c).*member, ctx, error);
        };
        info_.fields[name] = std::move(f);
        return *this;
    }

    // A getter and setter pair; setting runs the setter exactly as game code would.
    template <class G, class S>
    TypeBuilder& property(const std::string& name, G getter, S setter) {
        using R = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<R>::name();
        f.get = [getter](const Component& c) {
            return Codec<R>::toValue((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const Value& v, std::string& error) {
            R value{};
            if (!Codec<R>::fromValue(v, value, error)) return false;
            (static_cast<T&>(c).*setter)(value);
            return true;
        };
        f.parse = [setter](Component& c, std::string_view text, const ParseContext& ctx, std::string& error) {
            R value{};
            if (!Codec<R>::fromText(text, value, ctx, error)) return false;
            (static_cast<T&>(c).*setter)(value);
            return true;
        };
        info_.fields[name] = std::move(f);
        return *this;
    }

    template <class G>
    TypeBuilder& readonly(const std::string& name, G getter) {
        using R = std::decay_t<decltype((std::declval<const T&>().*getter)())>;
        FieldInfo f;
        f.name = name;
        f.typeName = Codec<R>::name();
        f.readOnly = true;
        f.get = [getter](const Component& c) {
            return Codec<R>::toValue((static_cast<const T&>(c).*getter)());
        };
        f.set = [name](Component&, const Value&, std::string& error) {
            error = "field " + name + " is read-only";
            return false;
        };
        f.parse = [name](Component&, std::string_view, const ParseContext&, std::string& error) {
            error = "field " + name + " is read-only";
            return false;
        };
        info_.fields[name] = std::move(f);
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A...)) {
        return addMethod<R, A...>(name, [fn](T& t, auto&&... a) -> R { return (t.*fn)(a...); });
    }
    template <class R, class... A>
    TypeBuilder& method(const std::string& name, R (T::*fn)(A...) const) {
        return addMethod<R, A...>(name, [fn](T& t, auto&&... a) -> R { return (t.*fn)(a...); });
    }

    // Runs a registration block (used by PW_REFLECT).
    bool run(void (*block)(TypeBuilder&)) {
        block(*this);
        return true;
    }

private:
    template <class R, class... A, class Fn>
    TypeBuilder& addMethod(const std::string& name, Fn fn) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.arity = static_cast<int>(sizeof...(A));
        if constexpr (sizeof...(A) == 0) {
            m.invoke = [fn](Component& c, const Value&) -> Value {
                if constexpr (std::is_void_v<R>) {
                    fn(static_cast<T&>(c));
                    return Value::none();
                } else {
                    return Codec<std::decay_t<R>>::toValue(fn(static_cast<T&>(c)));
                }
            };
        } else {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.argType = Codec<Arg>::name();
            m.accepts = [](const Value& v, std::string& error) {
                Arg probe{};
                return v.isNone() || Codec<Arg>::fromValue(v, probe, error);
            };
            m.invoke = [fn, name](Component& c, const Value& v) -> Value {
                Arg arg{};
                std::string error;
                if (!v.isNone() && !Codec<Arg>::fromValue(v, arg, error)) {
                    reflect::reportBadArgument(c, name, error);
                    return Value::none();
                }
                if constexpr (std::is_void_v<R>) {
                    fn(static_cast<T&>(c), arg);
                    return Value::none();
                } else {
                    return Codec<std::decay_t<R>>::toValue(fn(static_cast<T&>(c), arg));
                }
            };
        }
        info_.methods[name] = std::move(m);
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace pw

// Declares a component type's name and its table accessor; put it in the class body.
#define PW_COMPONENT(Type)                            \
public:                                               \
    static constexpr const char* kTypeName = #Type;   \
    const ::pw::TypeInfo& typeInfo() const override { \
        return ::pw::typeOf<Type>();                  \
    }                                                 \
                                                      \
private:

#define PW_REFLECT_CAT2(a, b) a##b
#define PW_REFLECT_CAT(a, b) PW_REFLECT_CAT2(a, b)
// Registers (part of) a type's table; the block sees the builder as `r`.
#define PW_REFLECT(Type)                                                                  \
    static void PW_REFLECT_CAT(pw_reflect_block_, __LINE__)(::pw::TypeBuilder<Type> & r); \
    [[maybe_unused]] static const bool PW_REFLECT_CAT(pw_reflect_done_, __LINE__) =       \
        ::pw::TypeBuilder<Type>().run(&PW_REFLECT_CAT(pw_reflect_block_, __LINE__));      \
    static void PW_REFLECT_CAT(pw_reflect_block_, __LINE__)([[maybe_unused]] ::pw::TypeBuilder<Type> & r)
