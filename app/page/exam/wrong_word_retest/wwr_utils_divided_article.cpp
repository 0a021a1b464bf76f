/*
 * Finds the divided text of an article by its title. The article list is requested once and kept
 * in the application context; the title is matched against it, and the text at the matching
 * address is downloaded and passed through articleAddEr. Request and download exceptions are
 * logged here instead of reaching the caller, who then gets an empty list or an empty string. An
 * empty list is not treated as an answer, so the next call requests it again.
 */
#include <exception>
#include <optional>

#include <QUrl>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "http/http_manager.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "utils/clog.h"
#include "utils/plain_http_client.h"

namespace {

// The articles' parameters as the server first listed them, for the life of the process.
struct WwrArticleList {
    std::vector<ArticlePauseModelData> articles;
};

// Returns a reference into the context's state, so an assignment through it is what later calls
// read.
std::vector<ArticlePauseModelData>& wwrArticles() {
    return AppContext::current("The wrong-word article list").state<WwrArticleList>().articles;
}

// Only a full http(s) address with a host is fetched: the address comes from the server.
bool wwrIsWebAddress(const QString& address) {
    if (!address.startsWith(QStringLiteral("http://")) &&
        !address.startsWith(QStringLiteral("https://"))) {
        return false;
    }
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

QString wwrArticleListJson(const std::vector<ArticlePauseModelData>& articles) {
    // Made an array explicitly, so that an empty list is logged as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ArticlePauseModelData& article : articles) {
        list.push_back(article.toJson());
    }
    return QString::fromStdString(list.dump());
}

}  // namespace

QCoro::Task<std::vector<ArticlePauseModelData>> WwrUtils::getArticleList() {
    clog(QStringLiteral("getArticleList start -----> ") + QString::number(wwrArticles().size()));
    // Copies: QCoro moves from a non-const lvalue handed to co_return, which would empty the list.
    if (!wwrArticles().empty()) {
        std::vector<ArticlePauseModelData> held = wwrArticles();
        co_return held;
    }
    try {
        QVSuccess<ArticlePauseModel> success;
        // The callback is what fills the shared list; the awaited call's own result is not used.
        success.onSuccess = [](const ArticlePauseModel& model) {
            clog(QStringLiteral("getArticleList response ") + wwrArticleListJson(*model.data));
            std::vector<ArticlePauseModelData>& articles = wwrArticles();
            articles = *model.data;
            clog(QStringLiteral("getArticleList response ") + QString::number(model.data->size()) +
                 QStringLiteral(" ,") + QString::number(articles.size()));
        };
        auto pending = HttpManager::instance().getRequest<ArticlePauseModel>(
            QStringLiteral("nuvoPay/scores/getArticleParams.do"), QVRequestOptions{},
            std::move(success));
        co_await std::move(pending);
    } catch (const std::exception& error) {
        clog(QStringLiteral("getArticleList error: ") + QString::fromUtf8(error.what()));
    }
    // Read only after the wait, when the callback has stored its answer. After a failed request
    // this is whatever the list held before, empty on a first failure.
    std::vector<ArticlePauseModelData> answered = wwrArticles();
    co_return answered;
}

QCoro::Task<QString> WwrUtils::getDividedArticle(QString title) {
    clog(QStringLiteral("getDividedArticle start -----"));
    // The server lists this article with a dash its papers do not write.
    const QString name =
        title == QStringLiteral("中国的宝岛台湾") ? QStringLiteral("中国的宝岛—台湾") : title;
    auto listing = getArticleList();
    const std::vector<ArticlePauseModelData> articles = co_await std::move(listing);
    clog(QStringLiteral("getDividedArticle list.length ") + QString::number(articles.size()));
    // Stays empty when no title matches. An empty address fails the web address test below, so an
    // unknown title ends as an empty string without a download.
    QString address;
    for (const ArticlePauseModelData& article : articles) {
        // The match is exact and the first one wins, so a later article with the same title is not
        // looked at.
        if (*article.title == name) {
            address = *article.segmentationUrl;
            break;
        }
    }
    clog(QStringLiteral("getDividedArticle articleName ") + name + QStringLiteral(" ,") +
         QString::number(articles.size()) + QStringLiteral(" ,") + address);
    if (!wwrIsWebAddress(address)) {
        co_return QString();
    }
    std::optional<QString> divided;
    try {
        auto download = plainHttpGetText(QUrl(address, QUrl::StrictMode));
        divided = co_await std::move(download);
    } catch (const std::exception& error) {
        clog(QStringLiteral("getDividedArticle error: ") + QString::fromUtf8(error.what()));
        co_return QString();
    }
    // An absent text ends here, while a text that arrived but is empty still goes on to
    // articleAddEr.
    if (!divided) {
        co_return QString();
    }
    clog(QStringLiteral("getDividedArticle rawString ") + *divided);
    co_return articleAddEr(*divided);
}
