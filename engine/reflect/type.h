#pragma once
// Type descriptors: how a field's C++ type is read from and written to a Value.
// TypeOf<T>() covers bool, int, float, std::string, Vec2, Vec3, Quat (Euler degrees), Color,
// named enums, node and component references, prefabs, lists and nested records.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/value.h"
#include "engine/reflect/enum_traits.h"
#include "engine/reflect/load_context.h"
#include "engine/scene/node.h"

namespace engine {

class Node;
class Component;
class FieldList;
struct PrefabAsset;

class TypeDesc {
public:
    virtual ~TypeDesc() = default;
    virtual std::string Name() const = 0;
    virtual void Read(const Value& value, void* dst, LoadContext& ctx) const = 0;
    virtual Value Write(const void* src, const WriteContext& ctx) const = 0;
    virtual bool IsReference() const { return false; }
    // A reference that points at nothing; other types are never unset.
    virtual bool IsUnset(const void* /*src*/) const { return false; }
};

template <class T, class Enable = void>
struct TypeOf;  // specialised below; a missing specialisation means the type is not reflectable

const TypeDesc& BoolType();
const TypeDesc& IntType();
const TypeDesc& FloatType();
const TypeDesc& StringType();
const TypeDesc& Vec2Type();
const TypeDesc& Vec3Type();
const TypeDesc& QuatType();
const TypeDesc& ColorType();
const TypeDesc& NodeRefType();
const TypeDesc& PrefabType();

template <>
struct TypeOf<bool> {
    static const TypeDesc& Get() { return BoolType(); }
};
template <>
struct TypeOf<int> {
    static const TypeDesc& Get() { return IntType(); }
};
template <>
struct TypeOf<float> {
    static const TypeDesc& Get() { return FloatType(); }
};
template <>
struct TypeOf<std::string> {
    static const TypeDesc& Get() { return StringType(); }
};
template <>
struct TypeOf<Vec2> {
    static const TypeDesc& Get() { return Vec2Type(); }
};
template <>
struct TypeOf<Vec3> {
    static const TypeDesc& Get() { return Vec3Type(); }
};
template <>
struct TypeOf<Quat> {
    static const TypeDesc& Get() { return QuatType(); }
};
template <>
struct TypeOf<Color> {
    static const TypeDesc& Get() { return ColorType(); }
};
template <>
struct TypeOf<Node*> {
    static const TypeDesc& Get() { return NodeRefType(); }
};
template <>
struct TypeOf<std::shared_ptr<const PrefabAsset>> {
    static const TypeDesc& Get() { return PrefabType(); }
};

namespace detail {
Value WriteEnum(int value, std::string_view name);
void ReadEnumFailed(const Value& value, std::string_view enumName, std::string_view choices,
                    LoadContext& ctx);
Value WriteComponentRef(const Component* component, const WriteContext& ctx);
// Resolves the node at `path`; `attach` picks the component and reports what is missing.
// `slot` is where the reference goes: a later read of the same field (an override) replaces it.
void DeferComponentRef(const Value& value, LoadContext& ctx, const void* slot,
                       std::function<bool(Node*, std::string&)> attach);
// A list about to be read again: its items' references still waiting are dropped.
void ForgetListRefs(const void* begin, const void* end, LoadContext& ctx);
void ListTypeMismatch(const Value& value, LoadContext& ctx);
std::string JoinEnumNames(const std::string_view* names, std::size_t count);
}  // namespace detail

template <NamedEnum E>
class EnumType final : public TypeDesc {
public:
    std::string Name() const override { return std::string(EnumTraits<E>::kName); }
    void Read(const Value& value, void* dst, LoadContext& ctx) const override {
        if (value.IsString())
            if (auto e = EnumFromName<E>(value.AsString())) {
                *static_cast<E*>(dst) = *e;
                return;
            }
        std::vector<std::string_view> names;
        for (const auto& entry : EnumTraits<E>::kEntries) names.push_back(entry.name);
        detail::ReadEnumFailed(value, EnumTraits<E>::kName,
                               detail::JoinEnumNames(names.data(), names.size()), ctx);
    }
    Value Write(const void* src, const WriteContext&) const override {
        const E e = *static_cast<const E*>(src);
        return detail::WriteEnum(EnumToInt(e), EnumName(e));
    }
};

template <NamedEnum E>
struct TypeOf<E> {
    static const TypeDesc& Get() {
        static const EnumType<E> type;
        return type;
    }
};

template <class T>
class ComponentRefType final : public TypeDesc {
public:
    std::string Name() const override { return "ref " + std::string(T::kTypeName); }
    bool IsReference() const override { return true; }
    bool IsUnset(const void* src) const override { return !*static_cast<T* const*>(src); }
    void Read(const Value& value, void* dst, LoadContext& ctx) const override {
        auto** slot = static_cast<T**>(dst);
        *slot = nullptr;
        detail::DeferComponentRef(value, ctx, slot, [slot](Node* node, std::string& error) {
            T* found = node->template GetComponent<T>();
            if (!found) error = "has no " + std::string(T::kTypeName);
            *slot = found;
            return found != nullptr;
        });
    }
    Value Write(const void* src, const WriteContext& ctx) const override {
        return detail::WriteComponentRef(*static_cast<T* const*>(src), ctx);
    }
};

template <class T>
struct TypeOf<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const TypeDesc& Get() {
        static const ComponentRefType<T> type;
        return type;
    }
};

template <class T>
class ListType final : public TypeDesc {
public:
    std::string Name() const override { return "list of " + TypeOf<T>::Get().Name(); }
    void Read(const Value& value, void* dst, LoadContext& ctx) const override {
        auto& list = *static_cast<std::vector<T>*>(dst);
        if (!value.IsArray()) {
            detail::ListTypeMismatch(value, ctx);
            return;
        }
        const auto& items = value.AsArray();
        // An override of a list read before (a prefab's): the old items are freed below.
        if (!list.empty()) detail::ForgetListRefs(list.data(), list.data() + list.size(), ctx);
        list.clear();
        list.resize(items.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            TypeOf<T>::Get().Read(items[i], &list[i], ctx);
        }
        ctx.field = field;
    }
    Value Write(const void* src, const WriteContext& ctx) const override {
        Value out = Value::MakeArray();
        for (const T& item : *static_cast<const std::vector<T>*>(src))
            out.Push(TypeOf<T>::Get().Write(&item, ctx));
        return out;
    }
};

// std::vector<bool> has no addressable elements; lists of flags use this element type.
template <class T>
struct TypeOf<std::vector<T>, std::enable_if_t<!std::is_same_v<T, bool>>> {
    static const TypeDesc& Get() {
        static const ListType<T> type;
        return type;
    }
};

// Nested records: a struct with `template <class F> static void Reflect(F&)` and kRecordName.
template <class T>
concept Record = requires {
    T::kRecordName;
};

const TypeDesc& MakeRecordType(std::string name, const FieldList& fields);

}  // namespace engine
