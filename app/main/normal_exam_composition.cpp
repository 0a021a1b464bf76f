#include "main/normal_exam_composition.h"

#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/route/normal_exam_result_page_builder.h"
#include "new/route/proposition_speaking_result_page_builder.h"
#include "page/exam/normal_exam/article_reading/article_reading_page.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"
#include "page/exam/normal_exam/topic/topic_record_page.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/record/normal_exam_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/record_detail/reading_record_detail_desktop_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"

void registerNormalExamPages() {
    // The report of a normal-exam reading, from the records, the comments and a mock-exam part.
    NormalExamResultPageBuilder::set([](const NormalExamResultPageArgs& args) -> QWidget* {
        return new NormalExamResultPage(args);
    });
    // The proposition-speaking result the mock exam swaps in for its topic part.
    PropositionSpeakingResultPageBuilder::set(
        [](const PropositionSpeakingResultPageArgs& args) -> QWidget* {
            return new PropositionSpeakingResultPage(args.arguments);
        });
    NormalExamRecordPageBuilder::set([](const NormalExamRecordPageArgs& args) -> QWidget* {
        return new NormalExamRecordPage(args);
    });
    // The catalogue of a normal-exam course, from the practice tab and the school data page.
    NormalExamChapterDeskTopPageBuilder::set(
        [](const NormalExamChapterDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamChapterDeskTopPage(args);
        });
    // Their desktop page, from the exam home and the training result.
    registerFrequentWordWindowsPage();
    // The close of a topic test whose score post went unanswered.
    TopicRecordPageBuilder::set([](const TopicRecordPageArgs& args) -> QWidget* {
        return new TopicRecordPage(args.audioPath);
    });
    // The timed reading test of a course's characters, words or passage.
    ArticleReadingTestDesktopPageBuilder::set(
        [](const ArticleReadingTestDesktopPageArgs& args) -> QWidget* {
            return new ArticleReadingTestDesktopPage(args);
        });
    // The compact text page the video follow-reading page switches to.
    ArticleReadingPageBuilder::set([](const ArticleReadingPageArgs& args) -> QWidget* {
        return new ArticleReadingPage(args);
    });
    // The free reading over background music that the reading page opens.
    registerArticleReadingRecordDesktopPage();
    // The lesson study and topic pages the normal-exam catalogue and the task page open.
    registerArticleReadingDeskTopPage();
    registerTopicDesktopPage();
    // The video follow-reading page the text page and the course catalogue open.
    ArticleVideoReadingPageBuilder::set([](const ArticleVideoReadingPageArgs& args) -> QWidget* {
        return new ArticleVideoReadingPage(args);
    });
    // The desktop normal-exam result, the lesson's records and a saved free reading.
    NormalExamResultDeskTopPageBuilder::set(
        [](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamResultDeskTopPage(args);
        });
    NormalExamRecordDesktopPageBuilder::set(
        [](const NormalExamRecordDesktopPageArgs& args) -> QWidget* {
            return new NormalExamRecordDesktopPage(args);
        });
    ReadingRecordDetailDesktopPageBuilder::set(
        [](const ReadingRecordDetailDesktopPageArgs& args) -> QWidget* {
            return new ReadingRecordDetailDesktopPage(args);
        });
}
