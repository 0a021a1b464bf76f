/*
 * Runs the video screen of the compare courses: which course and teacher are on show, their video
 * address, subtitles, test words and score charts, and the way to the other pages. A change of
 * course first publishes the new selection, then moves the tab and starts three independent loads
 * that read it and publish their own part when done. Subtitles and test words come from XML
 * resources, scores from the local database. After a wait the loads check that the provider still
 * exists before touching it, and the test words also check that no newer load has begun.
 */
#include "page/exam/compare_course/compare_course_video_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>
#include <QPointer>
#include <QVariantMap>

#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/delay_scheduler.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/article_reading_test_desktop_page_builder.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/pages/exam/course/courses_provider_services.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/permission_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/test_engine_utils.h"
#include "utils/xml_utils.h"

const Provider<CompareCourseVideoProvider> compareCourseVideoProvider{[](ProviderContainer&) {
    return std::make_unique<CompareCourseVideoProvider>(providedCoursesServices());
}};

namespace {

constexpr auto kCompareVideoPath = "zeltest/video/duibi/";
// Courses up to this id have their videos in the "shengmu" folder, the later ones in "yunmu". It
// matches the types 0 and 1 of the course table.
constexpr int64_t kCompareLastInitialsCourse = 7;
const QString kCompareTestWordsArray = QStringLiteral("new_zel_compare_array_new");
const QString kCompareTestWordsAsset =
    QStringLiteral("assets/res/compare/new_zel_compare_array_new.xml");

// The video's file name; the ü of course 18 is written u + U+0308 here, unlike its title.
QString compareVideoFileOf(const QString& title) {
    static const std::map<QString, QString> exceptions{
        {QStringLiteral("z-zh"), QStringLiteral("zh-z")},
        {QStringLiteral("c-ch"), QStringLiteral("ch-c")},
        {QStringLiteral("s-sh"), QStringLiteral("sh-s")},
        {QStringLiteral("j-q-x"), QStringLiteral("jqx-zcs")},
        {QStringLiteral("ün-iong"), QStringLiteral("u\u0308n-iong")}};
    const auto found = exceptions.find(title);
    return (found == exceptions.end() ? title : found->second) + QStringLiteral(".mp4");
}

// Keyed by title, as currentVideoUrl looks them up. With the folder "lin", course 8 gets the
// content base followed by "zeltest/video/duibi/lin/yunmu/1920/e-o.mp4". Nothing is inserted after
// the content base, so the slash has to be part of it.
std::map<QString, QString> compareVideoUrlsOf(const CompareCourseTeacher& teacher) {
    std::map<QString, QString> urls;
    for (const CompareCourseRecord& course : compare_course::courseTable()) {
        const QString folder = course.courseId <= kCompareLastInitialsCourse
                                   ? QStringLiteral("shengmu")
                                   : QStringLiteral("yunmu");
        urls.emplace(course.title, serviceSettings().contentBase +
                                       QLatin1String(kCompareVideoPath) + teacher.videoFolder +
                                       u'/' + folder + QStringLiteral("/1920/") +
                                       compareVideoFileOf(course.title));
    }
    return urls;
}

// Text for the log. A map is written in key order, and a course in it by its title, such as
// "{courseInfo: n-l}", because toString has no text for that type.
QString comparePageResultText(const QVariant& result) {
    if (!result.isValid() || result.isNull()) {
        return QStringLiteral("null");
    }
    if (result.canConvert<QVariantMap>()) {
        QStringList entries;
        const QVariantMap map = result.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString value = it.value().canConvert<CompareCourseRecord>()
                                      ? it.value().value<CompareCourseRecord>().title
                                      : it.value().toString();
            entries << it.key() + QStringLiteral(": ") + value;
        }
        return u'{' + entries.join(QStringLiteral(", ")) + u'}';
    }
    return result.toString();
}

}  // namespace

namespace compare_course {

// Gives exactly two teachers, which the model's constructor and teacherOf rely on when they index
// the list. The settings are read again on each call.
std::vector<CompareCourseTeacher> teachers() {
    return {{environmentSetting("SONARA_COMPARE_TEACHER1_VIDEO_FOLDER", QStringLiteral("lin")),
             environmentSetting("SONARA_COMPARE_TEACHER1_SUBTITLES", QStringLiteral("lin")),
             environmentSetting("SONARA_COMPARE_TEACHER1_NAME", QStringLiteral("林老师"))},
            {environmentSetting("SONARA_COMPARE_TEACHER2_VIDEO_FOLDER", QStringLiteral("zhou")),
             environmentSetting("SONARA_COMPARE_TEACHER2_SUBTITLES", QStringLiteral("zhou")),
             environmentSetting("SONARA_COMPARE_TEACHER2_NAME", QStringLiteral("周老师"))}};
}

// Index 0 is the first teacher and any other value the second, the same rule as in
// currentVideoUrl, so no index is out of range. The result is a copy because the list it comes
// from is temporary.
CompareCourseTeacher teacherOf(int teacherIndex) {
    return teachers()[teacherIndex == 0 ? 0 : 1];
}

// Lowers an average before it is drawn as a bar. 0.5 gives 0 and 85 gives 84. 96 gives 95, which
// misses the first cut and takes the second: 90.25. 100 gives 99, then 89.1, which is below the
// second limit. Averages up to 100 therefore end at 90.25 or less.
double barScoreOf(double letterAverage) {
    double score = letterAverage - 1;
    if (score < 0) {
        score = 0;
    }
    if (score > 95) {
        score *= 0.9;
    }
    if (score > 90) {
        score *= 0.95;
    }
    return score;
}

}  // namespace compare_course

// The addresses of both teachers are worked out at construction from the settings in force then,
// so switching teacher needs no new lookup table.
CompareCourseVideoModel::CompareCourseVideoModel() {
    const std::vector<CompareCourseTeacher> both = compare_course::teachers();
    firstTeacherVideoUrls = compareVideoUrlsOf(both[0]);
    secondTeacherVideoUrls = compareVideoUrlsOf(both[1]);
}

QString CompareCourseVideoModel::currentVideoUrl() const {
    const std::map<QString, QString>& urls =
        currentTeacherIndex == 0 ? firstTeacherVideoUrls : secondTeacherVideoUrls;
    const auto found = urls.find(currentCourseInfo.title);
    // Before a course is chosen, or for a title outside the table, the address is empty.
    return found == urls.end() ? QString() : found->second;
}

CompareCourseVideoProvider::CompareCourseVideoProvider(const CoursesServices& services)
    : StateNotifier(CompareCourseVideoModel{}),
      sortedTitles_(globalProvider().read(compareCourseChapterListProvider).sortedTitles),
      services_(services) {}

// The position in the sorted titles, which differs from the course id; -1 when the title is not
// among them.
int CompareCourseVideoProvider::tabIndexOf(const QString& title) const {
    return static_cast<int>(sortedTitles_->indexOf(title));
}

// Does nothing until initTabController has supplied the mover.
void CompareCourseVideoProvider::moveTabController() {
    if (moveTabController_) {
        moveTabController_(state().currentTabIndex);
    }
}

// Sets the starting course in place without publishing and starts the test words alone; unlike
// changeCourse it requests neither subtitles nor scores.
void CompareCourseVideoProvider::initCourseInfo(const CompareCourseRecord& course) {
    CompareCourseVideoModel& current = mutableState();
    current.currentChapter = course.title;
    current.currentCourseInfo = course;
    current.currentTabIndex = tabIndexOf(course.title);
    services_.tasks.start(loadTestData());
}

void CompareCourseVideoProvider::initTabController(std::function<void(int)> mover) {
    moveTabController_ = std::move(mover);
    // The index is read when the delay ends, so a course chosen within the 200 ms is the one the
    // tab moves to.
    DelayScheduler::system().schedule(std::chrono::milliseconds(200), alive_.get(),
                                      [this] { moveTabController(); });
}

void CompareCourseVideoProvider::changeCourse(const CompareCourseRecord& course) {
    if (course.isEmpty()) {
        return;
    }
    CompareCourseVideoModel next = state();
    next.currentChapter = course.title;
    next.currentCourseInfo = course;
    next.currentTabIndex = tabIndexOf(course.title);
    // Must come before the tab move and the loads, since they take the course from the state.
    setState(std::move(next));
    moveTabController();
    services_.tasks.start(loadSubtitle());
    services_.tasks.start(loadTestData());
    services_.tasks.start(getPhonemeScores());
}

// Reloads just the subtitles. The video address follows from the index, and test words and scores
// do not depend on the teacher.
void CompareCourseVideoProvider::changeTeacher(int index) {
    clog(QStringLiteral("changeTeacher ") + QString::number(state().currentTeacherIndex) +
         QStringLiteral(" ,") + QString::number(index));
    CompareCourseVideoModel next = state();
    next.currentTeacherIndex = index;
    setState(std::move(next));
    services_.tasks.start(loadSubtitle());
}

QCoro::Task<void> CompareCourseVideoProvider::loadSubtitle() {
    // A copy, because the state can change while the subtitles are being read.
    const QString title = state().currentCourseInfo.title;
    if (title.isEmpty()) {
        co_return;
    }
    // Turns null when the object owned by alive_ is destroyed. A resumed coroutine must test it
    // before it uses any member.
    const QPointer<QObject> alive(alive_.get());
    QString failure;
    try {
        const QString subtitleSet =
            compare_course::teacherOf(state().currentTeacherIndex).subtitleSet;
        const QStringList lines = co_await XmlUtils::getCompareSubtitleItems(subtitleSet, title);
        if (!alive) {
            co_return;
        }
        // Taken after the wait, so that publishing does not bring back an older course or undo
        // what another load has set. A failed read skips this and leaves the subtitles as they
        // were.
        CompareCourseVideoModel next = state();
        *next.subtitleList = AiPaperUtils::getCompareVideoSubtitle(lines);
        setState(std::move(next));
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("loadSubtitle error: ") + failure);
}

QCoro::Task<void> CompareCourseVideoProvider::loadTestData() {
    // Each call and each clear raises the number. If two course changes start loads 1 and 2, load
    // 1 sees 2 when it resumes and stops.
    const uint64_t load = ++testDataGeneration_;
    const QPointer<QObject> alive(alive_.get());
    const QStringList items =
        co_await XmlUtils::getXmlStringArray(kCompareTestWordsArray, kCompareTestWordsAsset);
    // alive is tested first, because the generation is a member and cannot be read once the
    // provider is gone.
    if (!alive || load != testDataGeneration_) {
        co_return;
    }
    // The position of the title also selects the course's entry in the word array. It is looked up
    // after the wait, so it belongs to the course on show now.
    const qsizetype index = state().courseTitles.indexOf(state().currentCourseInfo.title);
    CompareCourseVideoModel& current = mutableState();
    // Emptied before the second wait, which makes directToTestPage refuse to open while the new
    // words are being prepared.
    current.testParagraphs->clear();
    // A title that is not found gives -1, and the array may be shorter than the course list; both
    // end with an empty test.
    if (index < 0 || index >= items.size()) {
        *current.testString = QString();
        co_return;
    }
    *current.testString = StringUtils::getKTSingleTermTestString(items[index]);
    QString failure;
    try {
        // All of the course's words: the count is larger than any course has.
        PaperItemArgs args{static_cast<int64_t>(index), 999, items};
        auto words = services_.compute.compute(&AiPaperUtils::get24DyeWordPins, std::move(args));
        DyeWordPinList marks = co_await std::move(words);
        // Checked again after the second wait, so just the newest load adds a paragraph and the
        // list holds one.
        if (!alive || load != testDataGeneration_) {
            co_return;
        }
        // The "#" signs are removed before the marks are turned into line content, so they do not
        // get into the paragraph. Marks without a word are skipped.
        for (const auto& mark : marks) {
            if (mark->word) {
                mark->word->remove(u'#');
            }
        }
        mutableState().testParagraphs->push_back(
            AiPaperUtils::dyeWordPinConvertToLineContent(marks, false));
        // The writes above were made in place; this announces them.
        setState(state());
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("loadTestData error: ") + failure);
}

QCoro::Task<void> CompareCourseVideoProvider::getPhonemeScores() {
    const CompareCourseRecord course = state().currentCourseInfo;
    const QPointer<QObject> alive(alive_.get());
    QString failure;
    try {
        // Thrown into the handler below, so a missing course ends in the log like any other
        // failure and the charts keep their data.
        if (course.isEmpty()) {
            throw std::runtime_error("no current course");
        }
        DyeWordPinList pooled;
        const DyeWordPinDao marks(services_.database);
        // The marks of all papers the query returns go into one pool, so a letter's average is
        // taken across papers and not paper by paper.
        for (const AiPaper& paper :
             AiPaperDao(services_.database).getNewestMachineCompareDyeWordPins(course.courseId)) {
            for (DyeWordPin& mark : marks.getDyeWordPinListByAiPaper(paper.id)) {
                pooled.push_back(std::make_shared<DyeWordPin>(std::move(mark)));
            }
        }
        const std::shared_ptr<const KtOnlineParamModel> engine = TestEngineUtils::engineModel();
        auto bars = std::make_shared<std::vector<CompareCourseLetterScore>>();
        // One bar per letter in title order, so "j-q-x" gives three.
        for (const QString& letter : compare_course::lettersOf(course.title)) {
            const double average =
                PhonemeUtils::getAverageScoreByLetters(letter, pooled, *engine, true);
            bars->push_back({letter, compare_course::barScoreOf(average)});
        }
        std::vector<double> recent = co_await getRecentScores(course.courseId);
        if (!alive) {
            co_return;
        }
        // Copied after the wait to keep what other loads published meanwhile. Line and bars are
        // set together, so the screen gets both charts in one update.
        CompareCourseVideoModel next = state();
        next.lineData = std::move(recent);
        next.barData = std::move(bars);
        setState(std::move(next));
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("getWordPins error: ") + failure);
}

QCoro::Task<std::vector<double>> CompareCourseVideoProvider::getRecentScores(int64_t courseId) {
    std::vector<double> scores;
    for (const AiPaper& paper : AiPaperDao(services_.database).get5NewestCompareAiPaper(courseId)) {
        // A paper without a score counts as 0 and keeps its place in the line.
        scores.push_back(paper.termScore.value_or(0));
    }
    co_return scores;
}

QCoro::Task<void> CompareCourseVideoProvider::directToTestPage(int testKind, int64_t courseId,
                                                               QString title) {
    // Both are filled by loadTestData; while it is still working, or for a course without words,
    // the request is dropped without a message.
    if (state().testString->isEmpty() || state().testParagraphs->empty()) {
        co_return;
    }
    // The test records speech, so without the recorder permission the page is not opened.
    if (!PermissionUtils::initAudioRecorderPermission()) {
        co_return;
    }
    ArticleReadingTestDesktopPageArgs args;
    // The paragraphs come from the loaded words through a helper that also takes the test kind;
    // the state's own list is just read.
    args.paragraphs = AiPaperUtils::copyParagraphsWith400Words(*state().testParagraphs, testKind);
    args.uniqueString = *state().testString;
    args.textType = testKind;
    args.title = title;
    args.secondTitle = title;
    args.isCompareCourse = true;
    args.courseId = courseId;
    args.learnType = QString();
    ones().to(ArticleReadingTestDesktopPageBuilder::pageOf(
        std::move(args), QStringLiteral("ArticleReadingTestDesktopPage")));
}

// Opens practice for the course on show at the time of the call, passing its title and id.
void CompareCourseVideoProvider::directToPracticePage() {
    const CompareCourseRecord& course = state().currentCourseInfo;
    ones().to(CompareCoursePracticeDeskTopPageBuilder::pageOf(
        {course.title, course.courseId}, QStringLiteral("CompareCoursePracticeDeskTopPage")));
}

// Opens the chapter list, waits until it closes and switches to the course it hands back, if there
// is one.
QCoro::Task<void> CompareCourseVideoProvider::directToChapterPage() {
    const QPointer<QObject> alive(alive_.get());
    auto pushed = ones().to(CompareChapterListDeskTopPageBuilder::pageOf(
                                {}, QStringLiteral("CompareChapterListDeskTopPage")),
                            QVariantMap{{QStringLiteral("isFromVideoPage"), true}});
    QVariant result;
    // If the push yields nothing to wait for, the result stays invalid and the course is left
    // unchanged.
    if (pushed) {
        QFuture<QVariant> closing = std::move(*pushed);
        result = co_await closing;
    }
    // The chapter page can stay open for long, and the provider may be gone when it closes.
    if (!alive) {
        co_return;
    }
    clog(QStringLiteral("page args: ") + comparePageResultText(result));
    // An invalid result converts to an empty map, which yields an invalid value here, so closing
    // the page without a choice fails the test below.
    const QVariant chosen = result.toMap().value(QStringLiteral("courseInfo"));
    if (chosen.canConvert<CompareCourseRecord>()) {
        changeCourse(chosen.value<CompareCourseRecord>());
    }
}

void CompareCourseVideoProvider::clear() {
    // Stops a test word load that is still waiting, which would otherwise refill the lists emptied
    // below. Course and teacher stay selected, and nothing is published.
    ++testDataGeneration_;
    CompareCourseVideoModel& current = mutableState();
    current.testParagraphs->clear();
    current.lineData.clear();
    current.barData->clear();
    *current.testString = QString();
}
