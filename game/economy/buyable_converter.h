#pragma once
// The spot of a converting conveyor. The converter is introduced by the level rules below:
// then its offer (_objectToHide: the ghost conveyor, the placeholder and the panel) appears,
// or, when it need not be bought, the converter is granted. Buying shows the converter, which
// lays _startOutputParts parts on its output when it first starts, and announces it
// (ON_CONVERTER_BOUGHT_ID, ON_CONVERTER_BOUGHT); the progress store remembers it per stage.
//
// Introduction, by the current level: converter 0 when the first block item becomes active
// (level 0); converter 1 when the first brick item becomes active (levels 0 and 2; stage 0's
// dog house has brick items), never on level 1; on later levels at once. A new stage of the
// same level (CLOSE_CURRENT_LEVEL) offers it again by the same rules.
//
// With a _camera, the introduction is shown: the view moves to the converter for
// kCameraSeconds and the offer appears (or the converter is granted) when it arrives; SHOW_CONVEER
// with this converter's id shows it again. The camera stays under the spot (not under the
// converter, which is punched when bought), so it travels with the shared converter from stage
// to stage.
//
// While the player's offloader stands in the spot, the ghost conveyor lights up.

#include <vector>

#include "engine/base/math.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/fields.h"
#include "game/economy/buyable_object.h"

namespace game {

class ConstructItem;
class ConvertingConveer;

class BuyableConverter final : public BuyableObject {
    ENGINE_COMPONENT(BuyableConverter)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
        f.Add("_startOutputParts", &BuyableConverter::_startOutputParts, 5);
        f.Add("_transparentMesh", &BuyableConverter::_transparentMesh);
        f.Add("_transparent", &BuyableConverter::_transparent, engine::Color{1, 1, 1, 0.25f});
        f.Add("_transparentActive", &BuyableConverter::_transparentActive,
              engine::Color{1, 1, 1, 0.5f});
        f.Add("_camera", &BuyableConverter::_camera).Optional();
        f.Add("_id", &BuyableConverter::_id, 0);
        f.Add("_isNeedToBuy", &BuyableConverter::_isNeedToBuy, true);
    }

    static constexpr float kGhostTintSeconds = 0.2f;
    static constexpr float kBoosterOfferDelay = 30.0f;
    static constexpr float kCameraSeconds = 2.0f;

    int Id() const { return _id; }
    ConvertingConveer* Conveer() const { return _conveer; }

    // The converter's introduction: its offer appears, or it is granted.
    void Enable(ConstructItem* item);
    // Offers it again for the level now current (CLOSE_CURRENT_LEVEL).
    void Reenable(int level);
    // Hides the offer.
    void Disable();
    // SHOW_CONVEER: shows this converter through its camera when `id` is its own.
    void MoveCamera(int id);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool UsesSaveKey() const override { return false; }
    bool PanelFollowsTrigger() const override { return false; }
    void OnBuy() override;
    void OnActivate() override;

private:
    void Introduce(int level);
    void WaitForItem(bool bricks);
    void StopWaiting();
    void OnFirstItemActive(ConstructItem* item);
    void ShowOffer();
    // What the introduction leads to once the converter is in view.
    void Arrive();
    void Announce();
    void TintGhost(bool near);

    int _startOutputParts = 5;
    std::vector<engine::MeshRenderer*> _transparentMesh;
    engine::Color _transparent{1, 1, 1, 0.25f};
    engine::Color _transparentActive{1, 1, 1, 0.5f};
    engine::VirtualCamera* _camera = nullptr;
    int _id = 0;
    bool _isNeedToBuy = true;

    ConvertingConveer* _conveer = nullptr;
    bool _waitingForBlocks = false;
    bool _waitingForBricks = false;
    bool _ghostLit = false;
};

}  // namespace game
