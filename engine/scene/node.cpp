/*
 * Keeps the node tree, where a parent, or the scene for a root, owns its nodes, and carries
 * changes of activity and pose down to the nodes below. Activity flows through RefreshActive,
 * which runs component hooks on the way. Pose setters write local values and mark the cached world
 * values stale; the getters rebuild them on demand, parent first. World setters convert into the
 * parent's space and end in the local setters. Until a node is live, changes to its flag and
 * components are only stored.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cstring>

#include "engine/reflect/fields.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// Before the node is live only the flag is kept, and Scene::MakeLive applies it later. A root has
// no parent to hold it back, so it counts as having an active one.
void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (live_) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActive(bool parentActive) {
    // Once destroying_ is set this stays false, so a hook cannot switch the node back on during
    // its teardown.
    const bool now = live_ && !destroying_ && parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add components or children; walk by index and re-check bounds.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            // Creation waits for the first activation; later ones only refresh the enabled state.
            if (!c->created_) c->RunCreate();
            c->RefreshEnabledState();
        } else {
            c->RefreshEnabledState();
            scene_->GetEngine().Routines().StopAll(c);
        }
        if (activeInHierarchy_ != now)
            return;  // a hook flipped us back; that call finished the job
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActive(activeInHierarchy_);
}

Node* Node::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

// Moves ownership into out and leaves parent_ as it was. The list is chosen by parent_ and scene_,
// so this must run before either changes, and the node must be in that list.
void Node::DetachFromParent(std::unique_ptr<Node>& out) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    out = std::move(*it);
    siblings.erase(it);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // Placing a node under itself or one of its descendants would close a loop, so such a call
    // does nothing.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // World values are worked out through parent_, so they are read before the node is detached.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    std::unique_ptr<Node> self;
    DetachFromParent(self);
    parent_ = parent;
    if (parent) {
        if (&parent->GetScene() != scene_) scene_->Rehome(*this, parent->GetScene());
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // On each axis a world scale of 2 under a parent scale of 4 gives a local 0.5. A parent
        // scale within 1e-6 of zero cannot be divided out, so the world scale is stored unchanged.
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // The scale was written directly, and the setters skip values that did not change, yet a new
    // parent can still alter the world pose.
    MarkDirty();
    if (live_) RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int Node::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // The target is the index after the move. With A, B, C, D, moving B from 1 to 3 first leaves
    // A, C, D, and inserting at 3 gives A, C, D, B.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

// An empty path gives this node. Empty parts and "." are skipped, and ".." above a root gives
// null. Only the first child with a matching name is followed, so a later namesake is not tried
// when the rest of the path fails.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        const Node* next = nullptr;
        for (const auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<Node*>(current);
}

void Node::MarkDirty() const {
    if (stale_ == kAll) return;
    stale_ = kAll;
    for (const auto& child : children_) child->MarkDirty();
}

// Many nodes are placed every frame where they already are; writing the same bits again keeps
// the world pose of the node and its children, so nothing is marked to be worked out again.
template <class T>
void Node::Assign(T& member, const T& value) {
    // Bits are compared, not values, so writing 0.0 over -0.0 counts as a change.
    if (std::memcmp(&member, &value, sizeof value) == 0) return;
    member = value;
    stale_ = 0;  // force propagation to children even if already dirty
    MarkDirty();
}

void Node::SetLocalPosition(Vec3 p) {
    Assign(localPosition_, p);
}

void Node::SetLocalRotation(Quat q) {
    Assign(localRotation_, Normalize(q));
}

void Node::SetLocalScale(Vec3 s) {
    Assign(localScale_, s);
}

const Mat4& Node::WorldMatrix() const {
    if (stale_ & kMatrix) {
        const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Asking the parent first also clears its bit, so a fresh child never sits under a fully
        // stale parent; MarkDirty relies on that to stop early.
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        MarkFresh(kMatrix);
    }
    return world_;
}

const Mat4& Node::WorldInverse() const {
    if (stale_ & kInverse) {
        worldInverse_ = WorldMatrix().Inverse();
        MarkFresh(kInverse);
    }
    return worldInverse_;
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->WorldInverse().MultiplyPoint(p) : p);
}

Quat Node::Rotation() const {
    if (stale_ & kRotation) {
        worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        MarkFresh(kRotation);
    }
    return worldRotation_;
}

void Node::SetRotation(Quat q) {
    // Undoes world = parent * local, which is why the inverse goes on the left.
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

Vec3 Node::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Node::LookAt(Vec3 target, Vec3 up) {
    const Vec3 dir = target - Position();
    // A target at the node's own position gives no direction, so the rotation is kept.
    if (Length(dir) > 1e-6f) SetRotation(Quat::LookRotation(dir, up));
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    return WorldInverse().MultiplyPoint(world);
}

// The node owns the component and has it in its list before any hook runs, so a hook can already
// find it there. On a live but inactive node it is registered at once and created when
// RefreshActive first turns the node on.
Component* Node::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    c->Fields().ApplyDefaults(c->FieldOwner());
    components_.push_back(std::move(component));
    if (live_) {
        scene_->Register(*c);
        if (activeInHierarchy_) {
            c->RunCreate();
            c->RefreshEnabledState();
        }
    }
    return c;
}

}  // namespace engine
