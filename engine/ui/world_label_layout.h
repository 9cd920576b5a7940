#pragma once
// The label layout as a service: after the camera has moved (late update), it projects every
// enabled WorldLabel's canvas, keeps them off each other, off the WorldLabelObstacles and off
// the screen elements marked WorldLabelScreenObstacle (label_layout.h), and leaves each label its
// offset and alpha, which the UI applies when it places the canvas. Labels and obstacles register
// themselves while enabled; a frame walks those lists and allocates nothing. Each label's canvas
// and the UiRects of its node and children, and each screen obstacle's root canvas, are found in
// the first layout after it registers (its tree is whole by then) and kept: a label's are taken
// up again when its children change, a root is looked for again when the obstacle no longer
// lies under it (moved to another tree, or the canvas gone). A UiRect added to a node already
// laid out is not seen.
//
// It runs headless too: the offsets and alphas it leaves decide where a world-space button
// (an offer's) can be pressed, and the camera follows the player there as well.

#include <vector>

#include "engine/runtime/service.h"
#include "engine/scene/object.h"
#include "engine/ui/label_layout.h"

namespace engine {

class Camera;
class Canvas;
class Node;
class UiRect;
class WorldLabel;
class WorldLabelObstacle;
class WorldLabelScreenObstacle;

class WorldLabelLayout final : public Service {
public:
    static WorldLabelLayout* Find();

    int Order() const override { return 200; }  // after the camera brain
    void LateUpdate(float dt) override;

    // Lays the labels out as `camera` sees them on a screen of this size.
    void Layout(const Camera& camera, Vec2 screen, float dt);

    // Labels on screen in the last layout.
    std::size_t LabelsOnScreen() const { return layout_.Count(); }

    void Register(WorldLabel& label);
    void Unregister(WorldLabel& label);
    void Register(WorldLabelObstacle& obstacle);
    void Unregister(WorldLabelObstacle& obstacle);
    void Register(WorldLabelScreenObstacle& obstacle);
    void Unregister(WorldLabelScreenObstacle& obstacle);

private:
    // A node's UiRect as kept, with whether it had one, so that a node without one is not asked
    // again every frame.
    struct KeptRect {
        Weak<const UiRect> rect;
        bool held = false;
        // The kept rect has been destroyed since.
        bool Stale() const { return held && !rect; }
    };
    struct Piece {
        Weak<const Node> node;  // a child of the label's node, in order
        KeptRect rect;
    };
    struct Label {
        Weak<WorldLabel> label;
        Weak<const Canvas> canvas;  // on the label's node
        KeptRect rect;              // of the label's node
        std::vector<Piece> pieces;
    };
    struct ScreenObstacle {
        Weak<WorldLabelScreenObstacle> obstacle;
        Weak<const Canvas> root;  // the root canvas above it
    };

    // The root canvas a screen obstacle lies on, kept while it still lies under it.
    static const Canvas* RootOf(ScreenObstacle& entry);
    // The label's canvas, with its node's rects taken up again when its children changed.
    static const Canvas* CanvasOf(Label& entry, const WorldLabel& label);

    std::vector<Label> labels_;
    std::vector<Weak<WorldLabelObstacle>> obstacles_;
    std::vector<ScreenObstacle> screenObstacles_;
    // The layout index of each label this frame; kCapacity for one not laid out.
    std::vector<std::size_t> indices_;
    std::vector<float> depths_;  // of each label this frame
    LabelLayout layout_;
    Weak<const Camera> camera_;
};

}  // namespace engine
