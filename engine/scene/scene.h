#pragma once
// A scene: its root nodes, every live component, and the per-frame phases over them.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_index.h"
#include "engine/scene/node.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    // Destroys every node at once, the scene still standing (and reachable) while it happens:
    // components that look the scene up as they are disabled find it whole.
    void DestroyAllNow();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine_; }
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

    // A node that is live at once: components added to it run their hooks immediately.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A node under construction: no hooks run until MakeLive. The loader builds this way so that
    // every component of a file exists, with its fields set, before any OnCreate runs.
    Node* BuildNode(std::string name, Node* parent = nullptr);
    void MakeLive(Node& root);

    // Finds a node by its path from the scene root ("Level/Stage0/Player").
    Node* Find(std::string_view path) const;

    // Destruction takes effect at the end of the frame.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Tears the node down at once; for loaders and shutdown, not for game code mid-frame.
    void DestroyImmediate(Node& node);

    // Look-ups by type go through the scene's index of components by type: they cost what the
    // type has in the scene, not the scene's size, and meet objects in registration order.
    // Objects count when active in the scene unless includeInactive.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first object of type T for which `match(T&)` holds; null when none does.
    template <class T, class Match>
    T* FindObjectOfType(Match match, bool includeInactive = false) const;
    // Calls `visit(T&)` for each object of type T, building no list. Objects of the type added
    // meanwhile are not visited; removed ones are skipped.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit visit, bool includeInactive = false) const;

    // Frame phases, driven by the engine.
    void RunPendingStarts();
    void RunFixedStep();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    // Hands the registrations of a subtree that has moved to another scene over to that scene.
    void Rehome(Node& node, Scene& target);
    // Moves a root node into this scene's roots.
    void AdoptRoot(std::unique_ptr<Node> root);

private:
    friend class Node;
    friend class Component;

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void TearDown(Node& node);
    void TearDown(Component& component);

    template <class Hook>
    void ForEachEnabled(std::vector<ComponentIndex::Entry>& hooked, Hook hook);
    template <class T>
    std::size_t IndexSlot() const;
    template <class T, class Visit>
    bool VisitUntil(Visit visit, bool includeInactive) const;

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<ComponentIndex::Entry> components_;  // live components in registration order
    // Of those, the ones whose class overrides each frame hook, by the hook's bit number.
    std::array<std::vector<ComponentIndex::Entry>, 3> hooked_;
    mutable ComponentIndex index_;
    std::vector<Weak<Component>> pendingStart_;
    bool startsDue_ = false;  // a component was queued or enabled since the last pending starts
    std::vector<Weak<Node>> pendingDestroyNodes_;
    std::vector<Weak<Component>> pendingDestroyComponents_;
    bool hasUnregistered_ = false;
};

template <class T>
std::size_t Scene::IndexSlot() const {
    const std::size_t slot = ComponentTypeSlot<T>();
    index_.Of(
        slot, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, components_);
    return slot;
}

// Walks the type's list by position, reading the list afresh each step: a visit may register
// components (growing the list) or unregister them (leaving holes).
template <class T, class Visit>
bool Scene::VisitUntil(Visit visit, bool includeInactive) const {
    const std::size_t slot = IndexSlot<T>();
    const std::size_t count = index_.Built(slot).size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = index_.Built(slot)[i].component;
        if (!c || (!includeInactive && !c->GetNode().ActiveInHierarchy())) continue;
        T* t;
        if constexpr (std::is_base_of_v<Component, T>)
            t = static_cast<T*>(c);
        else
            t = dynamic_cast<T*>(c);
        if (visit(*t)) return true;
    }
    return false;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    return FindObjectOfType<T>([](const T&) { return true; }, includeInactive);
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    VisitUntil<T>(
        [&out](T& t) {
            out.push_back(&t);
            return false;
        },
        includeInactive);
    return out;
}

template <class T, class Match>
T* Scene::FindObjectOfType(Match match, bool includeInactive) const {
    T* found = nullptr;
    VisitUntil<T>(
        [&](T& t) {
            if (!match(t)) return false;
            found = &t;
            return true;
        },
        includeInactive);
    return found;
}

template <class T, class Visit>
void Scene::ForEachObjectOfType(Visit visit, bool includeInactive) const {
    VisitUntil<T>(
        [&visit](T& t) {
            visit(t);
            return false;
        },
        includeInactive);
}

}  // namespace engine
