#pragma once
// The one field table of a component or record: name, type, member and default. The scene
// loader, the validator and the debug inspector all read it.
//
//   template <class F> static void Reflect(F& f) {
//       f.Add("_capacity", &PartSpawner::_capacity, 15);
//       f.Add("_pileParent", &PartSpawner::_pileParent).Optional();
//       f.Check(&PartSpawner::CheckPile);  // how the object is put together (check_report.h)
//   }

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/check_report.h"
#include "engine/reflect/type.h"

namespace engine {

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void* owner)> address;
    std::function<void(void* owner)> applyDefault;
    bool optional = false;

    FieldInfo& Optional() {
        optional = true;
        return *this;
    }
};

class FieldList {
public:
    const std::vector<FieldInfo>& All() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;
    void ApplyDefaults(void* owner) const;
    // Reads one object's members into the owner; unknown members are errors.
    void ReadObject(const Value& object, void* owner, std::string_view ownerName, LoadContext& ctx,
                    std::initializer_list<std::string_view> reserved = {}) const;
    Value WriteObject(const void* owner, const WriteContext& ctx) const;
    std::string Names() const;
    // After loading: every reference that is not optional is set, then the declared checks.
    void Check(const void* owner, CheckReport& report) const;

    using StructureCheck = std::function<void(const void* owner, CheckReport& report)>;
    std::vector<FieldInfo>& Mutable() { return fields_; }
    std::vector<StructureCheck>& MutableChecks() { return checks_; }

private:
    std::vector<FieldInfo> fields_;
    std::vector<StructureCheck> checks_;
};

template <class Owner>
class FieldBuilder {
public:
    template <class C, class M>
    FieldInfo& Add(std::string name, M C::*member, M defaultValue = M{}) {
        static_assert(std::is_base_of_v<C, Owner>, "member of another class");
        FieldInfo info;
        info.name = std::move(name);
        info.type = &TypeOf<M>::Get();
        info.address = [member](void* owner) -> void* {
            C* object = static_cast<Owner*>(owner);
            return &(object->*member);
        };
        info.applyDefault = [member, defaultValue](void* owner) {
            C* object = static_cast<Owner*>(owner);
            object->*member = defaultValue;
        };
        list_.Mutable().push_back(std::move(info));
        return list_.Mutable().back();
    }

    // Declares a structural check: a callable taking (const C&, CheckReport&), such as a const
    // member function of C taking the report. A base's Reflect may add its own as well.
    template <class F>
    void Check(F check) {
        list_.MutableChecks().push_back([check](const void* owner, CheckReport& report) {
            std::invoke(check, *static_cast<const Owner*>(owner), report);
        });
    }

    FieldList Take() { return std::move(list_); }

private:
    FieldList list_;
};

template <class T>
FieldList BuildFields() {
    FieldBuilder<T> builder;
    T::Reflect(builder);
    return builder.Take();
}

template <Record T>
struct TypeOf<T> {
    static const TypeDesc& Get() {
        static const FieldList fields = BuildFields<T>();
        static const TypeDesc& type = MakeRecordType(std::string(T::kRecordName), fields);
        return type;
    }
};

}  // namespace engine
