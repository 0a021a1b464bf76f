/*
 * Turns a remote range text and a score into report colours, and decides from remote switches and
 * a stored count what the report offers. Both colour functions parse the range through
 * circleBounds() on every call and share its boundaries, but they differ when it cannot be read.
 * The rating functions share one stored preference, which countFeedback() advances and
 * feedbackAllowed() is given as a plain number.
 */
#include "new/component/score_report/score_bands.h"

#include <memory>

#include <QStringList>

#include "framework/controller_registry.h"

#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"

namespace score_bands {

namespace {

constexpr int64_t kUnlimitedFeedback = -1;
// The count is read with the same default when the page opens and when a rating is added, so
// the first rating is counted as the first.
constexpr int64_t kNoFeedbackGiven = 0;

}  // namespace

OnlineParametersPropositionSpeakingResultModel registeredParams() {
    const std::shared_ptr<OnlineParams> online =
        ControllerRegistry::instance().find<OnlineParams>();
    // Both the registered object and its section may be absent; either case falls through to the
    // default-constructed model.
    if (online && online->propositionSpeakingResult.isSet()) {
        return *online->propositionSpeakingResult;
    }
    return OnlineParametersPropositionSpeakingResultModel();
}

std::optional<std::pair<int, int>> circleBounds(const QString& circleRange) {
    const QStringList parts = circleRange.split(u'-');
    // Exactly two parts are needed: "60-80" gives 60 and 80, while "60" gives one part and "-5-80"
    // three, so both are refused. Spaces around a number are trimmed. The order is not checked, so
    // "80-60" yields 80 and 60.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool lowOk = false;
    bool highOk = false;
    const int low = parts[0].trimmed().toInt(&lowOk);
    const int high = parts[1].trimmed().toInt(&highOk);
    if (!lowOk || !highOk) {
        return std::nullopt;
    }
    return std::pair{low, high};
}

QList<QColor> ringColors(const QString& circleRange, double score) {
    const auto bounds = circleBounds(circleRange);
    if (!bounds) {
        return {};
    }
    // The score is compared unrounded: for "60-80", 59.9 is below, 60 is in the middle band and 80
    // is already in the top one.
    if (score < bounds->first) {
        return {QColor(0xFF, 0xB3, 0x99), QColor(0xFF, 0x66, 0x6C)};
    }
    if (score >= bounds->second) {
        return {QColor(0x8B, 0xE6, 0xC3), QColor(0x44, 0xD0, 0xEC)};
    }
    return {QColor(0xFE, 0xDD, 0x74), QColor(0xFF, 0x99, 0x47)};
}

QColor scoreColor(const QString& circleRange, double score) {
    const auto bounds = circleBounds(circleRange);
    // Without readable bounds both tests are skipped and the middle colour is returned, where
    // ringColors() returns an empty list.
    if (bounds && score < bounds->first) {
        return QColor(0xFF, 0x52, 0x59);
    }
    if (bounds && score >= bounds->second) {
        return QColor(0x20, 0x3D, 0x40);
    }
    return QColor(0xFF, 0xA5, 0x01);
}

bool partScoresSwitchedOn(const OnlineParametersPropositionSpeakingResultModel& params) {
    // An unset switch counts as off, so the card needs its own switch and one cell switch
    // explicitly true.
    const auto on = [](std::optional<bool> value) { return value.value_or(false); };
    return on(params.specialScoreSwitch) &&
           (on(params.specialScoreConsonantSwitch) || on(params.specialScoreRhymeSwitch) ||
            on(params.specialScoreToneSwitch) || on(params.specialScoreSpeedSwitch));
}

bool feedbackAllowed(std::optional<int64_t> remoteLimit, int64_t given) {
    if (!remoteLimit) {
        return false;
    }
    // The limit itself still passes: with 3, counts 0 to 3 give true and 4 gives false. A negative
    // limit other than -1 refuses even a count of 0.
    return *remoteLimit == kUnlimitedFeedback || given <= *remoteLimit;
}

int64_t feedbackGiven(const SpUtil& preferences) {
    return preferences.getInt(PreferenceKeys::feedbackSize, kNoFeedbackGiven);
}

int64_t countFeedback(SpUtil& preferences, int64_t whenNoneStored) {
    // With nothing stored and the default of 0, this stores 1 and returns 0; the next call stores
    // 2 and returns 1.
    const int64_t given = preferences.getInt(PreferenceKeys::feedbackSize, whenNoneStored);
    preferences.putInt(PreferenceKeys::feedbackSize, given + 1);
    return given;
}

}  // namespace score_bands
