#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/dye_word_pin.h"
#include "framework/state_notifier.h"
#include "new/model/chapter_practice_model.h"
#include "new/model/machine_exam_model.h"
#include "new/model/machine_exam_result_record_model.h"

// The named arguments of the exam entry's `initData`.
struct MachineExamInitOptions {
    // A 0-based paper; default papers may also come as index + 100.
    std::optional<int> chapterIndex{};
    std::optional<int> version{};
    std::optional<int> praPaperType{};
    bool onlyLoadRegionList = false;
    bool directExamination = false;
    bool fromTaskPage = false;
    bool noNeedLoad = false;
    bool retryEmptyData = true;
};

// What the paper pickers and the screens outside the mock exam reach of its entry: the paper
// sources, the choice of a paper and the loaded paper.
class MachineExamStore : public StateNotifier<MachineExamModel> {
public:
    using StateNotifier::StateNotifier;

    virtual QCoro::Task<void> initData(std::optional<QString> region,
                                       MachineExamInitOptions options) = 0;
    virtual QCoro::Task<void> changeChapter(int index) = 0;
    virtual QCoro::Task<void> changeRegionChapter(QString label) = 0;
    // Loads organisation paper `index`, releasing the learner's lock.
    virtual QCoro::Task<void> changeDuXUeChapter(int index) = 0;
    // Counts again while no default paper was counted; whether default papers are there now.
    virtual QCoro::Task<bool> reloadChapterListIfEmpty() = 0;
    // Written in place by the frequent-word test preparation: other items for parts one and
    // two, each part with one line over its items and their reference text.
    virtual void replaceWordPartsInPlace(DyeWordPinList words, DyeWordPinList terms) = 0;

    // Written in place by the paper pickers right before they change paper, so that the
    // highlighted row follows at once.
    void markChosenChapter(int index) { mutableState().currentChapterIndex = index; }
    void markChosenRegionChapter(const QString& label) { mutableState().regionTestIndex = label; }
};

// What the practice paper picker reaches of chapter practice.
class ChapterPracticeStore : public StateNotifier<ChapterPracticeModel> {
public:
    using StateNotifier::StateNotifier;

    // Loads the paper, then has the exam home load the same one.
    virtual QCoro::Task<void> changeChapter(int index) = 0;
    // Written in place by the paper pickers right before they change paper.
    void markChosenChapter(int index) { mutableState().currentChapterIndex = index; }
};

// The learner's record store as the home figures and the paper pickers read it.
using MachineExamRecordStore = StateNotifier<MachineExamResultRecordModel>;

// How the running application finds the mock exam's stores; each empty until the composition
// root fills it.
struct MachineExamStores {
    std::function<MachineExamStore&()> exam;
    std::function<ChapterPracticeStore&()> chapterPractice;
    std::function<MachineExamRecordStore&()> records;
    // Selects the regional paper set of the province (pinyin), loading the list of sets once.
    std::function<QCoro::Task<void>(QString province)> selectRegionalPapers;
};

MachineExamStores& machineExamStores();
// The running application's stores. Each throws std::logic_error while it is not handed in.
MachineExamStore& machineExamStore();
ChapterPracticeStore& chapterPracticeStore();
MachineExamRecordStore& machineExamRecordStore();
