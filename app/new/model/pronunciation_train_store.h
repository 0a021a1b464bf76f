#pragma once

#include <QCoroTask>
#include <QString>

#include "framework/state_notifier.h"
#include "new/model/pronunciation_train_model.h"

// The base course whose chapters hold the practice words of every sound, one content per sound
// in the order of its group's list.
inline const QString kPronunciationBaseCourse = QStringLiteral("PCFYB0918");

// What the practice tab's sound trainer reaches of the courses' trainer state. The store lives
// with the pronunciation table; the composition root hands it in.
class PronunciationTrainStore : public StateNotifier<PronunciationTrainModel> {
public:
    using StateNotifier::StateNotifier;

    // The group's list, with the name selected (the first item when it is not there).
    virtual void initData(int type, const QString& name) = 0;
    // The selected item; empty when the selection lies outside its list.
    virtual QString getPronunciation() const = 0;
    virtual void setInitialized() = 0;
    virtual void updateTabItemIndex(int index) = 0;
    virtual void updateShowMJ(bool value) = 0;

    // Loads the item's practice words into the reading state; throws std::out_of_range when
    // the group's chapter holds no content at `index`.
    virtual QCoro::Task<void> initTestData(int type, int index, bool sortByTextLength) = 0;
    // Opens the practice page of the content the last initTestData picked.
    virtual void goToPractice(int index, bool sortByTextLength) = 0;
    // Starts the word test of the loaded content.
    virtual QCoro::Task<void> goToTest() = 0;

    // The short name under which an item's picture and written tip are filed.
    static QString changePronunciation(const QString& name);
    // The word under which an item's video, standard reading and spoken tips are filed.
    static QString changeVideoUrl(const QString& name);
};
