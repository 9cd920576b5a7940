#pragma once
// The UI service: it knows the canvases, lays them out, finds what a pointer lands on and
// drives the widgets from the input of each frame. The topmost element under a pointer takes
// the press (root canvases in sort order, world-space ones below screen-space ones, then the
// hierarchy order inside a canvas); if its widget, or a canvas group above it, refuses presses,
// the press stops there. A press that moves further than a few pixels becomes a drag of the
// nearest widget that follows drags (a slider, a joystick, a scroll view).
//
// Tests and input scripts press buttons by name and read labels:
//   ui.PressButton("Canvas/Shop/BuyButton");  // false, with an error logged, when impossible
//   ui.FindText("CostText")->GetText();

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/camera.h"
#include "engine/runtime/service.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;
class InputField;
class Node;
class Selectable;
class Text;
class UiWidget;

class UiSystem final : public Service {
public:
    static UiSystem& Current();
    // The current engine's UI service if it exists yet.
    static UiSystem* Find();

    int Order() const override { return -50; }
    void Update(float dt) override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // The visible root canvases in drawing order.
    std::vector<Canvas*> RootCanvases(Vec2 screen = Screen::Size()) const;
    // The same with where each lies.
    std::vector<PlacedCanvas> PlacedRootCanvases(Vec2 screen = Screen::Size()) const;
    // The UI as it stands now, in drawing order.
    UiFrame BuildFrame(Vec2 screen = Screen::Size()) const;
    // The same, built into memory the service keeps, so that a frame drawn or a press tested
    // every frame allocates nothing once it has grown. Valid until the next call.
    const UiFrame& CurrentFrame(Vec2 screen = Screen::Size()) const;

    // The widget a press at this pixel reaches; null when the press lands on no widget or the
    // widget refuses it.
    UiWidget* WidgetAt(Vec2 pixel) const;
    // Whether a press at this pixel reaches `widget` (WidgetAt(pixel) == &widget). A pixel
    // that the screen and the masks above a widget of a screen-space canvas cut away is
    // refused without laying the screen out.
    bool Reaches(Vec2 pixel, const UiWidget& widget) const;
    // Whether a pixel is on something that takes presses (game code ignores such presses).
    bool IsOverUi(Vec2 pixel) const;
    bool IsPointerOverUi() const;

    InputField* Focused() const { return focused_.Get(); }
    void SetFocus(InputField* field);

    // Presses a button or toggle as a player would: false, with an error naming the reason,
    // when it does not exist, is hidden, off screen, covered, or refuses presses.
    bool PressButton(std::string_view nameOrPath);
    // Whether PressButton would press this widget now; quietly, for a script that waits.
    bool CanPress(const Selectable& widget) const;
    Text* FindText(std::string_view nameOrPath) const;
    // The first node with this name (active ones first) or at this path that holds a T.
    template <class T>
    T* Find(std::string_view nameOrPath) const {
        Node* n = FindNode(nameOrPath,
                           [](const Node& node) { return node.GetComponent<T>() != nullptr; });
        return n ? n->GetComponent<T>() : nullptr;
    }

private:
    struct Press {
        int pointer = 0;
        Weak<UiWidget> pressed;   // the widget that went down, while it counts as pressed
        Weak<UiWidget> dragging;  // the widget following the pointer
        Vec2 pressPosition, lastPosition;
    };

    struct RootEntry {
        PlacedCanvas placed;
        bool world;
        float depth;
    };

    void PlaceRootCanvases(Vec2 screen, std::vector<PlacedCanvas>& out) const;
    // Why a press cannot reach `widget` now, null when it can; when something covers the
    // middle of its visible part, `cover` (if given) is set to that.
    const char* PressRefusal(const Selectable& widget, const UiElement** cover) const;
    Node* FindNode(std::string_view nameOrPath,
                   const std::function<bool(const Node&)>& wanted) const;
    void PointerDown(int pointer, Vec2 pixel);
    void PointerMove(int pointer, Vec2 pixel);
    void PointerUp(int pointer, Vec2 pixel);
    void Scroll(Vec2 pixel, float delta);
    Press* FindPress(int pointer);

    std::vector<Weak<Canvas>> canvases_;
    std::vector<Press> presses_;
    Weak<InputField> focused_;
    // Working memory of CurrentFrame.
    mutable std::vector<RootEntry> rootScratch_;
    mutable std::vector<PlacedCanvas> placedScratch_;
    mutable UiFrame frameScratch_;
};

}  // namespace engine
