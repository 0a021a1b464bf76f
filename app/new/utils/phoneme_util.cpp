#include "new/utils/phoneme_util.h"

#include <array>

namespace PhonemeUtil {
namespace {

struct SpeedWindow {
    double low;
    double high;
};

constexpr std::array<SpeedWindow, 4> kPartSpeedWindows{
    {{46, 51}, {65, 75}, {175, 184}, {200, 220}}};
constexpr double kFullSpeedScore = 100;

double partSpeedScore(int speed, const SpeedWindow& window) {
    if (speed > window.high) {
        return window.high / speed * kFullSpeedScore;
    }
    if (speed < window.low) {
        return speed / window.low * kFullSpeedScore;
    }
    return kFullSpeedScore;
}

}  // namespace

double totalScore(const QList<int>& speeds) {
    if (speeds.size() != 3 && speeds.size() != 4) {
        return 0;
    }
    double total = 0;
    for (qsizetype part = 0; part < speeds.size(); ++part) {
        total += partSpeedScore(speeds[part], kPartSpeedWindows[part]);
    }
    return total / double(speeds.size());
}

}  // namespace PhonemeUtil
