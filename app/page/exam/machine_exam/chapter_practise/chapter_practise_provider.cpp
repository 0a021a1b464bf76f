/*
 * Loads practice papers into the state that the practice page draws. initChapter settles the set
 * and its paper count, then _loadChapter reads all four parts and publishes them in one setState;
 * changeChapter does the same load and then hands the paper to the exam provider. Both loading
 * steps draw from one counter, loadToken_, so a result overtaken by a later request is dropped
 * after its wait. paperUrl depends on the region address that initChapter stores, so that must be
 * set before _loadChapter runs.
 */
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"

#include <algorithm>
#include <utility>

#include <QRegularExpression>

#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_paper_choice.h"
#include "page/exam/machine_exam/machine_exam_paper_key.h"
#include "page/exam/machine_exam/machine_exam_paper_urls.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/compute_manager.h"
#include "utils/random_source.h"
#include "utils/xml_utils.h"

const Provider<ChapterPractiseProvider> chapterPracticeProvider{
    [](ProviderContainer&) { return std::make_unique<ChapterPractiseProvider>(); }};

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace chapter_practise_provider_detail {

// Passed to the parsers as the item count for words and terms; the articles pass -1 instead.
constexpr int64_t kPracticeWordCount = 100;
constexpr int64_t kPracticeTermCount = 50;

// The arguments are taken by value because a coroutine's reference parameters could dangle once it
// suspends. No asset name is given, only the address.
QCoro::Task<QStringList> practiceArray(QString name, QString url) {
    std::optional<QString> noAsset;
    std::optional<QString> address = std::move(url);
    co_return co_await XmlUtils::getXmlStringArray(std::move(name), std::move(noAsset),
                                                   std::move(address));
}

// The four parts of one paper, read before any of them is shown.
struct PracticePaper {
    DyeWordPinList dyeWordPins;
    DyeWordPinList dyeTermPins;
    ArticleParagraphs paragraph;
    QStringList article24Items;
    QStringList topic;
};

// A part read as marks; an array the reader could not give (it logged why) shows nothing.
QCoro::Task<DyeWordPinList> practiceMarks(QString array, QString url, int index, int64_t count,
                                          DyeWordPinList (*parse)(const PaperItemArgs&)) {
    QStringList items = co_await practiceArray(std::move(array), std::move(url));
    if (items.isEmpty()) {
        co_return DyeWordPinList{};
    }
    PaperItemArgs args{index, count, std::move(items)};
    co_return co_await ComputeManager::instance().compute(parse, std::move(args));
}

// paper is a reference into readPracticePaper's frame, which stays alive because that coroutine
// awaits this one.
QCoro::Task<void> practiceParagraphs(QString url, int index, int chapterCount,
                                     PracticePaper& paper) {
    const QString array = QStringLiteral("test_machine_articles");
    QStringList items = co_await practiceArray(array, std::move(url));
    // The default set's count can be capped below the array's length: with a count of 50 and 60
    // articles, the first 50 are kept. The index is below the count, so the cut can't remove the
    // paper being read.
    if (chapterCount > 0 && chapterCount < items.size()) {
        items = items.mid(0, chapterCount);
    }
    // Copied before the list is moved into args below. It holds the whole cut list, not just this
    // paper's article.
    paper.article24Items = items;
    if (items.isEmpty()) {
        co_return;
    }
    PaperItemArgs args{index, -1, std::move(items)};
    QString raw = co_await ComputeManager::instance().compute(&AiPaperUtils::get24ArticleRawString,
                                                              std::move(args));
    paper.paragraph = co_await ComputeManager::instance().compute(
        &AiPaperUtils::getArticleParagraphsByRawString, std::move(raw));
}

QCoro::Task<void> practiceTopic(QString url, int index, PracticePaper& paper) {
    const QString array = QStringLiteral("test_machine_topic");
    const QStringList items = co_await practiceArray(array, std::move(url));
    if (items.isEmpty()) {
        co_return;
    }
    // A topic array shorter than the others shows its last paper's topics.
    const QString& item = items[std::min<qsizetype>(index, items.size() - 1)];
    // Splits at a literal backslash followed by n, two characters in the text, not at a line
    // break.
    paper.topic = ChapterPractiseProvider::cleanText(item).split(QStringLiteral("\\n"));
}

// Reads the parts one after another into a local value, so the state never holds parts of two
// papers. An overtaken load still reads to its end and is dropped by _loadChapter.
QCoro::Task<PracticePaper> readPracticePaper(QString url, int index, int chapterCount) {
    PracticePaper paper;
    const QString words = QStringLiteral("test_machine_words");
    paper.dyeWordPins = co_await practiceMarks(words, url, index, kPracticeWordCount,
                                               &AiPaperUtils::get24DyeWordPins);
    const QString terms = QStringLiteral("test_machine_terms");
    paper.dyeTermPins = co_await practiceMarks(terms, url, index, kPracticeTermCount,
                                               &AiPaperUtils::get24DyeTermPins);
    co_await practiceParagraphs(url, index, chapterCount, paper);
    co_await practiceTopic(url, index, paper);
    co_return paper;
}

QString practiceNumber(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

}  // namespace chapter_practise_provider_detail
using namespace chapter_practise_provider_detail;

ChapterPractiseProvider::ChapterPractiseProvider()
    : ChapterPracticeStore(ChapterPracticeModel{}), random_(&RandomSource::system()) {}

// Null restores the system source, so random_ can be dereferenced without a check. The pointer
// isn't owned, so the source must outlive its use here.
void ChapterPractiseProvider::setRandomSource(const RandomSource* random) {
    random_ = random ? random : &RandomSource::system();
}

// The address is kept in the exam provider's state, so the version is initialised only while that
// is empty. If it is still empty afterwards, an empty address is returned.
QCoro::Task<QString> ChapterPractiseProvider::defaultPaperUrl() {
    MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
    if (exam.state().defaultXmlUrl.isEmpty()) {
        co_await exam.initTestMachineVersion();
    }
    co_return exam.state().defaultXmlUrl;
}

QCoro::Task<QString> ChapterPractiseProvider::paperUrl() {
    if (!state().currentRegionXmlUrl.isEmpty()) {
        co_return state().currentRegionXmlUrl;
    }
    co_return co_await defaultPaperUrl();
}

// The length of the words array serves as the number of papers in the set.
QCoro::Task<void> ChapterPractiseProvider::initChapter(std::optional<int> chapterIndex,
                                                       std::optional<QString> region,
                                                       std::optional<int> version) {
    const uint64_t token = ++loadToken_;
    clog(QStringLiteral("initChapter chapterIndex ") + practiceNumber(chapterIndex) +
         QStringLiteral(" ,region ") + region.value_or(QStringLiteral("null")) +
         QStringLiteral(" ,version ") + practiceNumber(version));
    // A region without a version, or an empty region, loads the default set.
    const bool regional = region && !region->isEmpty() && version;
    QString url;
    int count = 0;
    if (regional) {
        url = MachineExamPaperUrls::regionalPaper(*region, *version);
        const QString words = QStringLiteral("test_machine_words");
        count = static_cast<int>((co_await practiceArray(words, url)).size());
    } else {
        url = co_await defaultPaperUrl();
        const QString words = QStringLiteral("test_machine_words");
        const int read = static_cast<int>((co_await practiceArray(words, url)).size());
        // The default set is capped: if the maximum were 50, 60 entries would count as 50 and 30
        // as 30. A regional set keeps its full length.
        count = std::min(read, MachineExamProvider::maxDefaultCount());
        clog(QStringLiteral("initChapter else url ") + url + QStringLiteral(" ,chapterCount ") +
             QString::number(count));
    }
    // Another load began while the count was being read, so this one must not overwrite its choice
    // of set.
    if (token != loadToken_) {
        co_return;
    }
    ChapterPracticeModel chosen = state();
    // For the default set all three region fields are reset, or paperUrl would go on reading an
    // earlier regional set.
    chosen.currentRegionXmlUrl = regional ? url : QString();
    chosen.region = regional ? *region : QString();
    chosen.version = regional ? *version : 0;
    chosen.chapterCount = count;
    chosen.isChapterLocked =
        sessionStore().getBool(QStringLiteral("lockMachineChapterPractice"), false);
    chosen.loadError = count < 1;
    // Published before the content, because _loadChapter takes the count and the region address
    // from the state.
    setState(std::move(chosen));
    if (count < 1) {
        clog(QStringLiteral("initChapter: no papers in ") + url);
        co_return;
    }
    co_await _loadChapter(pickMachineExamPaperIndex(chapterIndex, count, *random_));
}

// Returns true only when its paper was published, which changeChapter needs to know before it
// touches the exam.
QCoro::Task<bool> ChapterPractiseProvider::_loadChapter(int index) {
    const uint64_t token = ++loadToken_;
    const int count = state().chapterCount;
    // With 50 papers, index 60 becomes 49 and -1 becomes 0. With no known count only the lower
    // bound holds.
    const int paper = count > 0 ? std::clamp(index, 0, count - 1) : std::max(index, 0);
    const QString url = co_await paperUrl();
    PracticePaper content = co_await readPracticePaper(url, paper, count);
    if (token != loadToken_) {
        clog(QStringLiteral("_loadChapter: dropped paper ") + QString::number(paper) +
             QStringLiteral(", a later paper was asked for"));
        co_return false;
    }
    // Copied after the waits, so changes made to other fields during the load are kept.
    ChapterPracticeModel next = state();
    next.dyeWordPins = std::move(content.dyeWordPins);
    next.wordLine = {LineContentEntity::wordPins(next.dyeWordPins)};
    next.dyeTermPins = std::move(content.dyeTermPins);
    next.termLine = {LineContentEntity::wordPins(next.dyeTermPins)};
    next.paragraph = std::move(content.paragraph);
    next.article24Items = std::move(content.article24Items);
    next.topic = std::move(content.topic);
    next.currentChapterIndex = paper;
    next.loadError = false;
    // Also sets the wrong-answer tab from the paper's score, replacing a tab chosen earlier.
    applyPaperScore(next, paper, next.region);
    setState(std::move(next));
    co_return true;
}

QCoro::Task<void> ChapterPractiseProvider::changeChapter(int index) {
    const bool loaded = co_await _loadChapter(index);
    if (!loaded) {
        co_return;
    }
    const ChapterPracticeModel& shown = state();
    const bool regional = !shown.region.isEmpty();
    std::optional<QString> province;
    if (regional) {
        province = common_utils::getProvince(false, shown.region);
    }
    MachineExamInitOptions options;
    // Built from the index on show and not from the argument, since _loadChapter may have clamped
    // it.
    options.chapterIndex = regional ? shown.currentChapterIndex
                                    : shown.currentChapterIndex +
                                          static_cast<int>(MachineExamPaperKey::kDefaultOffset);
    // Version 0 stands for no regional version, as set by initChapter and clear().
    if (shown.version != 0) {
        options.version = shown.version;
    }
    options.praPaperType = regional ? 1 : 0;
    MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
    co_await exam.initData(std::move(province), std::move(options));
}

// Edits the state in place without setState and leaves the paper's content and count as they are.
void ChapterPractiseProvider::clear() {
    ChapterPracticeModel& current = mutableState();
    current.currentRegionXmlUrl.clear();
    current.region.clear();
    current.version = 0;
}

// Only fills the given model; the caller publishes it.
void ChapterPractiseProvider::applyPaperScore(ChapterPracticeModel& model, int index,
                                              const QString& region) {
    const MachineExamPaperKey key =
        region.isEmpty()
            ? MachineExamPaperKey::defaultPaper(index)
            : MachineExamPaperKey::regionalPaper(region + u'-' + QString::number(index + 1));
    const MachineExamPaperScore score =
        key.scoreIn(*globalProvider().read(machineExamResultRecordProvider).machineResultList);
    model.avgScore = score.avgScore;
    model.testCount = score.testCount;
    model.currentWrongTabIndex = score.currentWrongTabIndex;
}

// An absent index means the first paper. The paper on show doesn't change, only the score, test
// count and tab.
void ChapterPractiseProvider::getPaperScoreAndCount(std::optional<int> index, QString region) {
    ChapterPracticeModel next = state();
    applyPaperScore(next, index.value_or(0), region);
    setState(std::move(next));
}

void ChapterPractiseProvider::changeTabIndex(WrongTabIndex index) {
    ChapterPracticeModel next = state();
    next.currentWrongTabIndex = index;
    setState(std::move(next));
}

// Removes ASCII parentheses with their content, titles in 《》 and each @, so "a(b)c《d》@e" becomes
// "ace". A match ends at the first closing mark, so nested parentheses leave a remainder:
// "(a(b)c)" becomes "c)".
QString ChapterPractiseProvider::cleanText(const QString& text) {
    static const QRegularExpression parenthesised(QStringLiteral("\\([^\\)]*\\)"));
    static const QRegularExpression bookTitle(QStringLiteral("《[^》]*》"));
    QString cleaned = text;
    return cleaned.remove(parenthesised).remove(bookTitle).remove(u'@');
}
