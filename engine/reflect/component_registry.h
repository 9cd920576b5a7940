#pragma once
// Component types by name, for scene files and the inspector.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string_view name;
        std::function<std::unique_ptr<Component>()> create;
        const FieldList* fields;
    };

    template <class T>
    static bool Add() {
        Register({T::kTypeName, [] { return std::make_unique<T>(); }, &T::StaticFields()});
        return true;
    }
    static const Entry* Find(std::string_view name);
    static const std::vector<Entry>& All();
    // Whether the type registered as `name` is T or derives from it. Load-time checks only: it
    // makes (and drops) one component of that type to ask.
    template <class T>
    static bool IsA(std::string_view name) {
        if (name == T::kTypeName) return true;
        const Entry* entry = Find(name);
        if (!entry) return false;
        const std::unique_ptr<Component> probe = entry->create();
        return dynamic_cast<const T*>(probe.get()) != nullptr;
    }
    // Up to three registered names closest to `name`, for error messages.
    static std::string Suggest(std::string_view name);

private:
    static void Register(Entry entry);
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// Defines the field table of a component and registers it by name. Use once per component, in
// its .cpp file, inside the component's namespace.
#define ENGINE_REGISTER_COMPONENT(Type)                                          \
    const ::engine::FieldList& Type::StaticFields() {                            \
        static const ::engine::FieldList fields = ::engine::BuildFields<Type>(); \
        return fields;                                                           \
    }                                                                            \
    [[maybe_unused]] static const bool ENGINE_CONCAT(kRegistered, __COUNTER__) = \
        ::engine::ComponentRegistry::Add<Type>();
