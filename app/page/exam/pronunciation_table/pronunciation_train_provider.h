#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "new/model/pronunciation_train_store.h"

// The state of the sound trainer and the hand-over of the selected sound's words to the reading
// state for practice and test. Every change publishes a new state.
class PronunciationTrainProvider : public PronunciationTrainStore {
public:
    PronunciationTrainProvider() : PronunciationTrainStore(PronunciationTrainModel{}) {}

    void initData(int type, const QString& name) override;
    QStringList getList(int type) const { return PronunciationTrainModel::listOf(type); }
    QString getPronunciation() const override;
    void setInitialized() override;
    void updateTabItemIndex(int index) override;
    void updateShowMJ(bool value) override;

    // Picks the item's content from the base course's chapter of the group and loads it into the
    // reading state. Throws std::out_of_range, before the reading state is touched, when that
    // chapter holds no content at `index`; a course without the chapter loads no content and the
    // reading state reports the failure.
    QCoro::Task<void> initTestData(int type, int index, bool sortByTextLength = false) override;
    void goToPractice(int index, bool sortByTextLength = false) override;
    QCoro::Task<void> goToTest() override;

    const std::optional<NormalExamCourseContentEntity>& currentContent() const {
        return currentContent_;
    }
    std::optional<int> chapterIndex() const { return chapterIndex_; }

private:
    // The picked chapter's position for the reading state: 0 when none was found.
    int shownChapterIndex() const { return qMax(0, chapterIndex_.value_or(0)); }

    std::optional<NormalExamCourseContentEntity> currentContent_;
    std::optional<int> chapterIndex_ = 0;
};

extern const Provider<PronunciationTrainProvider> pronunciationTrainProvider;
