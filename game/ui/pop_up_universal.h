#pragma once
// The registry of pop-ups: one per scene, looked up through Instance(). Pop-ups are found by
// key (the first in `_popUps` wins when two share one).
//
// The opening queue shows queued pop-ups one at a time, first come first served: opening a
// queued pop-up while another queued one is showing makes it wait (opening it again while it
// waits does not queue it twice); when the showing one closes it leaves the queue and the next
// one opens. A waiting pop-up closed before its turn simply leaves the queue.

#include <deque>
#include <map>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace game {

class PopUp;

class PopUpUniversal final : public engine::Component {
    ENGINE_COMPONENT(PopUpUniversal)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_findPopUpsOnCreate", &PopUpUniversal::_findPopUpsOnCreate, true);
        f.Add("_popUps", &PopUpUniversal::_popUps).Optional();
    }

    // The registry of the active scene, found there on first use; none when it has none.
    static PopUpUniversal* Instance();

    PopUp* GetPopUp(PopUpEnum key) const;
    void FindPopUps();
    void ClearPopUps();
    // Queues the pop-up unless it is queued already; true when it is at the head (it may show).
    bool AddToOpeningQueue(PopUp& popUp);
    void OnQueuedPopUpClosed(PopUp& popUp);

    // The queue, head first, for tests.
    std::vector<PopUp*> OpeningQueue() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Register(PopUp& popUp);
    void DropDeadEntries();

    bool _findPopUpsOnCreate = true;
    std::vector<PopUp*> _popUps;
    std::deque<engine::Weak<PopUp>> _openingQueue;
    std::map<PopUpEnum, engine::Weak<PopUp>> _popUpsDict;
    // The pop-ups given the queue's hooks; some may be gone before the registry.
    std::vector<engine::Weak<PopUp>> _registered;
};

}  // namespace game
