#pragma once
// The publisher's store-review service. This edition has no store to ask: a request is only
// written to the log.

namespace game {

class StoreReviewManager {
public:
    static StoreReviewManager& Instance();

    void AskReview();
    int Requests() const { return requests_; }

private:
    StoreReviewManager() = default;
    int requests_ = 0;
};

}  // namespace game
