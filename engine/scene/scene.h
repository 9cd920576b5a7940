#pragma once
// A scene: its root nodes, every live component, and the per-frame phases over them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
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

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first object of type T (active in the scene unless includeInactive) for which
    // `match(T&)` holds; null when none does. Builds no list, so per-frame look-ups stay off
    // the heap.
    template <class T, class Match>
    T* FindObjectOfType(Match match, bool includeInactive = false) const;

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
    void ForEachEnabled(Hook hook);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;  // live components in registration order
    std::vector<Weak<Component>> pendingStart_;
    std::vector<Weak<Node>> pendingDestroyNodes_;
    std::vector<Weak<Component>> pendingDestroyComponents_;
    bool hasUnregistered_ = false;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_)
        if (c)
            if (T* t = dynamic_cast<T*>(c);
                t && (includeInactive || c->GetNode().ActiveInHierarchy()))
                return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (c)
            if (T* t = dynamic_cast<T*>(c);
                t && (includeInactive || c->GetNode().ActiveInHierarchy()))
                out.push_back(t);
    return out;
}

template <class T, class Match>
T* Scene::FindObjectOfType(Match match, bool includeInactive) const {
    for (Component* c : components_)
        if (c)
            if (T* t = dynamic_cast<T*>(c);
                t && (includeInactive || c->GetNode().ActiveInHierarchy()) && match(*t))
                return t;
    return nullptr;
}

}  // namespace engine
