#pragma once
// A spot in the level where something can be bought. Until it is bought it shows a pulsing,
// blinking placeholder and, while the player stands in its trigger volume, an offer panel.
// Buying hides the placeholder and the offer, plays the purchase effect (_particle), shows the
// bought object with a punch, may
// complete a construction node on the same object, and runs the kind-specific unlock.
//
// Plain buyables (and the kinds that keep the default) remember a purchase in the key-value
// store under "BUYABLE_OBJECT_" + index + level, and come back bought on that level only.
// Indices are single digits: with two digits, index 11 on level 3 and index 1 on level 13
// would share a key, so a larger index is refused with an error.
//
// Kinds override: whether they keep that key (converters and generators are remembered by
// the progress store's own records), whether the trigger shows the panel, and what buying in
// play (OnBuy) and restoring (OnActivate) unlock.

#include <string>

#include "engine/particles/particle_system.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class Node;
}  // namespace engine

namespace game {

class BuyableWorldCanvas;

class BuyableObject : public engine::Component {
    ENGINE_COMPONENT(BuyableObject)
public:
    // The fields every buyable declares ahead of its own.
    template <class F>
    static void ReflectBuyable(F& f) {
        f.Add("_name", &BuyableObject::_name);
        f.Add("_cost", &BuyableObject::_cost, 0);
        f.Add("_objectToBuy", &BuyableObject::_objectToBuy).Optional();
        f.Add("_objectToHide", &BuyableObject::_objectToHide).Optional();
        f.Add("_placeHolder", &BuyableObject::_placeHolder).Optional();
        f.Add("_particle", &BuyableObject::_particle).Optional();
        f.Add("_index", &BuyableObject::_index, 0);
        f.Add("_buyableCanvas", &BuyableObject::_buyableCanvas).Optional();
        f.Check(&BuyableObject::CheckIndex);
    }
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
    }

    static constexpr std::string_view SAVE_KEY = "BUYABLE_OBJECT_";

    int Cost() const { return _cost; }
    int Index() const { return _index; }
    bool IsBought() const { return _isBought; }
    // The offer is on show (introduced and not bought): its _objectToHide is in sight.
    bool IsOffered() const;
    const std::string& Name() const { return _name; }
    // The translated name (also for a spot never shown yet).
    const std::string& LocalizedName();
    BuyableWorldCanvas* Canvas() const { return _buyableCanvas; }
    // "BUYABLE_OBJECT_" + index + the current level.
    std::string SavePrefsKey() const;

    // isNew: bought in play (paid, free or rewarded); false: restored as bought.
    virtual void Buy(bool isNew);
    // Makes the object buyable again.
    void ResetObject();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // A saved key with an index out of range could be another level's.
    void CheckIndex(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    // Whether this kind keeps its bought state under SavePrefsKey().
    virtual bool UsesSaveKey() const { return true; }
    // Whether the kind was saved as bought; by default the flag under SavePrefsKey().
    virtual bool IsSavedAsBought() const;
    // Whether the player's walking in and out shows and hides the panel.
    virtual bool PanelFollowsTrigger() const { return true; }
    virtual void OnBuy() {}
    virtual void OnActivate() {}

    void ShowPanelObject(bool show);
    void SetShown(engine::Node* node, bool shown);
    void InitPanel(const std::string& name);

    std::string _name;
    std::string _localizedName;
    int _cost = 0;
    engine::Node* _objectToBuy = nullptr;
    engine::Node* _objectToHide = nullptr;
    engine::Node* _placeHolder = nullptr;
    engine::MeshRenderer* _placeHolderRenderer = nullptr;
    engine::ParticleSystem* _particle = nullptr;  // the purchase effect
    int _index = 0;
    BuyableWorldCanvas* _buyableCanvas = nullptr;
    bool _isBought = false;
};

}  // namespace game
