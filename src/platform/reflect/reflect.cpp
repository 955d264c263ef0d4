/*
 * Answers lookups by name over the reflection tables. Members are searched from a type up through
 * its base chain, and types are found in one registry that typeOf fills the first time it is used
 * for each type.
 */
#include "platform/reflect/reflect.h"

#include <algorithm>

namespace pw {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    // The nearest type wins, so a field registered on a derived type hides a base field of the
    // same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->fields.find(field);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& [name, f] : t->fields) out.push_back(name);
    // unique drops only adjacent duplicates, so the sort must come first; a name on both type and
    // base is then listed once.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> TypeInfo::methodNames() const {
    std::vector<std::string> out;
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& [name, m] : t->methods) out.push_back(name);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace reflect {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& registry() {
    // Built on first call because PW_REFLECT blocks register types during static initialization,
    // whose order across source files is not fixed.
    static std::map<std::string, TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

const TypeInfo* findType(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

void registerType(TypeInfo& type) {
    // Stores the address, so the TypeInfo must stay alive; a second type with the same name
    // replaces the first.
    registry()[type.name] = &type;
}

std::vector<std::string> typeNames() {
    std::vector<std::string> out;
    for (const auto& [name, t] : registry()) out.push_back(name);
    return out;
}

}  // namespace reflect
}  // namespace pw
