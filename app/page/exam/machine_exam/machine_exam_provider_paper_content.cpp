// The content of the chosen paper: its four parts read from the paper file, the marks
// parsed on the compute worker, all of it published at once.
#include <stdexcept>
#include <string>
#include <utility>

#include <QRegularExpression>

#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"
#include "utils/xml_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace machine_exam_paper_content_detail {

constexpr int64_t kPaperContentWordCount = 100;
constexpr int64_t kPaperContentTermCount = 50;

// Takes its arguments by value because the coroutine can still be suspended after the caller's own
// strings are gone. The asset argument is passed empty, so the url alone is handed on as the
// source.
QCoro::Task<QStringList> paperContentArray(QString name, std::optional<QString> url) {
    std::optional<QString> noAsset;
    co_return co_await XmlUtils::getXmlStringArray(std::move(name), std::move(noAsset),
                                                   std::move(url));
}

// Turns a missing array or a bad index into an exception that names the array: with 3 items, index
// 3 and index -1 both throw. The result refers into `items`, which must therefore outlive it.
const QString& paperContentItem(const QStringList& items, int index, const char* array) {
    if (index < 0 || index >= items.size()) {
        throw std::out_of_range(std::string(array) + " is empty or chapter is out of range");
    }
    return items[index];
}

// `parse` is a plain function pointer and `args` is moved along with it, so the worker gets
// everything it needs without reaching into the provider's state.
QCoro::Task<DyeWordPinList> paperContentPins(DyeWordPinList (*parse)(const PaperItemArgs&),
                                             PaperItemArgs args) {
    co_return co_await ComputeManager::instance().compute(parse, std::move(args));
}

// A part read as marks: the word part or the term part.
struct PaperContentPart {
    // Serves twice: as the name looked up in the paper file and as the name in the out-of-range
    // message.
    const char* array;
    const char* step;
    int64_t count;
    DyeWordPinList (*parse)(const PaperItemArgs&);
    QString (*testString)(const QString&);
};

struct PaperContentMarks {
    DyeWordPinList pins;
    QString testString;
};

// Does the work shared by words and terms: read the array, check the index, parse the pins on the
// worker, then build the test string from the same item. Any standard exception on the way is
// logged under the step's name and leaves as a `std::runtime_error` with the same text, so callers
// can't tell the original type.
QCoro::Task<PaperContentMarks> paperContentMarkedPart(PaperContentPart part, int index,
                                                      std::optional<QString> url) {
    const QString step = QString::fromLatin1(part.step);
    QString failure;
    try {
        const QString array = QString::fromLatin1(part.array);
        const QStringList items = co_await paperContentArray(array, url);
        clog(step + QStringLiteral(": items=") + QString::number(items.size()));
        // Checked before the worker is given the index. The reference stays valid across the next
        // `co_await` because `items` lives in this coroutine's frame and is not changed.
        const QString& item = paperContentItem(items, index, part.array);
        PaperItemArgs args{index, part.count, items};
        PaperContentMarks marks;
        marks.pins = co_await paperContentPins(part.parse, args);
        marks.testString = part.testString(item);
        clog(step + QStringLiteral(": pins=") + QString::number(marks.pins.size()));
        co_return marks;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(step + QStringLiteral(" EXCEPTION: ") + failure);
    throw std::runtime_error(failure.toStdString());
}

}  // namespace machine_exam_paper_content_detail
using namespace machine_exam_paper_content_detail;

// Returns true once the paper is published and false when a later call overtook this one. An
// exception from reading passes to the caller before any state is changed.
QCoro::Task<bool> MachineExamProvider::_loadChapter(int index, std::optional<QString> url,
                                                    QString regionTestIndex, bool isDuXue) {
    const uint64_t token = ++chapterToken_;
    clog(QStringLiteral("_loadChapter: index=") + QString::number(index) + QStringLiteral(" url=") +
         url.value_or(QStringLiteral("null")) + QStringLiteral(" regionTestIndex=") +
         regionTestIndex + QStringLiteral(" isDuXue=") + QString::number(isDuXue));
    MachineExamPaperContent content = co_await readPaper(index, url);
    // Only the latest call may publish. If paper A takes token 1 and paper B takes token 2 while A
    // is still reading, A finds 2 here and stops, whichever of them finishes reading first.
    if (token != chapterToken_) {
        clog(QStringLiteral("_loadChapter: dropped paper ") + QString::number(index) +
             QStringLiteral(", a later paper was asked for"));
        co_return false;
    }
    publishPaper(index, regionTestIndex, isDuXue, std::move(content));
    const QStringList label = regionTestIndex.split(u'-');
    // Splitting an empty label yields one empty string, so an unlabelled paper also comes this
    // way, as does a label without a dash.
    if (isDuXue || label.size() < 2) {
        getPaperScoreAndCount(index, isDuXue);
    } else {
        bool numeric = false;
        // The part after the dash counts from one and is passed on counting from zero: "3-2" asks
        // for index 1 with "3". A part that isn't a number is taken as 1, giving index 0.
        int number = label[1].toInt(&numeric);
        getPaperScoreAndCount((numeric ? number : 1) - 1, false, label[0]);
    }
    co_return true;
}

// Reads the parts one after another into a local object. The steps fill it by reference, which
// holds because this frame lives until the last of them has finished. If one throws, the parts
// read so far are discarded.
QCoro::Task<MachineExamPaperContent> MachineExamProvider::readPaper(int index,
                                                                    std::optional<QString> url) {
    MachineExamPaperContent content;
    co_await getDyeWordPins(index, url, content);
    co_await getDyeTermPins(index, url, content);
    co_await initParagraph(index, url, content);
    co_await getTopic(index, url, content);
    co_return content;
}

void MachineExamProvider::publishPaper(int index, const QString& regionTestIndex, bool isDuXue,
                                       MachineExamPaperContent content) {
    // Starts from a copy of the current state so that fields not set below keep their values. The
    // single `setState` at the end keeps listeners from seeing a mix of two papers.
    MachineExamModel next = state();
    next.dyeWordPins = std::move(content.dyeWordPins);
    // Built from `next`, not from `content`, whose pins have just been moved away; the move has to
    // come first. The term line follows the same order.
    next.wordLine = {LineContentEntity::wordPins(next.dyeWordPins)};
    next.testWordString = std::move(content.testWordString);
    next.dyeTermPins = std::move(content.dyeTermPins);
    next.termLine = {LineContentEntity::wordPins(next.dyeTermPins)};
    next.testTermString = std::move(content.testTermString);
    next.dyeArticlePins = std::move(content.dyeArticlePins);
    next.showedArticle = std::move(content.showedArticle);
    next.article = std::move(content.article);
    next.testingArticle = std::move(content.testingArticle);
    next.article24Items = std::move(content.article24Items);
    next.articleTitle = std::move(content.articleTitle);
    next.topic = std::move(content.topic);
    // Index 4 with label "3-2" is stored as 2000 and "3-2". With `isDuXue` set, or with an empty
    // label, it is stored as 4 and an empty label.
    const bool labelled = !isDuXue && !regionTestIndex.isEmpty();
    next.currentChapterIndex = labelled ? 2000 : index;
    next.regionTestIndex = labelled ? regionTestIndex : QString();
    next.isDuXuePaper = isDuXue;
    setState(std::move(next));
}

QCoro::Task<void> MachineExamProvider::getDyeWordPins(int index, std::optional<QString> url,
                                                      MachineExamPaperContent& content) {
    const PaperContentPart part{"test_machine_words", "getDyeWordPins", kPaperContentWordCount,
                                &AiPaperUtils::get24DyeWordPins, &StringUtils::getKTWordTestString};
    PaperContentMarks marks = co_await paperContentMarkedPart(part, index, url);
    content.dyeWordPins = std::move(marks.pins);
    content.testWordString = std::move(marks.testString);
}

QCoro::Task<void> MachineExamProvider::getDyeTermPins(int index, std::optional<QString> url,
                                                      MachineExamPaperContent& content) {
    const PaperContentPart part{"test_machine_terms", "getDyeTermPins", kPaperContentTermCount,
                                &AiPaperUtils::get24DyeTermPins,
                                &StringUtils::getKTSingleTermTestString};
    PaperContentMarks marks = co_await paperContentMarkedPart(part, index, url);
    content.dyeTermPins = std::move(marks.pins);
    content.testTermString = std::move(marks.testString);
}

// Fills all the article fields from one item. The title is searched for in the raw text, while the
// displayed text is cleaned first and then loses its first book title.
QCoro::Task<void> MachineExamProvider::initParagraph(int index, std::optional<QString> url,
                                                     MachineExamPaperContent& content) {
    clog(QStringLiteral("initParagraph: index=") + QString::number(index));
    const QString array = QStringLiteral("test_machine_articles");
    const QStringList items = co_await paperContentArray(array, url);
    const QString raw = paperContentItem(items, index, "test_machine_articles");
    PaperItemArgs args{index, -1, items};
    DyeWordPinList pins = co_await paperContentPins(&AiPaperUtils::get24DyeArticlePins, args);
    essay_utils::applyErhuaByAppendEr(pins);
    content.dyeArticlePins = std::move(pins);
    // `cleanText` removes `@` but leaves `#*` outside parentheses alone, so the paragraph marks
    // are still there to become line breaks.
    content.showedArticle = essay_utils::removeFirstBookTitle(
        cleanText(raw, true).replace(QStringLiteral("#*"), QStringLiteral("\n")));
    content.articleTitle = essay_utils::extractLastBookTitle(raw).value_or(QString());
    // The displayed article keeps its source note, but the text used for testing stops before it.
    // Without the marker `indexOf` gives -1 and the whole article is used.
    const qsizetype source = content.showedArticle.indexOf(QStringLiteral("节选自"));
    content.article = source < 0 ? content.showedArticle : content.showedArticle.left(source);
    content.testingArticle = essay_utils::markErhua(content.article);
    content.article24Items = items;
    clog(QStringLiteral("initParagraph: raw=") + raw + QStringLiteral(" title=") +
         content.articleTitle + QStringLiteral(" testingArticle=") + content.testingArticle);
}

QCoro::Task<void> MachineExamProvider::getTopic(int index, std::optional<QString> url,
                                                MachineExamPaperContent& content) {
    const QString array = QStringLiteral("test_machine_topic");
    const QStringList items = co_await paperContentArray(array, url);
    // The separator is the two characters backslash and n as written in the paper, not a line
    // break. An item without it gives a list of one.
    content.topic = cleanText(paperContentItem(items, index, "test_machine_topic"))
                        .split(QStringLiteral("\\n"));
}

// Drops parenthesised readings, or keeps one for 一 and 不 when asked. "不(bù@bú)是(shì)" becomes "不是"
// by default; with the flag set, 不 keeps a parenthesis holding "bú" as converted by
// `removeToneAndAddNumber`, and 是 still loses its reading.
QString MachineExamProvider::cleanText(const QString& text, bool keepYiBuModulationPinyin) {
    static const QRegularExpression parenthesised(QStringLiteral("(一|不)?\\(([^)]*)\\)"));
    QString cleaned;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& match : parenthesised.globalMatch(text)) {
        cleaned += QStringView(text).mid(last, match.capturedStart() - last);
        const QString character = match.captured(1);
        cleaned += character;
        if (keepYiBuModulationPinyin && !character.isEmpty()) {
            const QString readings = match.captured(2);
            // Takes what follows the last `@`. With no `@`, `lastIndexOf` gives -1, the start
            // becomes 0 and the whole reading is used.
            const QString reading = readings.mid(readings.lastIndexOf(u'@') + 1);
            cleaned += u'(' + StringUtils::removeToneAndAddNumber(reading, false) + u')';
        }
        last = match.capturedEnd();
    }
    // Copies the tail after the last match, or the whole text if nothing matched.
    cleaned += QStringView(text).mid(last);
    return cleaned.remove(u'@');
}
