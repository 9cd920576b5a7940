#pragma once
// What the loader knows while it reads a file: where it is (file, object path, field) for error
// messages, and the references it still has to resolve once every object exists.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;
class Component;

struct LoadContext {
    std::string file;
    std::string objectPath;
    // When set, the object the loader is at, standing for objectPath: its path is only built
    // for a message.
    const Node* object = nullptr;
    std::string component;
    std::string field;
    Scene* scene = nullptr;
    Node* scopeRoot = nullptr;  // relative references start here; null: the scene's roots
    std::vector<std::string> errors;

    struct PendingRef {
        std::string path;
        Node* scopeRoot;
        std::string where;  // file, object and field, for the error
        std::function<bool(Node*, std::string&)> apply;
        const void* slot;  // where `apply` writes, when it writes into a field
    };
    std::vector<PendingRef> pending;

    // Every component built, with the file that declared it, for the checks after loading.
    struct BuiltComponent {
        Component* component;
        std::string file;
    };
    std::vector<BuiltComponent> built;

    void Fail(const std::string& message);
    std::string Where() const;
    // References are resolved after the whole file is built.
    void Defer(std::string path, std::function<bool(Node*, std::string&)> apply,
               const void* slot = nullptr);
    // Drops the references not yet resolved that would write into [begin, begin + bytes): a
    // list read again (an override of a prefab's list) frees the storage they point into.
    void Forget(const void* begin, std::size_t bytes);
    Node* Resolve(const std::string& path, Node* scope) const;
    void ResolvePending();
    // Runs the field-table checks of every built component (after ResolvePending).
    void RunChecks();
};

// Writing references: paths inside `scopeRoot` are written relative to it, others by node id.
struct WriteContext {
    const Node* scopeRoot = nullptr;
};

}  // namespace engine
