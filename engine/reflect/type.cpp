/*
 * Converts field values between JSON-like Values and C++ memory, one TypeDesc per kind of field.
 * Read and Write get untyped pointers, so the caller must pair each descriptor with memory of its
 * type. Wrong input is reported to the LoadContext and not returned. Plain values are stored at
 * once, while references to nodes and components are queued with the address of their slot and
 * filled in after the tree has been built. Records hand their members on to a field list, which
 * makes nesting possible.
 */
#include "engine/reflect/type.h"

#include <cmath>
#include <cstdio>

#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Strings are quoted with their content because a wrong string is usually a misspelling; other
// values are named by kind alone.
std::string Describe(const Value& v) {
    if (v.IsString()) return "string \"" + v.AsString() + "\"";
    return std::string(Value::TypeName(v.GetType()));
}

void Mismatch(const char* expected, const Value& v, LoadContext& ctx) {
    ctx.Fail(std::string("expected ") + expected + ", found " + Describe(v));
}

// The array out must have room for maxCount floats. Entries the input does not supply are left
// alone, so a caller can fill in defaults first. After a failure out may be partly written, which
// is why callers copy it to the field only on true.
bool ReadFloats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount,
                const char* expected, LoadContext& ctx) {
    if (!v.IsArray() || v.AsArray().size() < minCount || v.AsArray().size() > maxCount) {
        Mismatch(expected, v, ctx);
        return false;
    }
    const auto& a = v.AsArray();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsNumber()) {
            Mismatch(expected, v, ctx);
            return false;
        }
        out[i] = static_cast<float>(a[i].AsNumber());
    }
    return true;
}

Value Floats(std::initializer_list<float> values) {
    Value out = Value::MakeArray();
    for (float f : values) out.Push(f);
    return out;
}

// This and the other plain types write to dst only when the value fits; after a mismatch the field
// keeps what it had and an error is recorded.
struct Bool final : TypeDesc {
    std::string Name() const override { return "bool"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        if (v.IsBool())
            *static_cast<bool*>(dst) = v.AsBool();
        else
            Mismatch("true or false", v, ctx);
    }
    Value Write(const void* src, const WriteContext&) const override {
        return *static_cast<const bool*>(src);
    }
};

struct Int final : TypeDesc {
    std::string Name() const override { return "int"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        // 3.0 passes and 3.5 does not. The size is tested before the cast because converting a
        // double outside int's range is undefined; 2147483647 is the largest value accepted, and
        // 2147483648 is refused with either sign.
        if (v.IsNumber() && std::floor(v.AsNumber()) == v.AsNumber() &&
            std::fabs(v.AsNumber()) < 2147483648.0)
            *static_cast<int*>(dst) = static_cast<int>(v.AsNumber());
        else
            Mismatch("a whole number", v, ctx);
    }
    Value Write(const void* src, const WriteContext&) const override {
        return *static_cast<const int*>(src);
    }
};

struct Float final : TypeDesc {
    std::string Name() const override { return "float"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        if (v.IsNumber())
            *static_cast<float*>(dst) = static_cast<float>(v.AsNumber());
        else
            Mismatch("a number", v, ctx);
    }
    // Widening a float to the Value's number loses nothing, so a written field reads back the
    // same.
    Value Write(const void* src, const WriteContext&) const override {
        return *static_cast<const float*>(src);
    }
};

struct String final : TypeDesc {
    std::string Name() const override { return "string"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        if (v.IsString())
            *static_cast<std::string*>(dst) = v.AsString();
        else
            Mismatch("a string", v, ctx);
    }
    Value Write(const void* src, const WriteContext&) const override {
        return *static_cast<const std::string*>(src);
    }
};

struct Vec2T final : TypeDesc {
    std::string Name() const override { return "Vec2"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        float f[2];
        if (ReadFloats(v, f, 2, 2, "[x, y]", ctx)) *static_cast<Vec2*>(dst) = {f[0], f[1]};
    }
    Value Write(const void* src, const WriteContext&) const override {
        const Vec2 p = *static_cast<const Vec2*>(src);
        return Floats({p.x, p.y});
    }
};

struct Vec3T final : TypeDesc {
    std::string Name() const override { return "Vec3"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        float f[3];
        if (ReadFloats(v, f, 3, 3, "[x, y, z]", ctx)) *static_cast<Vec3*>(dst) = {f[0], f[1], f[2]};
    }
    Value Write(const void* src, const WriteContext&) const override {
        const Vec3 p = *static_cast<const Vec3*>(src);
        return Floats({p.x, p.y, p.z});
    }
};

// Files hold three angles while the field holds a quaternion. Different angles can describe one
// rotation, so what Write gives may not be the numbers that were read.
struct QuatT final : TypeDesc {
    std::string Name() const override { return "rotation (Euler degrees)"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        float f[3];
        if (ReadFloats(v, f, 3, 3, "[x, y, z] in degrees", ctx))
            *static_cast<Quat*>(dst) = Quat::Euler({f[0], f[1], f[2]});
    }
    Value Write(const void* src, const WriteContext&) const override {
        const Vec3 e = static_cast<const Quat*>(src)->ToEuler();
        return Floats({e.x, e.y, e.z});
    }
};

// Gives 0 to 15, with 'c' and 'C' both 12, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a hex string or a list of three or four floats, but writes the list form, which does not
// round the channels to bytes.
struct ColorT final : TypeDesc {
    std::string Name() const override { return "Color"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        auto& out = *static_cast<Color*>(dst);
        if (v.IsString()) {
            const std::string& s = v.AsString();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                // Alpha starts at 255, so the seven-character form, which has no alpha digits, is
                // opaque.
                unsigned bytes[4] = {0, 0, 0, 255};
                bool ok = true;
                // Takes two digits at a time after the '#'. For "#FF8000" the pairs at 1, 3 and 5
                // give 255, 128 and 0; a nine-character string adds a fourth pair for alpha.
                for (std::size_t i = 1, b = 0; i < s.size(); i += 2, ++b) {
                    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                    ok = ok && hi >= 0 && lo >= 0;
                    // With a bad digit this number is meaningless, but ok is then false and stays
                    // so, and the bytes are not used.
                    bytes[b] = static_cast<unsigned>(hi * 16 + lo);
                }
                if (ok) {
                    out = Color::FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
                    return;
                }
            }
            Mismatch("\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", v, ctx);
            return;
        }
        // Prefilled with 1 so that [r, g, b] without a fourth number gets full alpha.
        float f[4] = {1, 1, 1, 1};
        if (ReadFloats(v, f, 3, 4, "\"#RRGGBB\" or [r, g, b, a] in 0..1", ctx))
            out = {f[0], f[1], f[2], f[3]};
    }
    Value Write(const void* src, const WriteContext&) const override {
        const Color c = *static_cast<const Color*>(src);
        return Floats({c.r, c.g, c.b, c.a});
    }
};

// Spells a node the way a reference in a file would. For a node at A/B/C the result is "/A/B/C"
// without a scope, "B/C" with A as scope and "." with the node itself as scope. A node outside the
// scope has no relative path and is written as '#' and its id.
std::string PathInScope(const Node& node, const WriteContext& ctx) {
    if (!ctx.scopeRoot) return "/" + node.Path();
    if (&node == ctx.scopeRoot) return ".";
    if (!node.IsChildOf(*ctx.scopeRoot)) return "#" + std::to_string(node.Id());
    std::string path = node.Name();
    // Climbs from the node towards the scope, putting names in front, and stops before the scope's
    // own name is added.
    for (const Node* n = node.Parent(); n && n != ctx.scopeRoot; n = n->Parent())
        path = n->Name() + "/" + path;
    return path;
}

struct NodeRef final : TypeDesc {
    std::string Name() const override { return "ref Node"; }
    bool IsReference() const override { return true; }
    bool IsUnset(const void* src) const override { return !*static_cast<Node* const*>(src); }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        // Cleared before the path is looked at, so after null, a wrong value or a path that cannot
        // be resolved the field holds null and not an old pointer.
        auto** slot = static_cast<Node**>(dst);
        *slot = nullptr;
        // The callback keeps the raw address of the field, so the object holding it must not move
        // or go away before ResolvePending. It accepts whatever node is found, as there is no
        // component to look for.
        detail::DeferComponentRef(v, ctx, slot, [slot](Node* node, std::string&) {
            *slot = node;
            return true;
        });
    }
    Value Write(const void* src, const WriteContext& ctx) const override {
        const Node* node = *static_cast<Node* const*>(src);
        if (!node) return {};
        return PathInScope(*node, ctx);
    }
};

// Loaded at once and not deferred, since a prefab comes from a file and does not depend on the
// tree being built. Null clears the field, and so does a failed load, which also records the
// error.
struct PrefabT final : TypeDesc {
    std::string Name() const override { return "prefab"; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        auto& slot = *static_cast<std::shared_ptr<const PrefabAsset>*>(dst);
        if (v.IsNull()) {
            slot.reset();
            return;
        }
        if (!v.IsString()) {
            Mismatch("a prefab path", v, ctx);
            return;
        }
        std::string error;
        slot = LoadPrefab(v.AsString(), error);
        if (!slot) ctx.Fail(error);
    }
    Value Write(const void* src, const WriteContext&) const override {
        const auto& slot = *static_cast<const std::shared_ptr<const PrefabAsset>*>(src);
        if (!slot) return {};
        return slot->path;
    }
};

// A struct used as a field: its members are read and written through a FieldList of their own.
class RecordType final : public TypeDesc {
public:
    RecordType(std::string name, const FieldList& fields)
        : name_(std::move(name)), fields_(fields) {}
    std::string Name() const override { return name_; }
    void Read(const Value& v, void* dst, LoadContext& ctx) const override {
        if (!v.IsObject()) {
            Mismatch("an object", v, ctx);
            return;
        }
        // Defaults go in first, so members missing from the object get them and not earlier
        // values. An override that names one member of a record therefore resets the others.
        fields_.ApplyDefaults(dst);
        // Reading the members moves ctx.field along; it is put back so that later errors name the
        // field this record sits in.
        const std::string field = ctx.field;
        fields_.ReadObject(v, dst, name_, ctx);
        ctx.field = field;
    }
    Value Write(const void* src, const WriteContext& ctx) const override {
        return fields_.WriteObject(src, ctx);
    }

private:
    std::string name_;
    // Held by reference, so the list must outlive this type.
    const FieldList& fields_;
};

}  // namespace

// Like the accessors below, hands out one shared object created on the first call. The types carry
// no state of their own, so one instance serves all fields of its kind.
const TypeDesc& BoolType() {
    static const Bool t;
    return t;
}
const TypeDesc& IntType() {
    static const Int t;
    return t;
}
const TypeDesc& FloatType() {
    static const Float t;
    return t;
}
const TypeDesc& StringType() {
    static const String t;
    return t;
}
const TypeDesc& Vec2Type() {
    static const Vec2T t;
    return t;
}
const TypeDesc& Vec3Type() {
    static const Vec3T t;
    return t;
}
const TypeDesc& QuatType() {
    static const QuatT t;
    return t;
}
const TypeDesc& ColorType() {
    static const ColorT t;
    return t;
}
const TypeDesc& NodeRefType() {
    static const NodeRef t;
    return t;
}
const TypeDesc& PrefabType() {
    static const PrefabT t;
    return t;
}

const TypeDesc& MakeRecordType(std::string name, const FieldList& fields) {
    // Records live for the whole run, like the field tables they point at.
    static std::vector<std::unique_ptr<RecordType>> records;
    // Held through unique_ptr so that references handed out earlier stay valid when the vector
    // grows. A second call with the same name adds another type, as there is no lookup.
    records.push_back(std::make_unique<RecordType>(std::move(name), fields));
    return *records.back();
}

namespace detail {

// A value without a name is written as its number, so it is not lost.
Value WriteEnum(int value, std::string_view name) {
    if (name.empty()) return value;
    return name;
}

std::string JoinEnumNames(const std::string_view* names, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// For an enum Mode with the choices Slow and Fast, the string Fats gives: unknown Mode string
// "Fats" (one of Slow, Fast).
void ReadEnumFailed(const Value& value, std::string_view enumName, std::string_view choices,
                    LoadContext& ctx) {
    ctx.Fail("unknown " + std::string(enumName) + " " + Describe(value) + " (one of " +
             std::string(choices) + ")");
}

// Writes the path of the owning node and not which component on it is meant; on reading, the
// attach callback gets the node and has to find the component.
Value WriteComponentRef(const Component* component, const WriteContext& ctx) {
    if (!component) return {};
    return PathInScope(component->GetNode(), ctx);
}

void DeferComponentRef(const Value& value, LoadContext& ctx, const void* slot,
                       std::function<bool(Node*, std::string&)> attach) {
    const auto* at = static_cast<const char*>(slot);
    // A field can be read twice, first from a prefab and then from an override. The earlier
    // request for this slot is dropped, or both would be resolved and an outdated path could still
    // fail the load. One byte is range enough, because requests are filed under the slot's
    // starting address.
    ctx.ForgetPending(at, at + 1);
    if (value.IsNull()) return;  // null is allowed only where the field is optional
    if (!value.IsString()) {
        Mismatch("an object path", value, ctx);
        return;
    }
    ctx.Defer(value.AsString(), std::move(attach), slot);
}

// Pending references keep raw addresses, so those lying inside a list's storage have to be dropped
// before that storage is replaced.
void ForgetListRefs(const void* begin, const void* end, LoadContext& ctx) {
    ctx.ForgetPending(begin, end);
}

// Lets code outside this file report through Mismatch, which is local to it.
void ListTypeMismatch(const Value& value, LoadContext& ctx) {
    Mismatch("a list", value, ctx);
}

}  // namespace detail
}  // namespace engine
