#pragma once
// Opacity and interactivity of a whole subtree. Alphas multiply down the
// hierarchy; a group that is not interactable disables every button below it,
// and one that blocks no raycasts lets taps through to whatever lies behind.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class CanvasGroup : public Component {
    PW_COMPONENT(CanvasGroup)
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Kept within 0..1, so fades may overshoot freely.
    void setAlpha(float a);

private:
    float alpha_ = 1.0f;
};

}  // namespace pw
