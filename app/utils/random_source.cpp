#include "utils/random_source.h"

#include <algorithm>

#include <QRandomGenerator>

namespace {

class SystemRandomSource final : public RandomSource {
public:
    double nextDouble() const override { return QRandomGenerator::global()->generateDouble(); }
};

}  // namespace

int RandomSource::nextInt(int bound) const {
    // A fake source may give 1.0 itself; the draw stays inside the range.
    return std::clamp(static_cast<int>(nextDouble() * bound), 0, bound - 1);
}

const RandomSource& RandomSource::system() {
    static const SystemRandomSource source;
    return source;
}
