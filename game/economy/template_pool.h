#pragma once
// A pool of inactive copies of one template, a prefab whose root holds a T: copies are made
// under `parent` (the pool's own node if none), taken oldest first, made anew when none is idle,
// and come back with their template's scale. How many are made up front (`amount`) and when is
// the owner's, as is what a copy does while it is out.

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/reflect/scene_loader.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/economy/ring_queue.h"

namespace game {

template <class T>
class TemplatePool : public engine::Component {
public:
    // The owners' field table too: they add no fields of their own.
    template <class F>
    static void Reflect(F& f) {
        f.Add("amount", &TemplatePool::amount, 0);
        f.Add("template", &TemplatePool::_template);
        f.Add("parent", &TemplatePool::parent).Optional();
        f.Check(&TemplatePool::CheckTemplate);
    }

    std::size_t IdleCount() const { return pool.Size(); }

protected:
    // The pool has a template, and the template's root holds a T.
    void CheckTemplate(engine::CheckReport& report) const {
        if (!_template)
            report.Fail("template",
                        "the pool needs a template with a " + std::string(T::kTypeName));
        else if (!engine::PrefabRootDeclares<T>(*_template))
            report.Fail("template", "the template '" + _template->path + "' has no " +
                                        std::string(T::kTypeName));
    }

    // Makes the `amount` copies kept idle from the start, with room for `spare` more.
    void Fill(std::size_t spare) {
        if (!_template) return;  // refused at load; a pool built in code may lack one
        pool.Reserve(static_cast<std::size_t>(std::max(amount, 0)) + spare);
        for (int i = 0; i < amount; ++i)
            if (T* item = MakeOne()) pool.Push(item);
    }

    // The oldest idle copy (inactive), or a new one; null without a usable template.
    T* Take() {
        while (!pool.Empty())
            if (T* item = pool.Pop().Get()) return item;
        return MakeOne();
    }

    // Queues a copy the owner has put away (inactive, at TemplateScale()).
    void Queue(T& item) { pool.Push(&item); }
    // The scale of the template's root, once a copy was made.
    engine::Vec3 TemplateScale() const { return _templateScale; }

    engine::Node& Parent() { return parent ? *parent : GetNode(); }

private:
    T* MakeOne() {
        if (!_template) return nullptr;
        engine::Node* node = engine::Instantiate(*_template, &Parent());
        if (!node) return nullptr;
        node->SetActive(false);
        T* item = node->GetComponent<T>();
        if (!item) {
            engine::log::Error("{} '{}': the template '{}' has no {}", TypeName(), GetNode().Path(),
                               _template->path, T::kTypeName);
            GetScene().Destroy(*node);
            _template = nullptr;
            return nullptr;
        }
        if (!_scaleKnown) {
            _templateScale = node->LocalScale();
            _scaleKnown = true;
        }
        return item;
    }

    int amount = 0;
    engine::PrefabRef _template;
    engine::Node* parent = nullptr;
    RingQueue<engine::Weak<T>> pool;
    engine::Vec3 _templateScale = engine::Vec3::One();
    bool _scaleKnown = false;
};

}  // namespace game
