/*
 * Gathers error messages and unresolved references while a file loads. Defer queues references
 * during building, ResolvePending applies them once the objects exist, and RunChecks then tests
 * the finished components. Faults from each stage land in `errors`, prefixed by Where.
 */
#include "engine/reflect/load_context.h"

#include <charconv>
#include <functional>

#include "engine/reflect/check_report.h"
#include "engine/reflect/fields.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {

std::string LoadContext::Where() const {
    // Empty parts are left out, so a message can be as short as the file name and the fault. A set
    // `object` takes precedence over objectPath.
    std::string where = file;
    if (const std::string path = object ? object->Path() : objectPath; !path.empty())
        where += ": object '" + path + "'";
    if (!component.empty()) where += ": component " + component;
    if (!field.empty()) where += ": field '" + field + "'";
    return where;
}

void LoadContext::Fail(const std::string& message) {
    errors.push_back(Where() + ": " + message);
}

void LoadContext::Defer(std::string path, std::function<bool(Node*, std::string&)> apply,
                        const void* slot) {
    // Where() is built now because the loader will have moved on by the time the reference is
    // resolved.
    pending.push_back({std::move(path), scopeRoot, Where(), std::move(apply), slot});
}

void LoadContext::Forget(const void* begin, std::size_t bytes) {
    const auto* first = static_cast<const unsigned char*>(begin);
    std::erase_if(pending, [&](const PendingRef& ref) {
        const auto* at = static_cast<const unsigned char*>(ref.slot);
        // The std::less family orders pointers into unrelated storage, which the built-in
        // operators do not guarantee. References without a slot are kept.
        return at && std::less_equal<>()(first, at) && std::less<>()(at, first + bytes);
    });
}

namespace {

Node* FindById(const Node& node, std::uint64_t id) {
    if (node.Id() == id) return const_cast<Node*>(&node);
    for (const auto& child : node.Children())
        if (Node* found = FindById(*child, id)) return found;
    return nullptr;
}

}  // namespace

Node* LoadContext::Resolve(const std::string& path, Node* scope) const {
    if (path.starts_with("#")) {
        // A node outside a cloned subtree, written by id.
        std::uint64_t id = 0;
        std::from_chars(path.data() + 1, path.data() + path.size(), id);
        // The scene being loaded is searched first, then the persistent one, then the active one.
        for (Scene* s :
             {scene, &scene->GetEngine().PersistentScene(), &scene->GetEngine().ActiveScene()})
            for (const auto& root : s->Roots())
                if (Node* found = FindById(*root, id)) return found;
        return nullptr;
    }
    // Absolute paths, and any path without a scope, start at the scene's roots and fall back to
    // the persistent scene. Other paths are looked up from the scope alone.
    if (path.starts_with("/") || !scope) {
        if (Node* found = scene->Find(path)) return found;
        return scene->GetEngine().PersistentScene().Find(path);
    }
    if (path == ".") return scope;
    return scope->Find(path);
}

void LoadContext::ResolvePending() {
    // A reference that fails is recorded and the rest are still tried, so one load reports them
    // all.
    for (auto& ref : pending) {
        Node* node = Resolve(ref.path, ref.scopeRoot);
        if (!node) {
            errors.push_back(ref.where + ": reference to '" + ref.path + "' finds no object");
            continue;
        }
        std::string error;
        if (!ref.apply(node, error))
            errors.push_back(ref.where + ": object '" + ref.path + "' " + error);
    }
    pending.clear();
}

void LoadContext::RunChecks() {
    // A file that already failed would only repeat its faults through the checks.
    if (!errors.empty()) {
        built.clear();
        return;
    }
    const std::string top = file;
    // The report writes through this context, so the file, object and component set in the loop
    // are what its messages name.
    CheckReport report(*this);
    for (const BuiltComponent& b : built) {
        // A component a prefab declared is named with both files: the fault may be an override.
        file = b.file == top ? top : top + " (prefab '" + b.file + "')";
        object = &b.component->GetNode();
        component = std::string(b.component->TypeName());
        field.clear();
        b.component->Fields().Check(b.component->FieldOwner(), report);
    }
    built.clear();
    file = top;
    object = nullptr;
    objectPath.clear();
    component.clear();
}

}  // namespace engine
