#pragma once
// The spawner conveyor: makes parts of one kind at a steady rate, carries each along the belt
// and lays it on the pile of its collect trigger. It pauses while belt and pile together hold
// _maxCount parts and resumes as soon as one is taken. The pile's count is saved per spawner
// and stage on every change and restored when the spawner starts.

#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "game/core/enums.h"
#include "game/production/conveer.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace game {

class CollectTrigger;
class Part;

class PartSpawner final : public Conveer {
    ENGINE_COMPONENT(PartSpawner)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectConveer(f);
        f.Add("_spawningTime", &PartSpawner::_spawningTime, 1.0f);
        f.Add("_movingTime", &PartSpawner::_movingTime, 1.0f);
        f.Add("_type", &PartSpawner::_type, PartType::Plank);
        f.Add("_maxCount", &PartSpawner::_maxCount, 50);
        f.Add("_partsMaxInRow", &PartSpawner::_partsMaxInRow, 3);
        f.Add("_maxRows", &PartSpawner::_maxRows, 1);
        f.Add("_spawnPos", &PartSpawner::_spawnPos);
        f.Add("_endConveerPos", &PartSpawner::_endConveerPos);
        f.Add("_partsParent", &PartSpawner::_partsParent);
        f.Add("_collectTrigger", &PartSpawner::_collectTrigger);
        f.Add("_countText", &PartSpawner::_countText).Optional();
        f.Check(&PartSpawner::CheckPile);
    }

    // The spawner's progress-store id: the value of its part kind.
    int Id() const { return static_cast<int>(_type); }
    PartType Type() const { return _type; }
    // The collect trigger holding the spawner's pile.
    CollectTrigger* Pile() const { return _collectTrigger; }
    bool IsSpawning() const { return _isSpawning; }
    int PartsOnPile() const { return _parts; }
    int PartsOnBelt() const { return static_cast<int>(_partsInConveer.size()); }
    float SpawningTime() const { return _spawningTime; }
    float MovingTime() const { return _movingTime; }
    // The parts on the belt (the pile's are in its collect trigger's list).
    template <class F>
    void ForEachHeldPart(F&& held) const {
        for (const Travel& travel : _partsInConveer) held(*travel.part);
    }

    // Lays up to `count` parts on the pile at once, without animation, within _maxCount.
    void SpawnParts(int count);
    void StartPartsSpawning();
    void StopPartsSpawning();
    // CLEAR_COLLECTED_PARTS: the belt and the pile go back to the pool, spawning starts over.
    void Clear();

    using Conveer::Downgrade;
    using Conveer::Upgrade;
    void Upgrade() override;
    void Downgrade() override;
    void StartFireMechanic() override;
    void EndFireMechanic() override;

protected:
    // The pile is laid out from the first child of _partsParent.
    void CheckPile(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // A part on its way along the belt: the fraction of the way it has covered.
    struct Travel {
        Part* part;
        engine::Vec3 from;
        float fraction;
    };

    bool IsAtMaximum() const;
    engine::Routine SpawningCor();
    void SpawnOnePart();
    void ReturnBeltParts();
    void OutputPart(Part& part, bool moveAnimation);
    void HandlePartAdding(Part& part);
    void OnPartCollected();
    void SaveAndShowCount();
    void ShowCount();
    void ResetPile();

    float _spawningTime = 1.0f;
    float _movingTime = 1.0f;
    PartType _type = PartType::Plank;
    int _maxCount = 50;
    int _partsMaxInRow = 3;
    int _maxRows = 1;
    engine::Node* _spawnPos = nullptr;
    engine::Node* _endConveerPos = nullptr;
    engine::Node* _partsParent = nullptr;
    CollectTrigger* _collectTrigger = nullptr;
    engine::Text* _countText = nullptr;  // "{0}/{1}": parts on the pile, _maxCount

    engine::Vec3 _firstPos{};  // the pile's first slot, local to _partsParent
    std::vector<Travel> _partsInConveer;
    float _posY = 0;
    float _height = 1;
    int _partsInRow = 0;
    int _row = 0;
    int _parts = 0;
    bool _isSpawning = false;
    engine::RoutineHandle _spawningCor;
};

}  // namespace game
