#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"
#include "framework/global_providers.h"
#include "framework/load_generation.h"
#include "framework/state_notifier.h"
#include "new/pages/exam/course/courses_services.h"
#include "page/exam/compare_course/compare_course_table.h"

class CompareCourseChapterListProvider;

// The weak words of a test by sound, in the course's letter order: the key ("鼻音:n") and the
// marked words with a non-good syllable of that sound.
using CompareCourseWeakWords = std::vector<std::pair<QString, DyeWordPinList>>;

// The analysis of one compare-course test as the result screen shows it.
struct CompareCourseResultModel {
    bool dataLoaded = false;
    // The paper's course; empty when no course has the paper's id.
    CompareCourseRecord courseInfo;
    // The course title split at "-".
    QStringList letters;
    std::shared_ptr<TestSubject> testSubject;
    std::shared_ptr<AiPaper> aiPaper;
    // One per letter, in the same order.
    std::vector<double> letterScores;
    QString suggestion;
    // The marked words of the paper, in database order.
    DyeWordPinList dyeWordPins;
    CompareCourseWeakWords wordPinsMap;
    int currentTabIndex = 0;
    int64_t version = 0;
    // Whether the paper has a retest set with words.
    bool hasWrongWord = false;
    std::optional<WrongWord> wrongWord;
};

// Loads a compare-course paper's marks and analyses them: a score per letter of the course,
// the suggestion picked by how each letter scored against the remote score line, the weak
// words by sound, and the paper's wrong-word retest set. Lives for the process; each initData
// supersedes the steps of the one before, and clear supersedes them all.
class CompareCourseResultProvider : public StateNotifier<CompareCourseResultModel> {
public:
    static inline const QString suggestionAsset =
        QStringLiteral("assets/res/compare/compare_course_analysis_suggestion.xml");

    CompareCourseResultProvider(CompareCourseChapterListProvider& chapterList,
                                const CoursesServices& services);

    // Publishes through the weak words, then the suggestion and the retest set as they come.
    // A database failure ends it without publishing.
    void initData(std::shared_ptr<TestSubject> testSubject, std::shared_ptr<AiPaper> aiPaper);
    // The suggestion text of the current letters and scores; a score line that is no number
    // leaves the text as it was.
    QCoro::Task<void> getAnalysisSuggestion();
    void getWeakWords();
    // Reads the held set again by its id and publishes a copy holding the row when found.
    QCoro::Task<void> refreshWrongWord();
    void refreshPage();
    // Drops the paper's own fields in place without telling anyone; steps still running stop.
    void clear();

    // "ccas" and, per letter, "_<letter>_0" below the line or "_1" otherwise (a score that is
    // no number too); ü-forms written as the asset's keys spell them ("ve", "vn").
    static QString suggestionName(const QStringList& letters, const std::vector<double>& scores,
                                  double scoreLine);
    // The weak words of each letter of the course among the marks. A colour digit that is no
    // digit ends the pass: the keys before it are given.
    static CompareCourseWeakWords weakWordsOf(const CompareCourseRecord& course,
                                              const QStringList& letters,
                                              const DyeWordPinList& pins);

    // The remote retest switches of the last retest step.
    std::optional<WrongWordRetestModel> wrongWordRetestModel;

private:
    using LoadTicket = LoadGeneration::Ticket;

    QCoro::Task<void> _collWrongWordsRetest(LoadTicket load, AiPaper paper, DyeWordPinList pins);

    CompareCourseChapterListProvider& chapterList_;
    CoursesServices services_;
    LoadGeneration generation_;
};

extern const Provider<CompareCourseResultProvider> compareCourseResultProvider;
