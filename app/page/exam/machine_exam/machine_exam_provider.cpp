/*
 * Defines the shared provider and the parts of it that need no loading: the replaceable random
 * source and clock, the in-place word update and the score-log hook.
 */
#include "page/exam/machine_exam/machine_exam_provider.h"

#include <utility>

#include <QDateTime>

#include "framework/app_context.h"
#include "utils/random_source.h"
#include "utils/string_utils.h"

const Provider<MachineExamProvider> machineExamProvider{
    [](ProviderContainer&) { return std::make_unique<MachineExamProvider>(); }};

MachineExamProvider::MachineExamProvider()
    : MachineExamStore(MachineExamModel{}),
      random_(&RandomSource::system()),
      nowMs_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

// The pointer is not owned, so a source set here must outlive its use; null brings back the system
// source.
void MachineExamProvider::setRandomSource(const RandomSource* random) {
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
    // Moved last, because the strings and lines above are built from the same lists.
    model.dyeWordPins = std::move(words);
    model.dyeTermPins = std::move(terms);
}

void installMachineExamStateLog(AppContext& context) {
    installMachineExamScoreLog(context, [](ScoreLog entry) {
        // The log is looked up for each entry, so entries follow `replaceScoreLogs()` into the new
        // log.
        globalProvider().read(machineExamProvider).scoreLogs->push_back(std::move(entry));
    });
}
