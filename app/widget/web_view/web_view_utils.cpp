/*
 * Opens web pages in two ways and reads page titles over plain HTTP. The PC entries put a
 * WindowsWebView in a dialog, with the address taken from the remote parameters; the others push a
 * MyWebViewPage. Title reading is a chain of helpers that check the address, fetch, decode and
 * parse. They report failure by throwing, and getWebPageTitle() alone turns that into a log line
 * and an empty result.
 */
#include "widget/web_view/web_view_utils.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <memory>
#include <stdexcept>
#include <string>

#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_late/html_title.h"
#include "lib_late/late_modules.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/plain_http_client.h"
#include "widget/web_view/my_web_view_page.h"
#include "widget/web_view/windows_web_view.h"

namespace {

void pushWebViewPage(QString address, std::optional<QString> title, bool showAppBar,
                     MyWebViewPage::SchemeLinks links = {}) {
    // The builder holds its own copies of the address, title and links, so it doesn't depend on
    // this call's locals whenever it runs.
    ones().to([address = std::move(address), title = std::move(title), showAppBar,
               links = std::move(links)]() -> QWidget* {
        return new MyWebViewPage(address, title, showAppBar, links);
    });
}

// The remote parameter, or the empty text while none are loaded.
QString remoteWebAddress(std::optional<QString> OnlineParamModel::*parameter) {
    try {
        // A loaded model whose parameter is unset also gives the empty text, so callers can't tell
        // the two cases apart.
        return (globalProvider().read(onlineParamProvider).*parameter).value_or(QString());
    } catch (const std::logic_error&) {
        return {};
    }
}

void showWebPageDialog(TaskSet& tasks, const QString& title, const QString& address) {
    using SizeExtension::setWidth;
    auto* page = new WindowsWebView(tasks, address);
    // Heights go through the width scale too, so the page and the dialog around it grow together.
    page->setFixedHeight(qRound(setWidth(390)));
    BaseDialogDesktopOptions options;
    options.title = title;
    options.width = setWidth(626);
    options.height = setWidth(469);
    options.constrainsHeight = true;
    showDialogKX(new BaseDialogDesktopBuilder(page, std::move(options)));
}

QString webPageCharset(const QByteArray& contentType) {
    static const QRegularExpression charset(QStringLiteral(R"(charset=([\w-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(contentType));
    // "text/html; charset=GBK" gives "gbk", and a header without a charset gives "utf-8". The
    // lower case matters: decodeWebPage() compares with "utf-8" exactly.
    return match.hasMatch() ? match.captured(1).toLower() : QStringLiteral("utf-8");
}

QString decodeWebPage(const QByteArray& body, const QString& charset) {
    const bool utf8 = charset == QLatin1String("utf-8");
    QStringDecoder decoder = utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                  : QStringDecoder(charset.toLatin1().constData());
    if (!decoder.isValid()) {
        throw std::runtime_error("unsupported charset " + charset.toStdString());
    }
    // Decoding happens in this conversion to QString, so hasError() has an answer only after it.
    // Malformed bytes are an error for UTF-8 alone; for other charsets the decoder's text is taken
    // as it comes.
    QString text = decoder.decode(body);
    if (utf8 && decoder.hasError()) {
        throw std::runtime_error("the page is not valid UTF-8");
    }
    return text;
}

// Pages are bounded in size: the parser's time grows with the square of the nesting.
constexpr qint64 kMaxWebPageBytes = 128 * 1024;

std::optional<QString> htmlTitle(const QString& html) {
    QString error;
    const auto readTitle = lateEntry<HtmlTitleEntry>(LateEntry::htmlTitle, &error);
    if (!readTitle) {
        throw std::runtime_error(error.toStdString());
    }
    const QByteArray utf8 = html.toUtf8();
    std::string title;
    // A page without a title gives none, while a parser that can't be loaded throws above. A title
    // of blanks only is still a title and comes back as an empty text.
    if (!readTitle(utf8.constData(), static_cast<std::size_t>(utf8.size()), &title)) {
        return std::nullopt;
    }
    return QString::fromStdString(title).trimmed();
}

QCoro::Task<std::optional<QString>> fetchWebPageTitle(QString address) {
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        throw std::runtime_error("not an http(s) address: " + address.toStdString());
    }
    // The deleter covers every exit, including the throws below. It defers the deletion because
    // the coroutine may be resumed from the reply's own signal, where deleting the sender directly
    // would pull it away in the middle of its emission.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        plainHttpClient().get(plainHttpRequest(QUrl(address))),
        [](QNetworkReply* finished) { finished->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no HTTP response came at all, as when the host can't be reached. An
    // answer such as 404 does have one and becomes the text "Error: HTTP 404" below.
    if (!status.isValid()) {
        throw std::runtime_error(reply->errorString().toStdString());
    }
    if (status.toInt() != 200) {
        co_return QStringLiteral("Error: HTTP ") + QString::number(status.toInt());
    }
    const QString charset = webPageCharset(reply->rawHeader("Content-Type"));
    // One byte over the limit is enough to notice a page that is too large without reading the
    // rest: 131072 bytes pass, while a read of 131073 is refused.
    const QByteArray body = reply->read(kMaxWebPageBytes + 1);
    if (body.size() > kMaxWebPageBytes) {
        throw std::runtime_error("the page is larger than " + std::to_string(kMaxWebPageBytes) +
                                 " bytes");
    }
    co_return htmlTitle(decodeWebPage(body, charset));
}

}  // namespace

QString WebViewUtils::makerWebPage(const QString& path) {
    // Keeps the host of the setting but forces https and replaces whatever path the setting had.
    QUrl site(serviceSettings().makerWebUrl);
    site.setScheme(QStringLiteral("https"));
    site.setPath(path);
    return site.toString();
}

void WebViewUtils::directToPrivacyPcPage(TaskSet& tasks) {
    showWebPageDialog(tasks, QStringLiteral("基本功能隐私权政策"),
                      remoteWebAddress(&OnlineParamModel::zeltest_privacy_url));
}

void WebViewUtils::directToAgreementPcPage(TaskSet& tasks) {
    showWebPageDialog(tasks, QStringLiteral("用户注册协议"),
                      remoteWebAddress(&OnlineParamModel::zeltest_agreement_url));
}

void WebViewUtils::directToConsultPage() {
    pushWebViewPage(makerWebPage(QStringLiteral("/h5/ad20231214/past.html")),
                    QStringLiteral("课程顾问"), true);
}

void WebViewUtils::directToRegisterAgreementPage() {
    pushWebViewPage(makerWebPage(QStringLiteral("/agreement-zeltest.html")),
                    QStringLiteral("注册协议"), true);
}

void WebViewUtils::directToPrivacyPage() {
    pushWebViewPage(makerWebPage(QStringLiteral("/privacy-zeltest-lunet.html")),
                    QStringLiteral("隐私协议"), true);
}

void WebViewUtils::directToH5PageWithScheme(const QString& address,
                                            std::function<void(const QString& link)> onSchemeLink) {
    pushWebViewPage(address, QStringLiteral("协议班"), true,
                    {{QStringLiteral("weixin")}, std::move(onSchemeLink)});
}

void WebViewUtils::directToH5Page(const QString& address, const std::optional<QString>& title) {
    pushWebViewPage(address, title, title.has_value() && !title->isEmpty());
}

// The address is taken by value because the coroutine may still need it after the caller's own
// string is gone.
QCoro::Task<std::optional<QString>> WebViewUtils::getWebPageTitle(QString address) {
    try {
        co_return co_await fetchWebPageTitle(std::move(address));
    } catch (const std::exception& error) {
        clog(QStringLiteral("getWebPageTitle error: ") + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}
