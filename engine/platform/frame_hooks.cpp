/*
 * Keeps three process-wide lists of callbacks, for platform events, font setup and UI drawing.
 * Adding appends a hook under a new id, which is what Remove later looks for. Dispatching goes
 * over copies, so a running hook can change the lists without upsetting the loop. Font hooks also
 * carry a flag, so each runs once until MarkFontsUnset clears it.
 */
#include "engine/platform/frame_hooks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

template <class Hook>
struct Entry {
    HookId id;
    Hook hook;
    bool ran = false;  // font hooks only
};

struct Hooks {
    // One counter serves all three lists, so an id matches one entry at most and Remove can try
    // every list. It is incremented before use, so the first id is 1 and HookId::None is not
    // handed out.
    std::uint64_t lastId = 0;
    std::vector<Entry<PlatformEventHook>> events;
    std::vector<Entry<FontSetupHook>> fonts;
    std::vector<Entry<UiDrawHook>> draws;
};

// Built on the first call, so hooks may be added during static initialization.
Hooks& State() {
    static Hooks hooks;
    return hooks;
}

template <class Hook>
HookId Add(std::vector<Entry<Hook>>& list, Hook hook) {
    const HookId id{++State().lastId};
    list.push_back({id, std::move(hook)});
    return id;
}

template <class Hook>
void Erase(std::vector<Entry<Hook>>& list, HookId id) {
    std::erase_if(list, [id](const Entry<Hook>& e) { return e.id == id; });
}

// Hooks may add or remove hooks while they run: call a copy.
template <class Hook>
std::vector<Hook> Snapshot(const std::vector<Entry<Hook>>& list) {
    std::vector<Hook> out;
    out.reserve(list.size());
    for (const Entry<Hook>& e : list) out.push_back(e.hook);
    return out;
}

}  // namespace

HookId FrameHooks::AddPlatformEventHook(PlatformEventHook hook) {
    return Add(State().events, std::move(hook));
}
HookId FrameHooks::AddFontSetupHook(FontSetupHook hook) {
    return Add(State().fonts, std::move(hook));
}
HookId FrameHooks::AddUiDrawHook(UiDrawHook hook) {
    return Add(State().draws, std::move(hook));
}

void FrameHooks::Remove(HookId id) {
    Erase(State().events, id);
    Erase(State().fonts, id);
    Erase(State().draws, id);
}

void FrameHooks::DispatchPlatformEvent(const void* sdlEvent) {
    // A hook removed by an earlier one still gets this event; one added now waits for the next.
    for (const PlatformEventHook& hook : Snapshot(State().events)) hook(sdlEvent);
}

void FrameHooks::DrawUi(ImDrawList& drawList, Vec2 screenSize) {
    for (const UiDrawHook& hook : Snapshot(State().draws)) hook(drawList, screenSize);
}

bool FrameHooks::HasUiDrawHooks() {
    return !State().draws.empty();
}

bool FrameHooks::RunPendingFontSetup(ImFontAtlas& fonts) {
    std::vector<FontSetupHook> pending;
    for (Entry<FontSetupHook>& e : State().fonts)
        if (!e.ran) {
            // Set before any hook runs, so a nested call does not run it again.
            e.ran = true;
            pending.push_back(e.hook);
        }
    for (const FontSetupHook& hook : pending) hook(fonts);
    return !pending.empty();
}

void FrameHooks::MarkFontsUnset() {
    for (Entry<FontSetupHook>& e : State().fonts) e.ran = false;
}

}  // namespace engine
