/*
 * Puts together the consent sentence as child spans, plain text in `text` and page names in
 * `link`, with a tap handler on each link.
 */
#include "new/dialog/login_agreement_span.h"

#include "utils/url_utils.h"
#include "widget/web_view/web_view_utils.h"

TextSpan loginAgreementSpan(const TextStyle& text, const TextStyle& link,
                            const QString& privacyName, const QString& privacyUrl) {
    TextSpan line;
    line.style = text;
    line.children.push_back({QStringLiteral("已阅读并同意"), text, {}, {}});
    if (!privacyName.isEmpty()) {
        // The handler captures copies of the name and address, because it runs after the
        // references passed in may be gone. With an address that is not a web address the name
        // still looks like a link, but tapping it does nothing.
        line.children.push_back({QStringLiteral("《") + privacyName + QStringLiteral("》"),
                                 link,
                                 {},
                                 [privacyName, privacyUrl] {
                                     if (UrlUtils::isWebAddress(privacyUrl)) {
                                         WebViewUtils::directToH5Page(privacyUrl, privacyName);
                                     }
                                 }});
    }
    line.children.push_back(
        {QStringLiteral("《隐私政策》"), link, {}, [] { WebViewUtils::directToPrivacyPage(); }});
    line.children.push_back({QStringLiteral("和"), text, {}, {}});
    line.children.push_back({QStringLiteral("《用户注册协议》"), link, {}, [] {
                                 WebViewUtils::directToRegisterAgreementPage();
                             }});
    line.children.push_back({QStringLiteral("。"), text, {}, {}});
    return line;
}
