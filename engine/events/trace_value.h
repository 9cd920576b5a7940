/*
 * Turns one event argument into a Value for the trace, choosing the form at compile time from the
 * argument's static type. ToTraceValue is a chain of tests in which the first match wins, so
 * narrow cases stand before the general ones that would also accept them. Pointers go to the
 * TraceName functions declared here, and a type that fits no test becomes the word "value".
 */
#pragma once
// How an event argument appears in the event trace.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/reflect/enum_traits.h"
#include "engine/scene/component.h"

namespace engine {

class Node;
std::string TraceName(const Node* node);
std::string TraceName(const Component* component);
std::string TraceNameOfObject(const void* object, const std::type_info& type);

template <class T>
Value ToTraceValue(const T& v) {
    // bool has to be tested before the arithmetic case, which accepts it too and would trace true
    // as the number 1.
    if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (NamedEnum<T>) {
        return std::string(EnumName(v));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(v);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A string also has size(), so without this case "abc" would be traced as "list of 3".
        return v;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Value::Array{v.x, v.y, v.z};
    } else if constexpr (std::is_same_v<T, Color>) {
        return Value::Array{v.r, v.g, v.b, v.a};
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<Node, Pointee> || std::is_base_of_v<Component, Pointee>)
            return TraceName(v);
        else
            return TraceNameOfObject(v, typeid(std::remove_pointer_t<T>));
    } else if constexpr (requires {
                             v->Name();
                             v.get();
                         }) {
        // A shared resource (a texture) by its name.
        return v ? std::string(v->Name()) : std::string("none");
    } else if constexpr (std::is_invocable_v<T>) {
        return "callback";
    } else if constexpr (requires { v.size(); }) {
        return "list of " + std::to_string(v.size());
    } else {
        return "value";
    }
}

}  // namespace engine
