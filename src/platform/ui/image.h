#pragma once
// A sprite (or a plain colour) filling the object's rectangle. A filled image
// shows only the share fillAmount of it, cut horizontally, vertically or as a
// clockwise sweep around the centre.
#include <functional>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/named_enum.h"

namespace pw {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: left / bottom for 0, right / top for 1; for radial
// sweeps 0 bottom, 1 right, 2 top (the default), 3 left.
enum class FillOrigin { Start = 0, End = 1, Two = 2, Three = 3 };

template <>
struct NamedEnum<ImageType> {
    static constexpr std::pair<const char*, ImageType> names[] = {
        {"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}};
};
template <>
struct Codec<ImageType> : NamedEnumCodec<ImageType> {};
template <>
struct NamedEnum<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> names[] = {{"horizontal", FillMethod::Horizontal},
                                                                   {"vertical", FillMethod::Vertical},
                                                                   {"radial360", FillMethod::Radial360}};
};
template <>
struct Codec<FillMethod> : NamedEnumCodec<FillMethod> {};

class Image : public Graphic {
    PW_COMPONENT(Image)
public:
    // A sprite name such as "State/white" or "Props/prop_10"; empty draws the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1 (a bar asked for more than full shows full).
    void setFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixels, as the sprite source reports them.
    void setNativeSize();

    // The renderer tells the interface how large each sprite is.
    using SpriteSizeSource = std::function<bool(const std::string& sprite, glm::vec2& size)>;
    static void setSpriteSizeSource(SpriteSizeSource source);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace pw
