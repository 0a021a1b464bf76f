/*
 * Loads the practice words of one course and publishes them as lines, together with the address of
 * its reference reading. initData publishes the address first, has a worker split the words, then
 * appends the lines to the shared list and publishes again. It suspends twice, and after each wait
 * it compares its own number with opening_, which both initData and clear raise, so an outdated
 * run stops before touching the state.
 */
#include "page/exam/compare_course/compare_course_practice_provider.h"

#include <exception>
#include <utility>

#include "framework/service_settings.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/xml_utils.h"

namespace {

const QString kPracticeWordsArray = QStringLiteral("new_zel_compare_array_new");
const QString kPracticeWordsAsset =
    QStringLiteral("assets/res/compare/new_zel_compare_array_new.xml");
const QString kReferenceAudioFolder = QStringLiteral("zelexam/audio/compare_1/");
// Every word of the course's item.
constexpr int64_t kAllPracticeWords = 999;

QCoro::Task<QStringList> practiceAssetItems() {
    co_return co_await XmlUtils::getXmlStringArray(kPracticeWordsArray, kPracticeWordsAsset);
}

}  // namespace

const Provider<CompareCoursePracticeProvider> compareCoursePracticeProvider{
    [](ProviderContainer& container) {
        // The titles are read once, when this provider is created; later changes to the video
        // provider's list do not reach it.
        return std::make_unique<CompareCoursePracticeProvider>(
            container.notifier(compareCourseVideoProvider).state().courseTitles);
    }};

CompareCoursePracticeModel CompareCoursePracticeModel::copyWith(
    std::optional<bool> isShowPyArticle, std::optional<QString> mp3Url) const {
    CompareCoursePracticeModel next;
    next.lines = lines;
    next.mp3Url = mp3Url.value_or(this->mp3Url);
    next.isShowPyArticle = isShowPyArticle.value_or(this->isShowPyArticle);
    return next;
}

CompareCoursePracticeProvider::CompareCoursePracticeProvider(QStringList courseTitles,
                                                             ItemsSource items)
    : StateNotifier(CompareCoursePracticeModel{}),
      courseTitles_(std::move(courseTitles)),
      items_(items ? std::move(items) : ItemsSource(&practiceAssetItems)) {}

QString CompareCoursePracticeProvider::referenceAudioUrl(const QString& title) {
    QString name = title;
    // Both spellings of "lüe" become "lve": the first replace handles the single character, the
    // second u plus the combining mark before e.
    name.replace(QChar(0x00FC), u'v').replace(QStringLiteral("u\u0308e"), QStringLiteral("ve"));
    return serviceSettings().contentBase + kReferenceAudioFolder + name + QStringLiteral(".mp3");
}

// The title is taken by value so that it outlives the suspensions, even if the caller's string is
// gone.
QCoro::Task<void> CompareCoursePracticeProvider::initData(QString title) {
    // If course A gets 1 and course B then gets 2, A resumes with 1 against 2 and returns without
    // publishing.
    const uint64_t opening = ++opening_;
    QStringList items = co_await items_();
    if (opening != opening_) {
        co_return;
    }
    const int64_t position = courseTitles_.indexOf(title);
    setState(state().copyWith(std::nullopt, referenceAudioUrl(title)));
    PaperItemArgs args{position, kAllPracticeWords, std::move(items)};
    // The worker starts on the words before the scoring log is emptied.
    QCoro::Task<DyeWordPinList> splitting =
        ComputeManager::instance().compute(&AiPaperUtils::get24DyeWordPins, std::move(args));
    CoreAlgorithmUtil::calculationLog.clear();
    DyeWordPinList words;
    try {
        words = co_await std::move(splitting);
    } catch (const std::exception& error) {
        clog(QStringLiteral("compare practice words failed: ") + QString::fromUtf8(error.what()));
        // The address published above stays in the state, only without new words.
        co_return;
    }
    if (opening != opening_) {
        co_return;
    }
    // Fetched after the last wait, and only appended to: lines of an earlier opening stay until
    // clear() empties them.
    CompareCoursePracticeLines& lines = *mutableState().lines;
    for (LineContentEntity& line : AiPaperUtils::dyeWordPinConvertToLineContent(words, false)) {
        lines.push_back({std::move(line)});
    }
    // The lines were filled in place, so this otherwise unchanged copy is what tells listeners
    // about them.
    setState(state().copyWith());
}

void CompareCoursePracticeProvider::clear() {
    // Raising the number makes an initData still waiting drop its words instead of refilling the
    // emptied list.
    ++opening_;
    mutableState().lines->clear();
    mutableState().mp3Url.clear();
}
