/*
 * Draws the exam room's seat and makes up its ticket number, both through one drawing helper. The
 * clock and random source are parameters, so fixed ones give a repeatable result; the overloads
 * without them use the system's.
 */
#include "new/model/real_mode_exam_model.h"

#include <algorithm>
#include <chrono>

#include <QDateTime>

#include "utils/clock.h"
#include "utils/random_source.h"

namespace {

// A whole number from 1 to `count`, uniform over the chance's [0, 1).
int realModeDraw(const RandomSource& random, int count) {
    // The cast drops the fraction: with a count of 50, 0.5 gives 25 and so seat 26. The clamp
    // holds the result at `count` should the product reach it; `count` must be at least 1.
    return 1 + std::clamp(static_cast<int>(random.nextDouble() * count), 0, count - 1);
}

}  // namespace

QString toString(RealModeExamStatus status) {
    switch (status) {
        case RealModeExamStatus::landing:
            return QStringLiteral("RealModeExamStatus.landing");
        case RealModeExamStatus::intro:
            return QStringLiteral("RealModeExamStatus.intro");
        case RealModeExamStatus::test:
            return QStringLiteral("RealModeExamStatus.test");
    }
    return QString();
}

RealModeExamModel::RealModeExamModel() : RealModeExamModel(RandomSource::system()) {}

RealModeExamModel::RealModeExamModel(const RandomSource& random)
    : seatNumber(drawSeatNumber(random)) {}

int RealModeExamModel::drawSeatNumber(const RandomSource& random) {
    return realModeDraw(random, kSeatCount);
}

QString RealModeExamModel::generateCustomString(const Clock& clock, const RandomSource& random) {
    const qint64 epochMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch())
            .count();
    // The date is taken in local time, so the month turns at local midnight.
    const QDate today = QDateTime::fromMSecsSinceEpoch(epochMs).date();
    const auto digits = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    // In month 5 with a draw of 7, the year is followed by "05", "00" and "07".
    return QStringLiteral("34001") + digits(today.year(), 4) + digits(today.month(), 2) +
           QStringLiteral("00") + digits(realModeDraw(random, 99), 2);
}

QString RealModeExamModel::generateCustomString() {
    return generateCustomString(Clock::system(), RandomSource::system());
}
