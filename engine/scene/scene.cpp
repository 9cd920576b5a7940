/*
 * Builds nodes, makes them live, runs the frame phases over their components and tears them down.
 * MakeLive registers components in lists ordered by registration number, and the phases walk those
 * lists by position. Starts and destructions are queued as weak references and handled by
 * RunPendingStarts and FlushDestroyed. A component unregistered in between leaves a hole in the
 * lists, which the phases skip and FlushDestroyed closes.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

// Done in the body, while the members that the hooks may reach still exist.
Scene::~Scene() {
    DestroyAllNow();
}

// Reads roots_ afresh each time, because hooks may add or remove roots.
void Scene::DestroyAllNow() {
    while (!roots_.empty()) DestroyImmediate(*roots_.back());
}

Node* Scene::BuildNode(std::string name, Node* parent) {
    // The constructor is private, so std::make_unique cannot call it.
    auto node = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* raw = node.get();
    if (parent) {
        // The parent may belong to another scene, and a node shares its parent's scene.
        raw->scene_ = parent->scene_;
        raw->parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return raw;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    Node* node = BuildNode(std::move(name), parent);
    MakeLive(*node);
    return node;
}

// Works in two passes: the whole subtree is marked live and registered before any node is
// activated, so a creation hook can look up every component in it. Nodes that are already live are
// not registered again.
void Scene::MakeLive(Node& root) {
    auto markLive = [this](auto& self, Node& n) -> void {
        if (!n.live_) {
            n.live_ = true;
            for (auto& c : n.components_) n.scene_->Register(*c);
        }
        for (auto& child : n.children_) self(self, *child);
    };
    markLive(markLive, root);
    root.RefreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

// With "Level/Door", "Level" picks the root and "Door" is searched below it. Unlike Node::Find on
// children, roots sharing a name are tried in turn until one holds the rest.
Node* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Destroy(Node& node) {
    // A node queued twice, or freed earlier along with its parent, reads back null and is skipped.
    pendingDestroyNodes_.emplace_back(&node);
}
void Scene::Destroy(Component& component) {
    pendingDestroyComponents_.emplace_back(&component);
}

namespace {
// Registration numbers are never reused, so a list ordered by them stays ordered whichever
// scene a component moves to.
std::uint64_t gNextRegistration = 1;
}  // namespace

void Scene::Register(Component& component) {
    component.registration_ = gNextRegistration++;
    // The mask is kept so that Unregister clears the same lists. A component with the update and
    // late update hooks has 2 + 4 = 6 and goes into lists 1 and 2.
    component.frameHooks_ = component.FrameHooks();
    components_.push_back({component.registration_, &component});
    for (std::size_t hook = 0; hook < hooked_.size(); ++hook)
        if (component.frameHooks_ & (1u << hook))
            hooked_[hook].push_back({component.registration_, &component});
    index_.Add(component, component.registration_);
}

void Scene::Unregister(Component& component) {
    // A component that has no entry here is left alone, so a repeated call does nothing.
    if (!ClearEntry(components_, component.registration_)) return;
    for (std::size_t hook = 0; hook < hooked_.size(); ++hook)
        if (component.frameHooks_ & (1u << hook))
            ClearEntry(hooked_[hook], component.registration_);
    index_.Remove(component, component.registration_);
    // Reset last, since the calls above find their entries by this number. Numbers start at 1, so
    // 0 means not registered.
    component.registration_ = 0;
    hasUnregistered_ = true;
}

void Scene::QueueStart(Component& component) {
    pendingStart_.emplace_back(&component);
    startsDue_ = true;
}

void Scene::TearDown(Component& component) {
    // The hook runs while the component is still registered, so look-ups can still meet it.
    component.RunDestroy();
    Unregister(component);
}

void Scene::TearDown(Node& node) {
    // Disable the whole subtree first (OnDisable, routines end), then destroy it.
    node.destroying_ = true;
    node.RefreshActive(false);
    auto destroyAll = [this](auto& self, Node& n) -> void {
        n.destroying_ = true;
        // Walked by index because a hook may add to the list. A node's own components go before
        // its children.
        for (std::size_t i = 0; i < n.components_.size(); ++i) TearDown(*n.components_[i]);
        for (std::size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    destroyAll(destroyAll, node);
}

void Scene::DestroyImmediate(Node& node) {
    // Stops a hook from starting a second teardown of the same node.
    if (node.destroying_) return;
    TearDown(node);
    // Frees the node on return, after its hooks have run and it has left its list.
    std::unique_ptr<Node> owned;
    node.DetachFromParent(owned);
}

void Scene::FlushDestroyed() {
    for (std::size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
        Component* c = pendingDestroyComponents_[i].Get();
        if (!c || c->destroyed_) continue;
        TearDown(*c);
        auto& list = c->node_->components_;
        // This frees the component, so other queue entries for it read null.
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    pendingDestroyComponents_.clear();
    // OnDestroy hooks may destroy further nodes; keep going until none are left.
    for (std::size_t i = 0; i < pendingDestroyNodes_.size(); ++i)
        if (Node* n = pendingDestroyNodes_[i].Get()) n->GetScene().DestroyImmediate(*n);
    pendingDestroyNodes_.clear();
    // Closing a hole shifts later entries, which would make a walk by position miss some, so
    // Unregister leaves that to this step.
    if (hasUnregistered_) {
        CloseHoles(components_);
        for (auto& hooked : hooked_) CloseHoles(hooked);
        index_.Compact();
        hasUnregistered_ = false;
    }
}

void Scene::RunPendingStarts() {
    // Nothing waiting can start until something is queued or enabled: the components that stay
    // disabled after their creation are not walked every frame.
    if (!startsDue_) return;
    // Cleared before the loop, so a component queued by a start hook sets it again for the next
    // call.
    startsDue_ = false;
    const std::size_t count = pendingStart_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        if (c->enabledState_) {
            // Emptied before the hook runs, as the hook may queue components and move the vector's
            // storage. If A is enabled, B is disabled and A's start queues D, then B and D are
            // left.
            pendingStart_[i] = {};
            c->RunStart();
        }
    }
    std::erase_if(pendingStart_, [](const Weak<Component>& w) { return !w; });
}

// Entries are read afresh each step, so a component unregistered by an earlier hook in the same
// phase is seen as null.
template <class Hook>
void Scene::ForEachEnabled(std::vector<ComponentIndex::Entry>& hooked, Hook hook) {
    // Components added during the phase wait for their start; index past the snapshot.
    const std::size_t count = hooked.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = hooked[i].component;
        // enabledState_ follows IsActiveAndEnabled() for a created component, without reading
        // its node.
        if (c && c->started_ && c->enabledState_) hook(*c);
    }
}

// A hook's bit number is its list's position.
static_assert(kFixedStepHook == 1 << 0 && kUpdateHook == 1 << 1 && kLateUpdateHook == 1 << 2);

void Scene::RunFixedStep() {
    ForEachEnabled(hooked_[0], [](Component& c) { c.OnFixedStep(); });
}
void Scene::RunUpdate() {
    ForEachEnabled(hooked_[1], [](Component& c) { c.OnUpdate(); });
}
void Scene::RunLateUpdate() {
    ForEachEnabled(hooked_[2], [](Component& c) { c.OnLateUpdate(); });
}

// Registering with the target gives each component a new number, so it runs after those already
// there. A component still waiting for its start is queued in the target too.
void Scene::Rehome(Node& node, Scene& target) {
    if (node.scene_ == &target) return;
    node.scene_ = &target;
    for (auto& c : node.components_) {
        if (node.live_) {
            Unregister(*c);
            target.Register(*c);
        }
        if (c->created_ && !c->started_) target.QueueStart(*c);
    }
    for (auto& child : node.children_) Rehome(*child, target);
}

// Changes only the parent and the list; the nodes' scene pointers and registrations are moved by
// Rehome.
void Scene::AdoptRoot(std::unique_ptr<Node> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

}  // namespace engine
