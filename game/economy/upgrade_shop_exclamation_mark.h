#pragma once
// The bobbing mark over the upgrade shop: it appears when some watched item can be bought and
// the player is not in the shop; only the player's entry hides it.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class UpgradeItem;

class UpgradeShopExclamationMark final : public engine::Component {
    ENGINE_COMPONENT(UpgradeShopExclamationMark)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_mesh", &UpgradeShopExclamationMark::_mesh);
        f.Add("_items", &UpgradeShopExclamationMark::_items);
    }

    bool IsPlayerInShop() const { return _isPlayerInShop; }
    void SetIsPlayerInShop(bool inShop) { _isPlayerInShop = inShop; }
    bool IsUpgradeAvailable() const { return _isUpgradeAvailable; }
    bool IsShown() const;
    void Hide();
    void Check();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::MeshRenderer* _mesh = nullptr;
    std::vector<UpgradeItem*> _items;
    bool _isPlayerInShop = false;
    bool _isUpgradeAvailable = false;
};

}  // namespace game
