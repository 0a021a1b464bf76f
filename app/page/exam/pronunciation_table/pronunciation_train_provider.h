#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// The base course whose chapters hold the practice words of every sound, one content per sound
// in the order of its group's list.
inline const QString kPronunciationBaseCourse = QStringLiteral("PCFYB0918");

// What the trainer has selected: the group (0 initials, 1 finals, 2 tones) and the position of
// the item in that group's list.
struct PronunciationTrainModel {
    // Cleared whenever another item is chosen; nothing reads it.
    bool showMJ = false;
    int trainType = 0;
    int tabItemIndex = 0;
    QStringList currentList;
    // Set once the trainer page has built its tabs; nothing reads it.
    bool isInitialized = false;

    static const QStringList& finalList();
    static const QStringList& initialList();
    static const QStringList& toneList();

    // The group's items; an empty list for a group that does not exist.
    static QStringList listOf(int type);
};

// The state of the sound trainer and the hand-over of the selected sound's words to the reading
// state for practice and test. Every change publishes a new state.
class PronunciationTrainProvider : public StateNotifier<PronunciationTrainModel> {
public:
    PronunciationTrainProvider() : StateNotifier(PronunciationTrainModel{}) {}

    // The group's list, with the name selected (the first item when it is not there).
    void initData(int type, const QString& name);
    QStringList getList(int type) const { return PronunciationTrainModel::listOf(type); }
    // The selected item; empty when the selection lies outside its list.
    QString getPronunciation() const;
    void setInitialized();
    void updateTabItemIndex(int index);
    void updateShowMJ(bool value);

    // The short name under which an item's picture and written tip are filed.
    static QString changePronunciation(const QString& name);
    // The word under which an item's video, standard reading and spoken tips are filed.
    static QString changeVideoUrl(const QString& name);

    // Picks the item's content from the base course's chapter of the group and loads it into the
    // reading state. Throws std::out_of_range, before the reading state is touched, when that
    // chapter holds no content at `index`; a course without the chapter loads no content and the
    // reading state reports the failure.
    QCoro::Task<void> initTestData(int type, int index, bool sortByTextLength = false);
    // Opens the practice page of the content the last initTestData picked.
    void goToPractice(int index, bool sortByTextLength = false);
    // Starts the word test of the loaded content.
    QCoro::Task<void> goToTest();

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
