/*
 * Keeps the resource panel's counters in step with the part messages on the event bus. A collected
 * part goes through IncCount, which on a kind's first part has TakeNextPlace move its counter to
 * the next free point; a part handed over goes through DecCount. ResetAllCounters empties the
 * panel and frees the places again.
 */
#include "game/ui/resources_canvas.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"
#include "game/core/messages_keys.h"
#include "game/ui/resource_counter.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ResourcesCanvas)

// Listening follows the enabled state, so a panel hidden and shown again keeps counting.
void ResourcesCanvas::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ON_PART_COLLECTED, this, &ResourcesCanvas::IncCount);
    bus.AddListener(MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS, this, &ResourcesCanvas::DecCount);
    bus.AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &ResourcesCanvas::ResetAllCounters);
}

void ResourcesCanvas::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ON_PART_COLLECTED, this, &ResourcesCanvas::IncCount);
    bus.RemoveListener(MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS, this,
                       &ResourcesCanvas::DecCount);
    bus.RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this,
                       &ResourcesCanvas::ResetAllCounters);
}

ResourceCounter* ResourcesCanvas::Counter(PartType type) const {
    const auto index = static_cast<std::size_t>(type);
    // The kind's value is the index, so a kind past the end of the list gets null, as dynamite
    // does.
    if (type == PartType::Dynamit || index >= _counters.size()) return nullptr;
    return _counters[index];
}

void ResourcesCanvas::IncCount(PartType type) {
    ResourceCounter* counter = Counter(type);
    if (!counter) return;
    // Asked before counter->IncCount(), which sets the active flag. A count going 1, 0, 1 keeps
    // the flag, so the counter keeps its place.
    if (type != PartType::Plank && !counter->IsActive()) TakeNextPlace(*counter, type);
    counter->IncCount();
}

void ResourcesCanvas::DecCount(PartType type) {
    if (ResourceCounter* counter = Counter(type)) counter->DecCount();
}

void ResourcesCanvas::ResetAllCounters() {
    // The next kind picked up starts again at _points[0].
    _activeCounters = 0;
    for (std::size_t i = 0; i < _counters.size(); ++i) {
        ResourceCounter* counter = _counters[i];
        if (!counter) continue;
        counter->ResetCount();
        if (static_cast<PartType>(i) != PartType::Plank) counter->GetNode().SetActive(false);
    }
}

void ResourcesCanvas::TakeNextPlace(ResourceCounter& counter, PartType type) {
    const auto place = static_cast<std::size_t>(_activeCounters);
    if (place >= _points.size() || !_points[place]) {
        // More kinds than places is a level-data error: the counter shows where it stands.
        if (!reportedNoPlace_)
            engine::log::Error("ResourcesCanvas '{}': no free place for the {} counter ({} places)",
                               GetNode().Path(), engine::EnumName(type), _points.size());
        reportedNoPlace_ = true;
        return;
    }
    // With no counter placed yet, the first kind takes _points[0] and this becomes 1, so the
    // second takes _points[1].
    ++_activeCounters;
    engine::UiRect* rect = counter.GetNode().GetComponent<engine::UiRect>();
    if (!rect) return;
    const engine::UiRect& point = *_points[place];
    // The anchored position is measured from the anchors and pivot, so it matches the point only
    // when those are copied too.
    rect->SetAnchors(point.AnchorMin(), point.AnchorMax());
    rect->SetPivot(point.Pivot());
    rect->SetAnchoredPosition(point.AnchoredPosition());
}

}  // namespace game
