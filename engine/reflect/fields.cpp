/*
 * Walks a field table to fill, check and write an object through an untyped owner pointer. Each
 * entry's address function finds the member, and its type descriptor reads or writes there. Faults
 * go to the LoadContext or the CheckReport and the walk goes on, so one pass can gather several.
 */
#include "engine/reflect/fields.h"

#include <algorithm>

namespace engine {

const FieldInfo* FieldList::Find(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void FieldList::ApplyDefaults(void* owner) const {
    for (const FieldInfo& f : fields_) f.applyDefault(owner);
}

std::string FieldList::Names() const {
    if (fields_.empty()) return "none";
    std::string out;
    for (const FieldInfo& f : fields_) {
        if (!out.empty()) out += ", ";
        out += f.name;
    }
    return out;
}

void FieldList::ReadObject(const Value& object, void* owner, std::string_view ownerName,
                           LoadContext& ctx,
                           std::initializer_list<std::string_view> reserved) const {
    // Kept so that nested records build a dotted path: inside field "a", key "b" is reported as
    // "a.b". It is put back at the end for the caller.
    const std::string outer = ctx.field;
    for (const auto& [key, value] : object.AsObject()) {
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        ctx.field = outer.empty() ? key : outer + "." + key;
        const FieldInfo* field = Find(key);
        if (!field) {
            ctx.Fail("unknown field of " + std::string(ownerName) + " (fields: " + Names() + ")");
            continue;
        }
        // Only a required reference refuses null here; for other fields the type's own Read
        // decides.
        if (value.IsNull() && field->type->IsReference() && !field->optional) {
            ctx.Fail("a reference is required here (the field is not optional)");
            continue;
        }
        field->type->Read(value, field->address(owner), ctx);
    }
    ctx.field = outer;
}

void FieldList::Check(const void* owner, CheckReport& report) const {
    for (const FieldInfo& f : fields_)
        if (!f.optional && f.type->IsUnset(f.address(const_cast<void*>(owner))))
            report.Fail(f.name, "a reference is required here (the field is not optional)");
    // These run even when a required reference was just reported unset, so a check must test its
    // pointers before using them.
    for (const StructureCheck& check : checks_) check(owner, report);
}

Value FieldList::WriteObject(const void* owner, const WriteContext& ctx) const {
    Value out = Value::MakeObject();
    for (const FieldInfo& f : fields_)
        out.Set(f.name, f.type->Write(f.address(const_cast<void*>(owner)), ctx));
    return out;
}

}  // namespace engine
