/*
 * Walks a canvas's tree of active objects, handing each visitor a Node with the state inherited
 * from above. Each Node is built from its parent's, so alpha, interaction flags, tint and clip
 * accumulate on the way down. The drawing walk visits an object before its children; the
 * topmost-first walk visits the children first, in reverse, and ends as soon as a visitor accepts.
 */
#include "platform/ui/walk.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/mask.h"

namespace pw::ui {

namespace {

// Starts from the parent's state and folds in the object's own enabled groups and buttons. Alphas
// multiply, so 0.5 inside 0.5 gives 0.25, and a flag switched off above cannot be switched on
// again below.
Node enter(const Node& parent, GameObject& object, const Frame& frame) {
    Node n;
    n.object = &object;
    n.frame = frame;
    n.alpha = parent.alpha;
    n.interactable = parent.interactable;
    n.blocksRaycasts = parent.blocksRaycasts;
    n.clip = parent.clip;
    n.tint = parent.tint;
    n.depth = parent.depth + 1;
    for (const auto& c : object.components()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
            n.alpha *= g->alpha();
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* b = dynamic_cast<const Button*>(c.get()); b && b->enabled()) {
            n.tint *= b->tint();
        }
    }
    return n;
}

// The clip is an axis-aligned box, so a rotated mask clips to the box around its corners. It
// applies to the children, not to the masked object itself.
ClipRect childClip(const Node& n) {
    auto* mask = n.object->getComponent<Mask>();
    if (!mask || !mask->enabled()) return n.clip;
    glm::vec2 c[4];
    n.frame.corners(c);
    ClipRect r;
    r.active = true;
    r.min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    r.max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    if (n.clip.active) {
        r.min = glm::max(r.min, n.clip.min);
        r.max = glm::min(r.max, n.clip.max);
        // Masks that do not overlap would give an inverted box: 0 to 10 with 20 to 30 yields min
        // 20, max 10. Raising max to 20 makes it empty, and contains then rejects every point.
        r.max = glm::max(r.max, r.min);
    }
    return r;
}

void walkDown(const Node& n, const std::function<bool(const Node&)>& visit) {
    if (!visit(n)) return;
    ClipRect clip = childClip(n);
    for (const auto& child : n.object->children()) {
        if (!child->activeSelf()) continue;
        Node c = enter(n, *child, childFrame(n.frame, *child));
        c.clip = clip;
        walkDown(c, visit);
    }
}

// Unlike walkDown, a false from the visitor prunes nothing: the children have already been visited
// by then.
bool walkUp(const Node& n, const std::function<bool(const Node&)>& visit) {
    ClipRect clip = childClip(n);
    const auto& children = n.object->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = **it;
        if (!child.activeSelf()) continue;
        Node c = enter(n, child, childFrame(n.frame, child));
        c.clip = clip;
        if (walkUp(c, visit)) return true;
    }
    return visit(n);
}

Node rootNode(Canvas& canvas) {
    Node root;
    // enter adds one, so the canvas object itself gets depth 0.
    root.depth = -1;
    return enter(root, canvas.gameObject(), canvasFrame(canvas));
}

}  // namespace

void walk(Canvas& canvas, const std::function<bool(const Node&)>& visit) {
    if (!canvas.gameObject().activeInHierarchy()) return;
    walkDown(rootNode(canvas), visit);
}

bool walkTopmostFirst(Canvas& canvas, const std::function<bool(const Node&)>& visit) {
    if (!canvas.gameObject().activeInHierarchy()) return false;
    return walkUp(rootNode(canvas), visit);
}

}  // namespace pw::ui
