#pragma once
// A scene node: name, tag, layer, active flag, transform, ordered children and components.
// A node is active in the scene when it and all its ancestors are active.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace engine {

class Component;
class Scene;

class Node final : public Object {
public:
    ~Node() override;

    // Identity
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene& GetScene() const { return *scene_; }
    // The path from the scene root, e.g. "Level/Stage0/Player".
    std::string Path() const;

    // Activation
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Hierarchy
    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Re-parents this node. With worldPositionStays the world pose is kept, otherwise the local
    // pose is kept. A null parent makes it a scene root.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Room for this many children, so that a node filled and emptied in play (a pile, a stack)
    // takes them without allocating.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    bool IsChildOf(const Node& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a "/"-separated path of names.
    Node* Find(std::string_view path) const;

    // Transform
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const { return WorldMatrix().Translation(); }
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // World scale, ignoring any shear from rotated non-uniform parents.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

    const Mat4& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    // Components
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    Node(Scene& scene, std::string name);

    // The world pose is kept between changes: the matrix, its inverse and the rotation are each
    // worked out when first asked for after a change to this node or one above it.
    enum Stale : unsigned char { kMatrix = 1, kInverse = 2, kRotation = 4, kAll = 7 };
    void MarkDirty() const;
    void MarkFresh(Stale part) const { stale_ = static_cast<unsigned char>(stale_ & ~part); }
    const Mat4& WorldInverse() const;
    template <class T>
    void Assign(T& member, const T& value);
    void RefreshActive(bool parentActive);
    void DetachFromParent(std::unique_ptr<Node>& out);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the scene makes the node live
    bool live_ = false;               // hooks run only once the node is live in its scene
    bool destroying_ = false;
    bool persistent_ = false;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    mutable Mat4 world_;
    mutable Mat4 worldInverse_;
    mutable Quat worldRotation_;
    // Stale bits; a node with all of them set has them all set in every descendant.
    mutable unsigned char stale_ = kAll;
};

}  // namespace engine

#include "engine/scene/node_inl.h"
