/*
 * Counts review requests and logs each one, through a single instance built on first use.
 */
#include "game/monetisation/store_review_manager.h"

#include "engine/base/log.h"

namespace game {

StoreReviewManager& StoreReviewManager::Instance() {
    static StoreReviewManager instance;
    return instance;
}

void StoreReviewManager::AskReview() {
    ++requests_;
    engine::log::Debug("AskReview requested");
}

}  // namespace game
