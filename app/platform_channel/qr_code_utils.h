#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>

// What a scanned code leads to beyond the H5 page: the chapter practice page and the two dialogs,
// installed by the pages that build them. An unset route fails (the page) or is only logged.
struct QrCodeRoutes {
    std::function<void(int chapterIndex)> openChapterPractice;
    std::function<void(const QString& text)> showLoginDialog;
    std::function<void()> showUnsupportedQrcodeDialog;
};

// Routes a scanned code that waited for a login to the page it names.
class QrCodeUtils {
public:
    static constexpr int kNoPractice = -1;

    // The chapter of a practice code waiting for a login; kNoPractice for none.
    static int practiceIndex();
    static void setPracticeIndex(int chapterIndex);
    // The H5 address waiting for a login; empty for none.
    static QString pendingH5Address();
    static void setPendingH5Address(const QString& address);
    static QrCodeRoutes& routes();

    // Opens the chapter practice page; a failure toasts "未知异常". No practice waits afterwards.
    static void goPracticePage();
    // On the whitelist: the page with its fetched title once a user is logged in, else the
    // login dialog (the address keeps waiting). Off it: the unsupported-code dialog.
    static QCoro::Task<> goH5Page(QString address);
};
