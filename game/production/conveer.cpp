/*
 * Passes speed steps and start or stop requests on to the belt's moving part; the overloads
 * without an argument use _upgradeMultiplier as the step, and without a moving part nothing
 * happens.
 */
#include "game/production/conveer.h"

#include "game/production/conveer_moving_part.h"

namespace game {

void Conveer::Upgrade() {
    Upgrade(_upgradeMultiplier);
}

void Conveer::Downgrade() {
    Downgrade(_upgradeMultiplier);
}

void Conveer::Upgrade(float multiplier) {
    if (_movingPart) _movingPart->Upgrade(multiplier);
}

void Conveer::Downgrade(float multiplier) {
    if (_movingPart) _movingPart->Downgrade(multiplier);
}

void Conveer::StartConveerMove() {
    if (_movingPart) _movingPart->StartMovingCor();
}

void Conveer::StopConveerMove() {
    if (_movingPart) _movingPart->StopMovingCor();
}

}  // namespace game
