#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

class TaskSet;

// Opens the legal, consultant and H5 web pages (as a desktop dialog with a web view or as a
// pushed page) and reads web page titles for scanned codes.
class WebViewUtils {
public:
    // Desktop dialogs on the remote parameters "zeltest_privacy_url" / "zeltest_agreement_url";
    // `tasks` owns the start of their engines.
    static void directToPrivacyPcPage(TaskSet& tasks);
    static void directToAgreementPcPage(TaskSet& tasks);
    // Pages of the maker's web site, pushed on the current tab.
    static void directToConsultPage();
    static void directToRegisterAgreementPage();
    static void directToPrivacyPage();
    // Links of the "weixin" scheme in the page go to `onSchemeLink` instead of opening.
    static void directToH5PageWithScheme(const QString& address,
                                         std::function<void(const QString& link)> onSchemeLink);
    // Without a title (or an empty one) the page has no title bar.
    static void directToH5Page(const QString& address, const std::optional<QString>& title);

    // The page's trimmed <title>; "Error: HTTP " + the status for any status but 200; none when
    // the page has no title or anything failed (logged). Only http(s) addresses are fetched.
    static QCoro::Task<std::optional<QString>> getWebPageTitle(QString address);

    // An address on the maker's web site (the host of the deployment setting).
    static QString makerWebPage(const QString& path);
};
