/*
 * Holds the bought state of a spot and switches its nodes to match. A saved purchase comes back in
 * OnEnable as Buy(false), a new one arrives from the panel as Buy(true); both make the same
 * visible change and then part into OnActivate or OnBuy. OnStart prepares the panel only for a
 * spot still unsold.
 */
#include "game/economy/buyable_object.h"

#include <string>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_node.h"
#include "game/core/data_controller.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableObject)

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr float kPulse = 1.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kFadeAlpha = 0.1f;
constexpr float kPunchShare = 0.2f;
constexpr float kPunchSeconds = 0.5f;
constexpr int kMostIndex = 9;
}  // namespace

std::string BuyableObject::SavePrefsKey() const {
    return std::string(SAVE_KEY) + std::to_string(_index) + std::to_string(DataController::Level());
}

const std::string& BuyableObject::LocalizedName() {
    if (_localizedName.empty() && !_name.empty()) _localizedName = engine::Translate(_name);
    return _localizedName;
}

void BuyableObject::CheckIndex(engine::CheckReport& report) const {
    // Kinds that keep no key may use any index.
    if (UsesSaveKey() && (_index < 0 || _index > kMostIndex))
        report.Fail("_index", "must be 0.." + std::to_string(kMostIndex) +
                                  ", or its saved key could be another level's");
}

void BuyableObject::OnCreate() {
    LocalizedName();
    if (!_placeHolder) return;
    // Swings between the placeholder's own scale and 1.1 times it, so a scale of 2 pulses between
    // 2 and 2.2, half a second each way.
    engine::tween::Scale(*_placeHolder, _placeHolder->LocalScale() * kPulse, kPulseSeconds)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
    _placeHolderRenderer = _placeHolder->GetComponent<engine::MeshRenderer>();
    if (_placeHolderRenderer)
        engine::tween::Fade(*_placeHolderRenderer, 0, kFadeAlpha, kPulseSeconds)
            .SetEase(engine::tween::Ease::Linear)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

bool BuyableObject::IsSavedAsBought() const {
    return engine::Storage::Prefs().GetInt(SavePrefsKey(), 0) == 1;
}

void BuyableObject::OnEnable() {
    // A spot already bought is skipped, or each time it is shown again it would replay the
    // purchase effect and OnActivate.
    if (!UsesSaveKey() || _isBought) return;
    if (IsSavedAsBought()) Buy(false);
}

void BuyableObject::OnStart() {
    ShowPanelObject(false);
    // A spot restored before this point must keep its bought object visible, so it leaves before
    // the hiding below.
    if (_isBought) return;
    InitPanel(LocalizedName());
    SetShown(_objectToBuy, false);
}

void BuyableObject::SetShown(engine::Node* node, bool shown) {
    // Null is accepted, so optional nodes can be passed unchecked. The comparison uses the node's
    // own flag, not the hierarchy, so a node under a hidden parent is still switched correctly.
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void BuyableObject::ShowPanelObject(bool show) {
    if (_buyableCanvas) SetShown(&_buyableCanvas->GetNode(), show);
}

void BuyableObject::InitPanel(const std::string& name) {
    if (_buyableCanvas) _buyableCanvas->Init(name, _cost, this);
}

bool BuyableObject::IsOffered() const {
    // A spot without _objectToHide never counts as offered, nor does one whose offer sits under a
    // hidden parent.
    return !_isBought && _objectToHide && _objectToHide->ActiveInHierarchy();
}

void BuyableObject::OnTriggerEnter(engine::Collider& other) {
    if (!_isBought && PanelFollowsTrigger() && other.GetNode().CompareTag(kPlayerTag))
        ShowPanelObject(true);
}

void BuyableObject::OnTriggerExit(engine::Collider& other) {
    if (!_isBought && PanelFollowsTrigger() && other.GetNode().CompareTag(kPlayerTag))
        ShowPanelObject(false);
}

void BuyableObject::Buy(bool isNew) {
    if (UsesSaveKey()) engine::Storage::Prefs().SetInt(SavePrefsKey(), 1);
    if (_buyableCanvas) _buyableCanvas->DisableCanvas();
    if (_particle) _particle->Play();
    SetShown(_objectToHide, false);
    SetShown(_placeHolder, false);
    SetShown(_objectToBuy, true);
    // Set before the construction node and the hooks run, so whatever they call already sees the
    // spot as bought.
    _isBought = true;
    if (ConstructNode* node = GetNode().GetComponent<ConstructNode>()) node->TryComplete();
    // Only a purchase in play is logged and punched. The punch is a fifth of the object's scale:
    // 0.2 for a scale of 1.
    if (isNew) {
        OnBuy();
        AnalyticsManager::LogEvent(AnalyticsEnum::Object_bought,
                                   _name + " lvl" + std::to_string(DataController::Level()));
        if (_objectToBuy)
            engine::tween::PunchScale(*_objectToBuy, _objectToBuy->LocalScale() * kPunchShare,
                                      kPunchSeconds, 1, 1);
    } else {
        OnActivate();
    }
    ShowPanelObject(false);
}

void BuyableObject::ResetObject() {
    // Restoring needs exactly 1, so writing 0 is enough to forget the purchase. The nodes'
    // visibility is left as it is; only the state and the panel are renewed.
    if (UsesSaveKey()) engine::Storage::Prefs().SetInt(SavePrefsKey(), 0);
    _isBought = false;
    if (_buyableCanvas) _buyableCanvas->EnableCanvas();
    InitPanel(LocalizedName());
}

}  // namespace game
