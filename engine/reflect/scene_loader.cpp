/*
 * Turns parsed JSON documents into scene nodes, and live nodes back into documents. Builder walks
 * a description recursively, creating nodes and components and noting problems in a shared
 * LoadContext instead of stopping, so one run can report many errors. References between objects
 * are put off while reading: they are resolved once the whole tree stands, and the field checks
 * follow. Only a tree without errors is made live; otherwise it is destroyed, or in validation
 * dropped with its scratch scene. Copying a live node writes it out and runs the result through
 * the same builder.
 */
#include "engine/reflect/scene_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Build reports a key outside this list as an error, so a new node key has to be added here as
// well as read in Builder.
constexpr std::string_view kNodeKeys[] = {"name",     "tag",      "layer",     "active",
                                          "position", "rotation", "scale",     "components",
                                          "children", "prefab",   "overrides", "debugOnly"};
// What an override may set on a node of the prefab besides its components' fields.
constexpr std::string_view kOverrideNodeKeys[] = {"tag",      "layer", "active",     "position",
                                                  "rotation", "scale", "components", "children"};
#ifdef NDEBUG
// Decided at compile time by NDEBUG, the macro that also turns off assert, so one file can give
// different trees in the two kinds of build.
constexpr bool kBuildsDebugOnlyNodes = false;
#else
constexpr bool kBuildsDebugOnlyNodes = true;
#endif
// Limits the prefab bodies open at one moment, not the number of prefabs in a file; it is what
// ends the recursion when prefabs contain each other in a circle.
constexpr int kMaxPrefabDepth = 16;
constexpr std::size_t kMaxReportedErrors = 25;

// Builds nodes on behalf of one LoadContext. The context carries the place named in errors and the
// node that relative references start from, so a method that enters a prefab must put both back
// when it leaves. Values are laid over one another in call order: the innermost prefab first, then
// the files that use it, then the instance's own keys.
class Builder {
public:
    Builder(Scene& scene, LoadContext& ctx) : scene_(scene), ctx_(ctx) {}

    // Builds one node with its subtree and returns it, or null when the description is not an
    // object or is skipped as debug only. Other errors still give a node: the caller learns of
    // them from the context, not from the result.
    Node* Build(const Value& desc, Node* parent) {
        if (!desc.IsObject()) {
            ctx_.Fail("a node must be an object, found " +
                      std::string(Value::TypeName(desc.GetType())));
            return nullptr;
        }
        // The parent is passed for the error's place, since the node described here has not been
        // created yet.
        for (const auto& [key, value] : desc.AsObject())
            if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys))
                Fail(parent, desc, "unknown node key '" + key + "'");
        if (SkipsDebugOnly(desc, parent)) return nullptr;

        Node* node = scene_.BuildNode(NameOf(desc), parent);
        // The order matters: the prefab fills the node first, so the instance's own keys, written
        // next, win. Overrides come after the components, so a "." entry can also reach a
        // component the instance has just added, but before the children, which override paths
        // therefore do not see.
        if (const Value* prefab = desc.Find("prefab")) BuildPrefabBody(*prefab, *node);
        ApplyNodeProperties(desc, *node);
        if (const Value* components = desc.Find("components")) BuildComponents(*components, *node);
        if (const Value* overrides = desc.Find("overrides")) ApplyOverrides(*overrides, *node);
        if (const Value* children = desc.Find("children")) {
            if (!children->IsArray()) {
                At(*node, "children");
                ctx_.Fail("expected a list of nodes");
            } else {
                for (const Value& child : children->AsArray()) Build(child, node);
            }
        }
        return node;
    }

    // The node starts without a name so that BuildPrefabBody can take the one in the prefab. It is
    // returned even if the body failed, so callers must look at the context's errors before using
    // it.
    Node* BuildFromPrefab(const PrefabAsset& prefab, Node* parent) {
        Node* node = scene_.BuildNode("", parent);
        BuildPrefabBody(prefab, *node);
        return node;
    }

private:
    // Release builds leave out what is marked "debugOnly", unread.
    bool SkipsDebugOnly(const Value& desc, Node* parent) {
        const Value* debugOnly = desc.Find("debugOnly");
        if (!debugOnly) return false;
        // A value of the wrong kind is reported and the node is still built, which lets errors
        // inside it come out in the same run.
        if (!debugOnly->IsBool()) {
            Fail(parent, desc, "\"debugOnly\" must be true or false");
            return false;
        }
        return debugOnly->AsBool() && !kBuildsDebugOnlyNodes;
    }

    static std::string NameOf(const Value& desc) {
        if (const Value* name = desc.Find("name"); name && name->IsString())
            return name->AsString();
        return "";
    }

    // For errors about a description that has no node yet: the place is given as text instead of a
    // node pointer. A description named C under a parent at A/B is reported as A/B/C, and one
    // without a parent as C.
    void Fail(Node* parent, const Value& desc, const std::string& message) {
        ctx_.object = nullptr;
        ctx_.objectPath = (parent ? parent->Path() + "/" : "") + NameOf(desc);
        ctx_.component.clear();
        ctx_.field.clear();
        ctx_.Fail(message);
    }

    // Points the errors that follow at a node and one of its keys; the component is cleared
    // because the place meant is on the node itself.
    void At(Node& node, std::string field) {
        ctx_.object = &node;
        ctx_.component.clear();
        ctx_.field = std::move(field);
    }

    // On a bad path or a failed load the node stays without the prefab's content, yet the caller
    // goes on with its remaining keys; the recorded error is what later refuses the result.
    void BuildPrefabBody(const Value& prefabPath, Node& node) {
        At(node, "prefab");
        if (!prefabPath.IsString()) {
            ctx_.Fail("expected a prefab path");
            return;
        }
        std::string error;
        PrefabRef prefab = LoadPrefab(prefabPath.AsString(), error);
        if (!prefab) {
            ctx_.Fail(error);
            return;
        }
        BuildPrefabBody(*prefab, node);
    }

    // Lays one prefab's root over an existing node. It recurses in two ways, through a root that
    // is itself an instance and through children that are, and depth_ counts both. With the limit
    // of 16, the outermost body starts at depth 0 and the sixteenth at depth 15; a seventeenth
    // inside it is refused.
    void BuildPrefabBody(const PrefabAsset& prefab, Node& node) {
        if (depth_ >= kMaxPrefabDepth) {
            At(node, "prefab");
            ctx_.Fail("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
                      " levels (a prefab that contains itself?)");
            return;
        }
        const Value& desc = prefab.root;
        // Copied by value because ctx_.file is overwritten next. Between here and the restoring
        // lines at the end there must be no early return, or later errors and relative references
        // would be tied to this prefab.
        const std::string file = ctx_.file;
        Node* scope = ctx_.scopeRoot;
        ctx_.file = prefab.path;
        ctx_.scopeRoot = &node;
        ++depth_;
        if (!desc.IsObject()) {
            ctx_.Fail("a prefab holds one node object");
        } else if (SkipsDebugOnly(desc, node.Parent())) {
            // The node already exists at this point, so it is kept, with just a name from the
            // prefab, rather than removed.
            if (node.Name().empty()) node.SetName(NameOf(desc));
        } else {
            // Named early so that errors among its descendants can show a full path. A nested
            // prefab may rename the node; ApplyNodeProperties then puts this file's name back.
            if (node.Name().empty()) node.SetName(NameOf(desc));
            // If the inner prefab sets layer 1, this file layer 2 and the instance layer 3, the
            // node ends with 3; where the instance gives no layer it ends with 2.
            if (const Value* inner = desc.Find("prefab")) BuildPrefabBody(*inner, node);
            ApplyNodeProperties(desc, node);
            if (const Value* components = desc.Find("components"))
                BuildComponents(*components, node);
            if (const Value* overrides = desc.Find("overrides")) ApplyOverrides(*overrides, node);
            if (const Value* children = desc.Find("children"); children && children->IsArray())
                for (const Value& child : children->AsArray()) Build(child, &node);
        }
        --depth_;
        ctx_.file = file;
        ctx_.scopeRoot = scope;
    }

    // Reads one optional key and tells whether the caller may apply it. Read returns nothing, so
    // failure is recognised by the error list having grown. A missing or wrong value gives false,
    // and the node keeps what an earlier layer set.
    template <class T>
    bool ReadProperty(const Value& desc, Node& node, const char* key, T& out) {
        const Value* v = desc.Find(key);
        if (!v) return false;
        At(node, key);
        const std::size_t before = ctx_.errors.size();
        TypeOf<T>::Get().Read(*v, &out, ctx_);
        return ctx_.errors.size() == before;
    }

    // Touches only what the description names, which is what lets it run several times on one
    // node, once per prefab layer and again for overrides.
    void ApplyNodeProperties(const Value& desc, Node& node) {
        if (const Value* name = desc.Find("name"); name && name->IsString())
            node.SetName(name->AsString());
        std::string tag;
        if (ReadProperty(desc, node, "tag", tag)) node.SetTag(tag);
        int layer = 0;
        if (ReadProperty(desc, node, "layer", layer)) node.SetLayer(layer);
        bool active = true;
        if (ReadProperty(desc, node, "active", active)) node.SetActive(active);
        // Shared by position and scale: a setter runs only after a read that reported no error, so
        // a bad scale does not apply the position left in v.
        Vec3 v;
        if (ReadProperty(desc, node, "position", v)) node.SetLocalPosition(v);
        Quat q;
        if (ReadProperty(desc, node, "rotation", q)) node.SetLocalRotation(q);
        if (ReadProperty(desc, node, "scale", v)) node.SetLocalScale(v);
    }

    // Adds the listed components to those the node already has; changing the fields of an existing
    // one goes through overrides. A faulty entry is reported by its index, as in components[2],
    // and the rest are still read.
    void BuildComponents(const Value& list, Node& node) {
        At(node, "components");
        if (!list.IsArray()) {
            ctx_.Fail("expected a list of components");
            return;
        }
        for (std::size_t i = 0; i < list.AsArray().size(); ++i) {
            const Value& desc = list.AsArray()[i];
            At(node, "components[" + std::to_string(i) + "]");
            const Value* type = desc.Find("type");
            if (!desc.IsObject() || !type || !type->IsString()) {
                ctx_.Fail("a component needs a \"type\"");
                continue;
            }
            const auto* entry = ComponentRegistry::Find(type->AsString());
            if (!entry) {
                ctx_.Fail("unknown component '" + type->AsString() +
                          "' (closest: " + ComponentRegistry::Suggest(type->AsString()) + ")");
                continue;
            }
            Component* component = node.AddComponent(entry->create());
            // The file is stored beside the component because ctx_.file changes back when the
            // prefab's body ends, before RunChecks is called.
            ctx_.built.push_back({component, ctx_.file});
            ReadComponent(desc, node, *component);
        }
    }

    // Serves new components and overrides alike. "enabled" is handled here and "type" by the
    // caller, so both are named to ReadObject as keys that are not in the field table.
    void ReadComponent(const Value& desc, Node& node, Component& component) {
        ctx_.object = &node;
        ctx_.component = std::string(component.TypeName());
        ctx_.field.clear();
        if (const Value* enabled = desc.Find("enabled")) {
            if (enabled->IsBool())
                component.SetEnabled(enabled->AsBool());
            else
                ctx_.Fail("\"enabled\" must be true or false");
        }
        component.Fields().ReadObject(desc, component.FieldOwner(), component.TypeName(), ctx_,
                                      {"type", "enabled"});
        ctx_.component.clear();
    }

    void ApplyOverrides(const Value& overrides, Node& root) {
        At(root, "overrides");
        if (!overrides.IsObject()) {
            ctx_.Fail("expected an object of child paths");
            return;
        }
        for (const auto& [path, entries] : overrides.AsObject()) {
            // Looked up when the loop reaches the entry, so a path may also name a node that an
            // earlier entry added.
            Node* target = path == "." ? &root : root.Find(path);
            At(root, "overrides." + path);
            if (!target) {
                ctx_.Fail("no child '" + path + "' in the prefab");
                continue;
            }
            if (!entries.IsObject()) {
                ctx_.Fail("expected an object of node keys and component types");
                continue;
            }
            ApplyOverride(entries, *target);
        }
    }

    // One child's override: node keys (lower case) set its properties or add to it, every
    // other key names a component on it whose fields are set.
    void ApplyOverride(const Value& entries, Node& target) {
        // Picks out the node's own keys and passes over component names, which the loop below
        // handles.
        ApplyNodeProperties(entries, target);
        for (const auto& [key, value] : entries.AsObject()) {
            if (key == "components") {
                BuildComponents(value, target);
            } else if (key == "children") {
                At(target, "children");
                if (!value.IsArray()) {
                    ctx_.Fail("expected a list of nodes");
                    continue;
                }
                for (const Value& child : value.AsArray()) Build(child, &target);
            } else if (std::find(std::begin(kOverrideNodeKeys), std::end(kOverrideNodeKeys), key) ==
                       std::end(kOverrideNodeKeys)) {
                // "name" is not among the override keys, so it too is looked up as a component
                // type here and is refused when no component bears it.
                OverrideComponent(key, value, target);
            }
        }
    }

    // Takes the first component whose type name matches exactly. A derived type does not match its
    // base's name, and a second component of the same type cannot be reached this way.
    void OverrideComponent(const std::string& typeName, const Value& fields, Node& target) {
        Component* component = nullptr;
        for (const auto& c : target.Components())
            if (c->TypeName() == typeName) {
                component = c.get();
                break;
            }
        if (!component || !fields.IsObject()) {
            At(target, typeName);
            ctx_.Fail(component ? "expected an object of fields"
                                : "the object has no component of this type to override (nor "
                                  "is it a node key)");
            return;
        }
        ReadComponent(fields, target, *component);
    }

    Scene& scene_;
    LoadContext& ctx_;
    // Prefab bodies currently being built, one inside another; back to 0 when the outermost one
    // ends.
    int depth_ = 0;
};

// An empty list gives an empty string, which callers of the loaders read as success. With 30
// errors the text holds the first 25 and ends with "... and 5 more".
std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (std::size_t i = 0; i < errors.size() && i < kMaxReportedErrors; ++i) {
        if (i) out += "\n";
        out += errors[i];
    }
    if (errors.size() > kMaxReportedErrors)
        out += "\n... and " + std::to_string(errors.size() - kMaxReportedErrors) + " more";
    return out;
}

// Builds every node of a scene document; on success the nodes are left built but not live.
bool BuildScene(Scene& scene, const Value& doc, LoadContext& ctx, std::vector<Node*>& built) {
    if (!doc.IsObject()) {
        ctx.Fail("a scene file holds an object with \"name\" and \"nodes\"");
        return false;
    }
    for (const auto& [key, value] : doc.AsObject())
        if (key != "name" && key != "nodes") ctx.Fail("unknown scene key '" + key + "'");
    const Value* nodes = doc.Find("nodes");
    if (!nodes || !nodes->IsArray()) {
        ctx.Fail("\"nodes\" must be a list of nodes");
        return false;
    }
    Builder builder(scene, ctx);
    // Root nodes are handed out even when errors were found, because the caller needs them to
    // clean up.
    for (const Value& desc : nodes->AsArray())
        if (Node* node = builder.Build(desc, nullptr)) built.push_back(node);
    // The errors below come from resolving and checking, so the place of the last description read
    // must not stick to them.
    ctx.object = nullptr;
    ctx.objectPath.clear();
    ctx.component.clear();
    ctx.field.clear();
    // Has to wait until the nodes exist, since a reference may name one that stands later in the
    // file. The checks come after it because they look at whether references were set.
    ctx.ResolvePending();
    ctx.RunChecks();
    return ctx.errors.empty();
}

std::string LoadDocument(Scene& scene, const Value& doc, const std::string& origin) {
    LoadContext ctx;
    ctx.file = origin;
    ctx.scene = &scene;
    std::vector<Node*> built;
    if (!BuildScene(scene, doc, ctx, built)) {
        // The list holds root nodes, taken down in the reverse of the order they were built in.
        for (auto it = built.rbegin(); it != built.rend(); ++it) scene.DestroyImmediate(**it);
        return JoinErrors(ctx.errors);
    }
    // Starts after the whole document has passed, so no hook runs while another root is still half
    // built or may yet be refused.
    for (Node* node : built) scene.MakeLive(*node);
    return {};
}

// Writes the keys Build reads, so the result can be built again. The link to a prefab is not kept:
// content that came from one is written out in full. The context's scopeRoot decides how
// references are spelled.
Value SerializeNode(const Node& node, const WriteContext& ctx, bool recursive) {
    Value out = Value::MakeObject();
    out.Set("name", node.Name());
    out.Set("tag", node.Tag());
    out.Set("layer", node.Layer());
    out.Set("active", node.ActiveSelf());
    const Vec3 position = node.LocalPosition();
    out.Set("position", TypeOf<Vec3>::Get().Write(&position, ctx));
    const Quat rotation = node.LocalRotation();
    out.Set("rotation", TypeOf<Quat>::Get().Write(&rotation, ctx));
    const Vec3 scale = node.LocalScale();
    out.Set("scale", TypeOf<Vec3>::Get().Write(&scale, ctx));
    Value components = Value::MakeArray();
    for (const auto& c : node.Components()) {
        Value desc = c->Fields().WriteObject(c->FieldOwner(), ctx);
        // "type" and "enabled" are not part of the field table's output, so they are put in front
        // and the fields are moved in behind them.
        Value::Object ordered{{"type", std::string(c->TypeName())}, {"enabled", c->Enabled()}};
        for (auto& member : desc.AsObject()) ordered.push_back(std::move(member));
        components.Push(Value(std::move(ordered)));
    }
    out.Set("components", std::move(components));
    if (recursive) {
        Value children = Value::MakeArray();
        for (const auto& child : node.Children()) children.Push(SerializeNode(*child, ctx, true));
        out.Set("children", std::move(children));
    }
    return out;
}

// Common end of both Instantiate functions. There is no error string to return, so failures go to
// the log, the partly built node is destroyed and the caller gets null.
Node* FinishInstance(Scene& scene, Node* node, LoadContext& ctx) {
    ctx.object = nullptr;
    ctx.objectPath.clear();
    ctx.field.clear();
    ctx.ResolvePending();
    ctx.RunChecks();
    if (!ctx.errors.empty()) {
        log::Error("instantiate failed:\n{}", JoinErrors(ctx.errors));
        scene.DestroyImmediate(*node);
        return nullptr;
    }
    scene.MakeLive(*node);
    return node;
}

Scene& SceneFor(Node* parent) {
    return parent ? parent->GetScene() : Engine::Current().ActiveScene();
}

}  // namespace

// Unlike LoadSceneFile it does not compare the document's name with the scene's, since there is no
// file name to agree with.
std::string LoadSceneText(Scene& scene, const std::string& text, const std::string& origin) {
    Value doc;
    std::string error;
    if (!ParseJson(text, doc, error)) return origin + ": " + error;
    return LoadDocument(scene, doc, origin);
}

std::string LoadSceneFile(Scene& scene, const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return error;
    Value doc;
    if (!ParseJson(text, doc, error)) return path + ": " + error;
    if (const Value* name = doc.Find("name");
        !name || !name->IsString() || name->AsString() != scene.Name())
        return path + ": the scene's \"name\" must be \"" + scene.Name() +
               "\", as its file name says";
    return LoadDocument(scene, doc, path);
}

// Goes through the same building and checking as a real load, but never calls MakeLive. The nodes
// belong to a local scene and go away with it on return.
std::string ValidateContentFile(const std::string& path) {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) return error;
    Value doc;
    if (!ParseJson(text, doc, error)) return path + ": " + error;
    Scene scratch(Engine::Current(), "validation", -1);
    LoadContext ctx;
    ctx.file = path;
    ctx.scene = &scratch;
    std::vector<Node*> built;
    if (doc.Find("nodes")) {
        // The returned flag is not needed, because the error list joined at the end says the same.
        BuildScene(scratch, doc, ctx, built);
    } else {
        // A prefab: one node, references relative to itself.
        Builder builder(scratch, ctx);
        // Put together from the text just read instead of through LoadPrefab, so the file's
        // present content is checked and not a cached copy.
        const PrefabAsset asset{path, doc};
        builder.BuildFromPrefab(asset, nullptr);
        ctx.ResolvePending();
        ctx.RunChecks();
    }
    return JoinErrors(ctx.errors);
}

Node* Instantiate(const PrefabAsset& prefab, Node* parent) {
    Scene& scene = SceneFor(parent);
    LoadContext ctx;
    ctx.file = prefab.path;
    ctx.scene = &scene;
    Builder builder(scene, ctx);
    Node* node = builder.BuildFromPrefab(prefab, parent);
    return FinishInstance(scene, node, ctx);
}

Node* Instantiate(const Node& original, Node* parent) {
    Scene& scene = SceneFor(parent);
    // With the original as scope, a reference to its child B is written as "B" and resolves to the
    // copy's own B, while a node outside is written by id. The description is complete before
    // building starts, so a copy placed under the original does not take itself in.
    const Value desc = SerializeNode(original, WriteContext{&original}, true);
    LoadContext ctx;
    ctx.file = "copy of '" + original.Path() + "'";
    ctx.scene = &scene;
    Builder builder(scene, ctx);
    // The copy is built like a prefab, so its references are relative to the copy itself.
    const PrefabAsset asset{ctx.file, desc};
    Node* node = builder.BuildFromPrefab(asset, parent);
    return FinishInstance(scene, node, ctx);
}

// Without a scope, references are written as full paths from the scene root.
Value DescribeNode(const Node& node, bool recursive) {
    return SerializeNode(node, WriteContext{}, recursive);
}

}  // namespace engine
