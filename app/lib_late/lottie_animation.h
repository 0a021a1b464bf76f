#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A vector animation loaded by the animation module.
class LottieAnimation {
public:
    virtual ~LottieAnimation() = default;

    virtual std::size_t totalFrame() const = 0;
    virtual double frameRate() const = 0;
    // Draws `frame` into premultiplied ARGB32 pixels of the given size.
    virtual void render(std::size_t frame, std::uint32_t* pixels, std::size_t width,
                        std::size_t height, std::size_t bytesPerLine) = 0;
};

// The animation of the JSON `data`, cached by the loader under `key`; null when it does not load.
using LottieAnimationEntry = LottieAnimation* (*)(const std::string& data, const std::string& key);
