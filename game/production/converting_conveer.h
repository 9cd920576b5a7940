#pragma once
// A converting conveyor: carriers drop parts of one kind into its input stack; every _interval
// it takes the top input part into the machine and, a conversion time later, a part of another
// kind comes out onto the output pile (a collect trigger), from which carriers take it. It
// stops when the input is empty, when the pile plus the parts in conversion reach _maxOutput,
// or on fire, and resumes when parts arrive or are taken. A level has converters 0 and 1; their
// input and output counts are saved on every change and restored at start.
//
// Speed is derived from state every time it changes, never accumulated: the conversion time
// and the interval are their level-data values divided by
//   (1 + _upgradeMultiplier) ^ generator steps  ×  2 while the converting-speed boost runs
//   × every bots' speed-up coefficient in force.
// So any order of generator steps, boosts, clears, purchases and hidden periods ends at exactly
// the speed the state calls for. The boost listeners stay from creation to destruction, so a
// converter hidden while a boost ends still hears it.
//
// Parts move through the machine on the frame update, not as tweens: the two long straight
// moves keep their fraction of the way when the speed changes and finish at the new speed.

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/production/conveer.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace game {

class BuyableGenerator;
class CollectTrigger;
class ConstructItemUI;
class Part;

class ConvertingConveer final : public Conveer {
    ENGINE_COMPONENT(ConvertingConveer)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectConveer(f);
        f.Add("Id", &ConvertingConveer::_id, 0);
        f.Add("_convertFrom", &ConvertingConveer::_convertFrom, PartType::Plank);
        f.Add("_convertTo", &ConvertingConveer::_convertTo, PartType::Block);
        f.Add("_convertingTime", &ConvertingConveer::_convertingTime, 10.0f);
        f.Add("_interval", &ConvertingConveer::_interval, 3.0f);
        f.Add("_maxInput", &ConvertingConveer::_maxInput, 10);
        f.Add("_maxOutput", &ConvertingConveer::_maxOutput, 10);
        f.Add("_inputPartsMaxInRow", &ConvertingConveer::_inputPartsMaxInRow, 5);
        f.Add("_outputPartsMaxInRow", &ConvertingConveer::_outputPartsMaxInRow, 1);
        f.Add("_outputRows", &ConvertingConveer::_outputRows, 1);
        f.Add("_inputPartsParent", &ConvertingConveer::_inputPartsParent);
        f.Add("_outputPartsParent", &ConvertingConveer::_outputPartsParent);
        f.Add("_startPos", &ConvertingConveer::_startPos);
        f.Add("_moveToPos", &ConvertingConveer::_moveToPos);
        f.Add("_spawnPos", &ConvertingConveer::_spawnPos);
        f.Add("_endPos", &ConvertingConveer::_endPos);
        f.Add("_collectTrigger", &ConvertingConveer::_collectTrigger);
        f.Add("_itemUI", &ConvertingConveer::_itemUI).Optional();
        f.Add("_generators", &ConvertingConveer::_generators);
        f.Add("_mesh", &ConvertingConveer::_mesh).Optional();
        f.Add("_knivesParticle", &ConvertingConveer::_knivesParticle).Optional();
        f.Add("_boostParticle", &ConvertingConveer::_boostParticle).Optional();
        f.Check(&ConvertingConveer::CheckPiles);
    }

    // How much the converting-speed boost speeds a converter up.
    static constexpr float kBoostFactor = 2.0f;
    // The converting-speed boost is on; shared by all converters, so one that starts during
    // the boost starts boosted.
    static bool IsBoosted();

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    PartType InputPartType() const { return _convertFrom; }
    PartType OutputPartType() const { return _convertTo; }
    // The present time base of one conversion and pause between two, after every speed-up.
    float ConvertingTime() const { return _convertingTime / SpeedFactor(); }
    float Interval() const { return _interval / SpeedFactor(); }
    float SpeedFactor() const;
    int GeneratorSteps() const { return _generatorSteps; }
    bool IsBoostedHere() const { return _isBoosted; }

    int MaxInput() const { return _maxInput; }
    int MaxOutput() const { return _maxOutput; }
    int InputCount() const { return static_cast<int>(_inputObjects.size()); }
    int OutputCount() const;
    // Output parts made but not yet settled on the pile.
    int ConvertingObjects() const;
    // Parts inside the machine (each a part going in or the part it became), not yet landing.
    int PartsInMachine() const { return static_cast<int>(_conversions.size()); }
    // Every part the converter holds: waiting at its input, in the machine (going in or
    // coming out) and landing on its pile (also in the pile's own list).
    template <class F>
    void ForEachHeldPart(F&& held) const {
        for (const Part* part : _inputObjects) held(*part);
        for (const Conversion& c : _conversions) {
            if (c.input) held(*c.input);
            if (c.output) held(*c.output);
        }
    }
    bool IsConverting() const { return _isConverting; }
    bool CanInput() const { return InputCount() < _maxInput; }
    CollectTrigger* OutputTrigger() const { return _collectTrigger; }
    const std::vector<BuyableGenerator*>& Generators() const { return _generators; }

    // Called when the converter starts working, once: the buyable converter sets it to lay the
    // starting output of a converter bought in play.
    void SetOnStartAction(std::function<void()> action) { _onStartAction = std::move(action); }
    // Runs the start action now if it is still pending: the first-level tutorial lays converter
    // 0's starting parts when the player first feeds it, before its step is saved.
    void GiveStartingParts();

    // Puts a part into the input stack; null takes a new one from the pool.
    void InputPart(Part* part, bool moveAnimation);
    // Puts a part on the output pile; null takes a new one from the pool.
    void OutputPart(Part* part, bool moveAnimation);
    void AddInputParts(int count);
    void AddOutputParts(int count);

    using Conveer::Downgrade;
    using Conveer::Upgrade;
    // One generator step up or down.
    void Upgrade() override;
    void Downgrade() override;
    void StartFireMechanic() override;
    void EndFireMechanic() override;
    void Boost(bool state);
    // Bus handlers.
    void OnBoosterStateChanged(BoostType type, bool state);
    void SpeedUpConveer(float upgradeCoef);
    void SpeedDownConveer(float upgradeCoef);
    // CLEAR_COLLECTED_PARTS: back to an empty converter at base speed.
    void Clear();

protected:
    // The input stack and the output pile are laid out from the first child of each parent.
    void CheckPiles(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // One part on its way through the machine: the input part goes in to _startPos (a short
    // eased move of fixed duration) and on to _moveToPos; then the output part comes from
    // _spawnPos to _endPos and lands on the pile.
    struct Conversion {
        enum class Phase { Entering, Inside, Emerging };
        Part* input = nullptr;
        Part* output = nullptr;
        Phase phase = Phase::Entering;
        float elapsed = 0;        // seconds since the conversion started
        float enterDuration = 0;  // fixed when it starts
        float knivesAt = 0;       // fixed when it starts
        bool knivesPlayed = false;
        engine::Vec3 enterFrom{};
        float fraction = 0;  // of the current straight move
    };
    // An output part already on the pile, still flying into its slot.
    struct Landing {
        Part* part = nullptr;
        engine::tween::TweenRef path;
        engine::tween::TweenRef rotate;
    };

    bool HasRoomForOutput() const;
    bool CanConvert() const;
    void StartConvertingIfNot();
    void StopConverting();
    engine::Routine ConvertingCor();
    void ConvertOnePart();
    void StartConversion();
    bool Advance(Conversion& conversion, float dt);
    void Land(Part& part);
    void OnLanded(Part& part);
    void OnPartCollected();
    void RunOnStartAction();

    void ApplySpeed();
    void UpdateSpeedUpEffects();
    void ListenToSpeed(bool listen);

    void ShowInputCount();
    void SaveInputCount();
    void SaveOutputCount();
    void ReturnToPool(Part& part);
    void ResetSlots();
    void RestoreGenerators();
    void ResetGenerators();

    int _id = 0;
    PartType _convertFrom = PartType::Plank;
    PartType _convertTo = PartType::Block;
    float _convertingTime = 10;
    float _interval = 3;
    int _maxInput = 10;
    int _maxOutput = 10;
    int _inputPartsMaxInRow = 5;
    int _outputPartsMaxInRow = 1;
    int _outputRows = 1;
    engine::Node* _inputPartsParent = nullptr;
    engine::Node* _outputPartsParent = nullptr;
    engine::Node* _startPos = nullptr;
    engine::Node* _moveToPos = nullptr;
    engine::Node* _spawnPos = nullptr;
    engine::Node* _endPos = nullptr;
    CollectTrigger* _collectTrigger = nullptr;
    ConstructItemUI* _itemUI = nullptr;
    std::vector<BuyableGenerator*> _generators;  // the four slots, in order
    engine::Node* _mesh = nullptr;
    engine::ParticleSystem* _knivesParticle = nullptr;  // played as each part is cut
    engine::ParticleSystem* _boostParticle = nullptr;   // playing while the boost runs

    engine::Node* _inputFirstPos = nullptr;
    engine::Node* _outputFirstPos = nullptr;
    std::vector<Part*> _inputObjects;      // the top is the back
    std::vector<Conversion> _conversions;  // oldest first
    std::vector<Landing> _landing;
    float _inputPosY = 0;
    int _inputPartsInRow = 0;
    float _outputPosY = 0;
    int _outputPartsInRow = 0;
    int _outputRow = 0;
    float _inputPartHeight = 1;
    float _outputPartHeight = 1;

    bool _clearing = false;
    bool _isConverting = false;
    engine::RoutineHandle _convertingCor;
    bool _wasStart = false;
    std::function<void()> _onStartAction;

    int _generatorSteps = 0;
    bool _isBoosted = false;
    std::vector<float> _speedUps;  // bots' speed-up coefficients in force
    bool _isShaking = false;
    float _baseBeltCycle = 0;  // the belt's cycle at base speed; 0 without a belt
};

}  // namespace game
