#include "utils/random_source.h"

#include <QRandomGenerator>

namespace {

class SystemRandomSource final : public RandomSource {
public:
    double nextDouble() const override { return QRandomGenerator::global()->generateDouble(); }
};

}  // namespace

const RandomSource& RandomSource::system() {
    static const SystemRandomSource source;
    return source;
}
