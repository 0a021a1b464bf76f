/*
 * Fills and reads the state of a mock test: its delays, part records and per-part seconds. The
 * constructor takes the submit delays from the remote parameters, or from built-in texts while
 * those are not registered, and parses them into tables. The per-part getters then choose the fast
 * or full table and look up the part in it.
 */
#include "page/exam/machine_exam/machine_test/machine_test_model.h"

#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "generated/json/base/dart_number.h"

namespace {

const QString kMachineFastSubmitDefault = QStringLiteral("10_10_10");
const QString kMachineFullSubmitDefault = QStringLiteral("10_10_10_10");

// The two remote submit-delay texts; their built-in values before the parameters are there.
std::pair<QString, QString> machineSubmitDurationTexts() {
    ServiceLocator& locator = getIt();
    if (!locator.isRegistered<OnlineParamModel>()) {
        return {kMachineFastSubmitDefault, kMachineFullSubmitDefault};
    }
    const OnlineParamModel& params = locator.get<OnlineParamModel>();
    return {params.machineFastExamSubmitDuration, params.machineFullExamSubmitDuration};
}

// The bounds check matters because the remote text decides the table's length: after "5_5" part 2
// has a delay of 0.
int machineTableEntry(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : 0;
}

}  // namespace

std::vector<int> parseMachineSubmitDurations(const QString& text, const QString& fallback) {
    std::vector<int> seconds;
    for (const QString& piece : text.split(u'_')) {
        const std::optional<int64_t> value = dart::tryParseInt(piece);
        if (!value) {
            // One bad piece discards the whole text: "5_x_5" with the fallback "10_10_10" gives
            // 10, 10, 10. The comparison ends the recursion, as a fallback that cannot be parsed
            // itself gives an empty table.
            return text == fallback ? std::vector<int>{}
                                    : parseMachineSubmitDurations(fallback, fallback);
        }
        seconds.push_back(static_cast<int>(*value));
    }
    return seconds;
}

MachineTestModel::MachineTestModel() {
    const auto [fast, full] = machineSubmitDurationTexts();
    fastSubmitDurations = parseMachineSubmitDurations(fast, kMachineFastSubmitDefault);
    fullSubmitDurations = parseMachineSubmitDurations(full, kMachineFullSubmitDefault);
}

MachineTestModel MachineTestModel::copyWith() const {
    MachineTestModel copy = *this;
    // Constructed only to read the current delays; its own paper and part records are dropped on
    // return.
    const MachineTestModel fresh;
    // A copy of a cleared state counts as live again.
    copy.isCleared = false;
    copy.fastSubmitDurations = fresh.fastSubmitDurations;
    copy.fullSubmitDurations = fresh.fullSubmitDurations;
    return copy;
}

std::shared_ptr<TestSubject> MachineTestModel::testSubject(int partIndex) const {
    switch (partIndex) {
        case 0:
            return wordTest;
        case 1:
            return termTest;
        case 2:
            return articleTest;
        case 3:
            return topicTest;
        default:
            return nullptr;
    }
}

// The part records in the header are initialised through this, with types 0 to 3 matching the part
// indexes.
std::shared_ptr<TestSubject> MachineTestModel::newTestSubject(int64_t type,
                                                              const QString& auFormat) {
    TestSubjectSetup setup;
    setup.encode = 100;
    setup.type = type;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = auFormat;
    return std::make_shared<TestSubject>(setup);
}

int MachineTestModel::timeLimit(int partIndex) const {
    // Part 0 gets 105 seconds in a fast exam and 210 in a full one.
    return machineTableEntry(isFastExam ? fastTimeLimits : fullTimeLimits, partIndex);
}

int MachineTestModel::submitDelay(int partIndex) const {
    return machineTableEntry(isFastExam ? fastSubmitDurations : fullSubmitDurations, partIndex);
}

int MachineTestModel::prepareDuration(int partIndex) const {
    return machineTableEntry(prepareSeconds, partIndex);
}
