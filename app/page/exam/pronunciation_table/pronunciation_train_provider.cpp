/*
 * Keeps the trainer's state by copying it, changing the copy and publishing it, and passes the
 * selected sound's words on to practice or test. initTestData() finds the content in the base
 * course, remembers it and loads it into the reading state. goToPractice() and goToTest() build on
 * that result, so initTestData() has to run before either.
 */
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"

#include <stdexcept>

#include "framework/vodu_vodez.h"
#include "new/base/page_builders/pronunciation_practice_desk_top_page_builder.h"
#include "page/exam/pronunciation_table/pronunciation_train_steps.h"
#include "utils/clog.h"

namespace {

// The chapters of the base course, by group; any group past the finals reads the tones'.
QString trainChapterNameOf(int type) {
    if (type == 0) {
        return QStringLiteral("声母篇");
    }
    return type == 1 ? QStringLiteral("韵母篇") : QStringLiteral("声调篇");
}

}  // namespace

void PronunciationTrainProvider::initData(int type, const QString& name) {
    PronunciationTrainModel next = state();
    next.currentList = getList(type);
    next.trainType = type;
    // indexOf() gives -1 for a name outside the group's list; the clamp then selects the first
    // item.
    next.tabItemIndex = qMax(0, int(next.currentList.indexOf(name)));
    setState(std::move(next));
}

QString PronunciationTrainProvider::getPronunciation() const {
    // value() returns an empty string for a position outside the list, which matters because
    // updateTabItemIndex() stores its index unchecked.
    return getList(state().trainType).value(state().tabItemIndex);
}

void PronunciationTrainProvider::setInitialized() {
    PronunciationTrainModel next = state();
    next.isInitialized = true;
    setState(std::move(next));
}

void PronunciationTrainProvider::updateTabItemIndex(int index) {
    PronunciationTrainModel next = state();
    next.tabItemIndex = index;
    setState(std::move(next));
}

void PronunciationTrainProvider::updateShowMJ(bool value) {
    PronunciationTrainModel next = state();
    next.showMJ = value;
    setState(std::move(next));
}

QCoro::Task<void> PronunciationTrainProvider::initTestData(int type, int index,
                                                           bool sortByTextLength) {
    const PronunciationTrainSteps& steps = pronunciationTrainSteps();
    const NormalExamCourseDetailEntity& course = steps.course();
    const QString chapterName = trainChapterNameOf(type);
    std::optional<int> chapterIndex;
    if (course.chapters) {
        // Three outcomes are kept apart: no value when the course has no chapter list, -1 when no
        // chapter has the name, otherwise the position of the first match. shownChapterIndex()
        // turns the first two into 0.
        chapterIndex = -1;
        for (size_t i = 0; i < course.chapters->size(); ++i) {
            if ((*course.chapters)[i].chapterName == chapterName) {
                chapterIndex = int(i);
                break;
            }
        }
    }
    std::optional<NormalExamCourseContentEntity> content;
    if (chapterIndex && *chapterIndex >= 0) {
        const auto& contents = (*course.chapters)[size_t(*chapterIndex)].contents;
        // The sign is tested before the cast, since a negative index converted to size_t would
        // become a huge number.
        if (!contents || index < 0 || size_t(index) >= contents->size()) {
            throw std::out_of_range("chapter " + chapterName.toStdString() + " has no content " +
                                    std::to_string(index));
        }
        content = (*contents)[size_t(index)];
    }
    // Assigned only after the range check, so a throw leaves the previously picked chapter and
    // content in place.
    chapterIndex_ = chapterIndex;
    currentContent_ = content;
    const QString fileUrlPath2 = course.fileUrlPath2.value_or(QString());

    if (!content) {
        clog(QStringLiteral("[PronunciationTrain] no content in chapter ") + chapterName);
    }
    // QCoro tasks start running when called, so loading is already under way before the co_await,
    // which waits for its end and rethrows its failure.
    auto loading =
        steps.loadReading(shownChapterIndex(), index, content, fileUrlPath2, sortByTextLength);
    co_await std::move(loading);
}

// The content is whatever initTestData() stored last and is not looked up again from `index`, so
// both calls need the same index for words and section to agree.
void PronunciationTrainProvider::goToPractice(int index, bool sortByTextLength) {
    PronunciationPracticeDeskTopPageArgs arguments;
    arguments.content = currentContent_;
    arguments.fileUrlPath2 = pronunciationTrainSteps().course().fileUrlPath2.value_or(QString());
    arguments.chapterIndex = shownChapterIndex();
    arguments.sectionIndex = index;
    arguments.textType = kPronunciationWordsTextType;
    arguments.sortByTextLength = sortByTextLength;
    ones().to(PronunciationPracticeDeskTopPageBuilder::pageOf(
        arguments, QStringLiteral("PronunciationPracticeDeskTopPage")));
}

QCoro::Task<void> PronunciationTrainProvider::goToTest() {
    auto testing = pronunciationTrainSteps().startTest();
    co_await std::move(testing);
}

const Provider<PronunciationTrainProvider> pronunciationTrainProvider{
    [](ProviderContainer&) { return std::make_unique<PronunciationTrainProvider>(); }};
