#pragma once
// A pile of free parts (BonusCount of one kind, laid _rows × _columns a layer, no higher than
// _maxPosY). The player stands in it while the bar fills over _fillingTime seconds, then is
// offered a rewarded video (placement: the save key); when the reward is granted the whole
// pile goes to the player (BONUS_PARTS_TAKEN) and the giver is used for good on this level:
// "BonusParts" + _indexForSave + "_" + level holds 1. A video that grants nothing leaves it.

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Canvas;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class Part;

class BonusPartsGiver final : public engine::Component {
    ENGINE_COMPONENT(BonusPartsGiver)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_partsType", &BonusPartsGiver::_partsType, PartType::Plank);
        f.Add("_columns", &BonusPartsGiver::_columns, 3);
        f.Add("_rows", &BonusPartsGiver::_rows, 3);
        f.Add("_indexForSave", &BonusPartsGiver::_indexForSave, 0);
        f.Add("_partsParent", &BonusPartsGiver::_partsParent);
        f.Add("_partsFirstPos", &BonusPartsGiver::_partsFirstPos);
        f.Add("_button", &BonusPartsGiver::_button).Optional();
        f.Add("_countText", &BonusPartsGiver::_countText).Optional();
        f.Add("_resourceImage", &BonusPartsGiver::_resourceImage).Optional();
        f.Add("_selfCanvas", &BonusPartsGiver::_selfCanvas).Optional();
        f.Add("_filledImage", &BonusPartsGiver::_filledImage);
        f.Add("_fullFilledImage", &BonusPartsGiver::_fullFilledImage).Optional();
        f.Add("_particlesObject", &BonusPartsGiver::_particlesObject).Optional();
        f.Add("_adIconObject", &BonusPartsGiver::_adIconObject).Optional();
        f.Add("_maxPosY", &BonusPartsGiver::_maxPosY, 0.75f);
    }

    static constexpr std::string_view kSaveKeyPrefix = "BonusParts";

    const std::string& SaveKey() const { return _saveKey; }
    PartType PartsType() const { return _partsType; }
    int PartsCount() const { return static_cast<int>(_parts.size()); }
    const std::vector<Part*>& Parts() const { return _parts; }
    float Fill() const { return _fill; }
    bool IsFilling() const { return _filling; }
    bool IsUsed() const { return _used; }

    void GiveAwayParts();
    void Deactivate();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void Stack(Part& part);
    void StopFilling();
    void AskForReward();

    PartType _partsType = PartType::Plank;
    int _columns = 3;
    int _rows = 3;
    int _indexForSave = 0;
    engine::Node* _partsParent = nullptr;
    engine::Node* _partsFirstPos = nullptr;
    engine::Node* _button = nullptr;
    engine::Text* _countText = nullptr;
    engine::Image* _resourceImage = nullptr;
    engine::Canvas* _selfCanvas = nullptr;
    engine::Image* _filledImage = nullptr;
    engine::Node* _fullFilledImage = nullptr;
    engine::Node* _particlesObject = nullptr;
    engine::Node* _adIconObject = nullptr;
    float _maxPosY = 0.75f;

    float _fillingTime = 1.5f;
    int _partsCount = 25;
    std::string _saveKey;
    std::vector<Part*> _parts;
    std::shared_ptr<std::vector<Part*>> _handOver;
    int _column = 0;
    int _row = 0;
    float _posY = 0;
    float _partHeight = 0.3f;
    float _fill = 0;
    bool _filling = false;
    bool _asked = false;
    bool _used = false;
    bool listening_ = false;
};

}  // namespace game
