/*
 * Puts an rlottie animation behind the LottieAnimation interface, so callers need no rlottie
 * types.
 */
#include <memory>

#include <rlottie.h>

#include "lib_late/lottie_animation.h"

namespace {

class RlottieAnimation : public LottieAnimation {
public:
    // The pointer must not be null, as the methods use it unchecked; the entry function ensures
    // this.
    explicit RlottieAnimation(std::unique_ptr<rlottie::Animation> animation)
        : animation_(std::move(animation)) {}

    std::size_t totalFrame() const override { return animation_->totalFrame(); }
    double frameRate() const override { return animation_->frameRate(); }
    void render(std::size_t frame, std::uint32_t* pixels, std::size_t width, std::size_t height,
                std::size_t bytesPerLine) override {
        // The surface only wraps the caller's buffer, which must hold height rows of bytesPerLine
        // bytes. renderSync returns once the frame is drawn into it.
        rlottie::Surface target(pixels, width, height, bytesPerLine);
        animation_->renderSync(frame, target);
    }

private:
    std::unique_ptr<rlottie::Animation> animation_;
};

}  // namespace

// The module's one entry, resolved through LateEntry::lottieAnimation.
extern "C" __attribute__((visibility("default"))) LottieAnimation* load_lottie_animation(
    const std::string& data, const std::string& key) {
    std::unique_ptr<rlottie::Animation> animation =
        rlottie::Animation::loadFromData(data, key, "", false);
    return animation ? new RlottieAnimation(std::move(animation)) : nullptr;
}
