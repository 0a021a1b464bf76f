/*
 * Routes the scoring code's log entries for the mock exam. An entry goes to the collector open on
 * the calling thread, else to the log in the provider's state, and is dropped when neither can be
 * reached. A worker can open a collector, score, take the entries and send them back, after which
 * the main thread appends them in order. The notifier also holds a replaceable clock and random
 * source.
 */
#include "common/provider/machine_exam_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <QDateTime>

#include "framework/app_context.h"
#include "utils/app_thread.h"
#include "utils/random_source.h"
#include "utils/string_utils.h"

const Provider<MachineExamProvider> machineExamProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamProvider>(); }};

namespace {

// The collector open on this thread; each thread has its own, so a worker never reaches
// the main thread's state.
thread_local MachineExamScoreLogCollector* openMachineExamCollector = nullptr;

}  // namespace

MachineExamProvider::MachineExamProvider()
    : StateNotifier(MachineExamModel{}),
      random_(&RandomSource::system()),
      nowMs_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

void MachineExamProvider::setRandomSource(const RandomSource* random) {
    // Null selects the system source, so the pointer stays usable.
    random_ = random ? random : &RandomSource::system();
}

void MachineExamProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void MachineExamProvider::replaceWordPartsInPlace(DyeWordPinList words, DyeWordPinList terms) {
    MachineExamModel& model = mutableState();
    model.testWordString = StringUtils::processSubtitleByDwpList(words);
    model.testTermString = StringUtils::processSubtitleByDwpList(terms);
    model.wordLine = {LineContentEntity::wordPins(words)};
    model.termLine = {LineContentEntity::wordPins(terms)};
    // The moves come last because the texts and lines above are built from the same two lists.
    model.dyeWordPins = std::move(words);
    model.dyeTermPins = std::move(terms);
}

MachineExamScoreLogCollector::MachineExamScoreLogCollector() {
    // Checked before registering: a constructor that throws runs no destructor, so the collector
    // already open stays registered.
    if (openMachineExamCollector) {
        throw std::logic_error("a mock-exam log collector is already open on this thread");
    }
    openMachineExamCollector = this;
}

MachineExamScoreLogCollector::~MachineExamScoreLogCollector() {
    openMachineExamCollector = nullptr;
}

std::vector<ScoreLog> MachineExamScoreLogCollector::take() {
    // Leaves the collector open and empty, so later entries form a new batch.
    return std::exchange(entries_, {});
}

void addMachineExamScoreLog(ScoreLog entry) {
    if (openMachineExamCollector) {
        openMachineExamCollector->entries_.push_back(std::move(entry));
        return;
    }
    if (!AppContext::isInstalled() || !runsOnAppThread()) {
        return;
    }
    try {
        globalProvider().read(machineExamProvider).scoreLogs->push_back(std::move(entry));
    } catch (const std::exception&) {
        // The scoring goes on without the mock-exam log.
    }
}

void addMachineExamScoreLogs(std::vector<ScoreLog> entries) {
    for (ScoreLog& entry : entries) {
        addMachineExamScoreLog(std::move(entry));
    }
}
