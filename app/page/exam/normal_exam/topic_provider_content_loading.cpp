/*
 * Loads a topic's tips, model essays and last score, and keeps the essay tabs in step with the
 * essay on show. loadData drives it: it fetches the tips, builds the tabs and their controller,
 * starts one task per essay and then reads the stored score. Each load takes a number from
 * loadGeneration_, and continuations compare it before they write, so of two overlapping loads
 * only the newer one publishes. The state is copied again after an await, since other tasks may
 * have published meanwhile. Taps arrive through handleTabChange, moves by the program through
 * jumpToPage.
 */
#include <stdexcept>
#include <utility>

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"

namespace {

const char kTipsFailure[] = "Failed to load tips data";

// Addresses from the content are fetched only over the web.
bool isWebAddress(const QString& address) {
    // An address without a scheme, or with one such as file, is refused; upper or lower case makes
    // no difference.
    const QString scheme = QUrl(address).scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

// A missing key and a value of another type both throw, with the key in the message. An empty
// string is accepted.
QString tipsText(const nlohmann::json& tips, const char* key) {
    const auto found = tips.find(key);
    if (found == tips.end() || !found->is_string()) {
        throw std::invalid_argument(std::string("the tips data has no text \"") + key + "\"");
    }
    return QString::fromStdString(found->get<std::string>());
}

// A single item that is not a string rejects the whole list instead of being skipped. An empty
// array gives an empty list.
QStringList tipsTexts(const nlohmann::json& tips, const char* key) {
    const auto found = tips.find(key);
    if (found == tips.end() || !found->is_array()) {
        throw std::invalid_argument(std::string("the tips data has no list \"") + key + "\"");
    }
    QStringList texts;
    for (const nlohmann::json& item : *found) {
        if (!item.is_string()) {
            throw std::invalid_argument(std::string("the tips list \"") + key + "\" holds no text");
        }
        texts.append(QString::fromStdString(item.get<std::string>()));
    }
    return texts;
}

}  // namespace

bool TopicProvider::isCurrentLoad(uint64_t load) const {
    return load == loadGeneration_;
}

// Only stores the content and returns to the first essay; the tips, tabs and essays follow when
// loadData runs.
void TopicProvider::setCurrentContent(const NormalExamCourseContentEntity& content) {
    TopicModel next = state();
    next.content = content;
    next.currentArticleIndex = 0;
    setState(std::move(next));
}

QCoro::Task<void> TopicProvider::loadData(std::optional<int64_t> taskId,
                                          std::optional<int64_t> taskChapterIndex) {
    if (!state().content) {
        co_return;
    }
    const QPointer<QObject> alive(alive_.get());
    // If this load takes 5 and another call takes 6 during the fetch, this one finds 5 is no
    // longer current and stops, leaving isLoading for the newer load to clear.
    const uint64_t load = ++loadGeneration_;
    {
        TopicModel next = state();
        next.isLoading = true;
        next.loadError = false;
        setState(std::move(next));
    }
    // A copy, because the content in the state may be replaced while this coroutine is suspended.
    const NormalExamCourseContentEntity content = *state().content;
    TopicModel& model = mutableState();
    model.titles.clear();
    model.tags.clear();
    model.taskId = taskId;
    model.taskChapterIndex = taskChapterIndex;
    // Titles and tags get one entry per essay, empty where the value is missing, so the same index
    // means the same essay in both lists and in the tabs made from the titles.
    for (const NormalExamCourseTopicEssayEntity& essay :
         content.essays.value_or(std::vector<NormalExamCourseTopicEssayEntity>{})) {
        model.titles.append(essay.title.value_or(QString()));
        model.tags.append(essay.tag.value_or(QString()));
    }
    bool failed = false;
    try {
        const QString tipsUrl = content.secretBookUrl.value_or(QString());
        // The tabs, essays and last score are loaded only along with the tips; without a tips
        // address the load ends as a success.
        if (!tipsUrl.isEmpty()) {
            auto fetching = fetchTipsData(tipsUrl);
            co_await std::move(fetching);
            if (!alive || !isCurrentLoad(load)) {
                co_return;
            }
            // The order matters: initTabController sizes the controller from the tabs that
            // initTabs has just published.
            initTabs();
            initTabController();
            loadArticles();
            auto reading = getLastAiPaper();
            co_await std::move(reading);
        }
        CoreAlgorithmUtil::calculationLog.clear();
    } catch (const std::exception& error) {
        clog(QStringLiteral("loadData ERROR: ") + QString::fromUtf8(error.what()) +
             QLatin1Char('\n'));
        failed = true;
    }
    // Reached after a failure as well: a load that was overtaken before it failed must not mark
    // the newer one as failed.
    if (!alive || !isCurrentLoad(load)) {
        co_return;
    }
    TopicModel next = state();
    next.loadError = failed;
    next.isLoading = false;
    setState(std::move(next));
}

QCoro::Task<QVariantMap> TopicProvider::fetchTipsData(QString url) {
    if (!isWebAddress(url)) {
        throw std::runtime_error(kTipsFailure);
    }
    const QPointer<QObject> alive(alive_.get());
    // The counter is read here, not raised: the fetch belongs to the load that called it, and
    // raising it would make that load stale.
    const uint64_t load = loadGeneration_;
    auto fetching = AiPaperUtils::fetchRawString(url);
    const RawStringAnswer answer = co_await std::move(fetching);
    if (answer.status != 200) {
        throw std::runtime_error(kTipsFailure);
    }
    const nlohmann::json tips = BoundedJson::tryParse<nlohmann::json>(answer.body.toStdString());
    if (!tips.is_object()) {
        throw std::invalid_argument("the tips data is no JSON object");
    }
    // All four values are read before any is published, so a file with one bad entry leaves the
    // previous tips whole.
    const QString title = tipsText(tips, "title");
    const QString tg = tipsText(tips, "tg");
    const QStringList zyyd = tipsTexts(tips, "zyyd");
    const QStringList sltz = tipsTexts(tips, "sltz");
    QVariantMap data{{QStringLiteral("title"), title},
                     {QStringLiteral("tg"), tg},
                     {QStringLiteral("zyyd"), zyyd},
                     {QStringLiteral("sltz"), sltz}};
    // Being overtaken skips only the publishing. The returned map is built from locals, so it can
    // be handed back even when the provider is gone.
    if (alive && isCurrentLoad(load)) {
        TopicModel next = state();
        next.title = title;
        next.tg = tg;
        next.zyyd = zyyd;
        next.sltz = sltz;
        setState(std::move(next));
    }
    co_return data;
}

void TopicProvider::initTabs() {
    TopicModel next = state();
    next.tabs = next.titles;
    setState(std::move(next));
}

void TopicProvider::disposeTabController() {
    // A QPointer becomes null by itself when the owning page has already destroyed the controller,
    // so it is not deleted twice.
    if (!tabController_) {
        return;
    }
    // The member is cleared and the handler disconnected before the delete, so a signal sent
    // during destruction cannot reach handleTabChange with a dying controller.
    TabController* controller = tabController_;
    tabController_ = nullptr;
    controller->disconnect(alive_.get());
    delete controller;
}

void TopicProvider::initTabController() {
    disposeTabController();
    // The page owns the controller when it gave itself as the owner.
    QObject* owner = tickerProvider_ ? tickerProvider_.data() : alive_.get();
    tabController_ = new TabController(static_cast<int>(state().tabs.size()), owner);
    // With alive_ as the receiver, disposeTabController can cut exactly this connection.
    QObject::connect(tabController_, &TabController::indexChanged, alive_.get(),
                     [this](int) { handleTabChange(); });
    changeArticle(0);
}

void TopicProvider::handleTabChange() {
    if (!tabController_) {
        return;
    }
    const int index = tabController_->index();
    // A tap on a tab always changes the essay, a move by jumpToPage only to another one.
    if (index != state().currentTabIndex || !movingToPage_) {
        changeArticle(index);
    }
}

// Switches study mode on too, which therefore also happens when initTabController selects the
// first essay. currentTabIndex is left as it was.
void TopicProvider::changeArticle(int64_t index) {
    clog(QStringLiteral("changeArticle index ") + QString::number(index));
    TopicModel next = state();
    next.currentArticleIndex = index;
    next.isStudyMode = true;
    setState(std::move(next));
}

void TopicProvider::jumpToPage(int64_t index) {
    TopicModel next = state();
    // Published before the controller moves. On a jump to 2, handleTabChange finds index 2 equal
    // to currentTabIndex with movingToPage_ set, and so does not call changeArticle.
    next.currentTabIndex = index;
    next.currentArticleIndex = index;
    setState(std::move(next));
    if (tabController_) {
        // The flag covers only the signal sent from within setIndex; left on, it would make a
        // later tap on the current tab be ignored.
        movingToPage_ = true;
        tabController_->setIndex(static_cast<int>(index));
        movingToPage_ = false;
    }
}

void TopicProvider::loadArticles() {
    mutableState().articles.clear();
    const std::optional<NormalExamCourseContentEntity>& content = state().content;
    if (!content || !content->essays || content->essays->empty()) {
        return;
    }
    // Copied because `content` refers into the state, which the setState below replaces.
    const std::vector<NormalExamCourseTopicEssayEntity> essays = *content->essays;
    TopicModel next = state();
    next.mp3Urls.clear();
    for (const NormalExamCourseTopicEssayEntity& essay : essays) {
        next.mp3Urls.append(essay.audioUrl.value_or(QString()));
    }
    // Both lists get their full length before any task starts. With three essays, the second can
    // fill slot 1 while slot 0 is still empty.
    next.articleString = QStringList(essays.size(), QString());
    next.articles = std::vector<ArticleParagraphs>(essays.size());
    setState(std::move(next));
    const uint64_t load = loadGeneration_;
    for (size_t i = 0; i < essays.size(); ++i) {
        // These tasks are not awaited, so loadData may clear isLoading while essays are still
        // arriving.
        services_.tasks.start(loadArticle(load, static_cast<int>(i), essays[i].textUrl));
    }
}

// Publishes twice, first the raw text and then the paragraphs. The text is available during
// parsing and stays in place if parsing fails.
QCoro::Task<> TopicProvider::loadArticle(uint64_t load, int index, std::optional<QString> textUrl) {
    const QPointer<QObject> alive(alive_.get());
    QString raw;
    // Without a web address raw stays empty, and the essay keeps its empty slot, so the indexes of
    // the others do not shift.
    if (textUrl && isWebAddress(*textUrl)) {
        auto fetching = AiPaperUtils::getRawStringByUrl(textUrl);
        raw = co_await std::move(fetching);
        if (!alive || !isCurrentLoad(load)) {
            co_return;
        }
    }
    // Each essay fills its own slot, whatever order the essays arrive in.
    if (index >= state().articleString.size() || raw.isEmpty()) {
        co_return;
    }
    TopicModel withText = state();
    withText.articleString[index] = raw;
    setState(std::move(withText));
    ArticleParagraphs paragraphs;
    try {
        auto parsing =
            services_.compute.compute(&AiPaperUtils::getArticleParagraphsByRawString, raw);
        paragraphs = co_await std::move(parsing);
    } catch (const std::exception& error) {
        clog(QStringLiteral("loadArticles parse error: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // Parsing was another await, so the load is checked again, and the index too, since
    // loadArticles may have emptied the list.
    if (!alive || !isCurrentLoad(load) || static_cast<size_t>(index) >= state().articles.size()) {
        co_return;
    }
    TopicModel withParagraphs = state();
    withParagraphs.articles[static_cast<size_t>(index)] = std::move(paragraphs);
    setState(std::move(withParagraphs));
}

QCoro::Task<void> TopicProvider::getLastAiPaper() {
    TopicModel reading = state();
    // Stays at -1 when the content has no id or no paper is stored for it.
    reading.lastScore = -1;
    setState(std::move(reading));
    const std::optional<NormalExamCourseContentEntity>& content = state().content;
    const QString contentId = content ? content->contentId.value_or(QString()) : QString();
    if (contentId.isEmpty()) {
        co_return;
    }
    const std::vector<AiPaper> papers =
        AiPaperDao(services_.database).getNormalExamAiPaperByContentId(contentId, true);
    clog(QStringLiteral("getLastAiPaper ") + QString::number(papers.size()));
    if (!papers.empty()) {
        TopicModel next = state();
        // Takes the first row, so the result depends on the order in which the query returns the
        // papers.
        next.lastScore = papers.front().score;
        setState(std::move(next));
    }
}

void TopicProvider::changeCurrentChapter(const NormalExamCourseContentEntity& content) {
    // Must come before loadData, which returns at once without content and otherwise works on the
    // content it finds. Called without arguments, loadData also drops the task id and the task's
    // chapter index.
    setCurrentContent(content);
    services_.tasks.start(loadData());
    initTabController();
}
