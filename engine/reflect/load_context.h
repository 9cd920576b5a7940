#pragma once
// What the loader knows while it reads a file: where it is (file, object path, field) for error
// messages, and the references it still has to resolve once every object exists.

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
        const void* target = nullptr;  // the field written, when known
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
               const void* target = nullptr);
    // Drops the waiting references that would write into [begin, end): the field was read
    // again (an override) or its storage is about to be freed.
    void ForgetPending(const void* begin, const void* end);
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
