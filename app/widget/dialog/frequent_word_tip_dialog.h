#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class SpUtil;
class TabController;
class QStackedWidget;

// The users who have seen the frequent-word tip, kept under "frequentWordTipShowedUsers" as
// ids each followed by a ",". Ids are compared whole: user 1 is not taken for user 12.
class FrequentWordTipShowedUsers {
public:
    explicit FrequentWordTipShowedUsers(SpUtil& store) : store_(store) {}

    bool contains(const QString& userId) const;
    // True, with the id stored, when the user had not seen the tip; an empty id never has.
    bool claim(const QString& userId);

private:
    SpUtil& store_;
};

// The desktop tip on how words get into and out of the frequent-wrong-words list: two pages
// that swipe, their dots, and "知道了"; the dialog's title follows the page shown.
class FrequentWordTipContent : public QWidget {
    Q_OBJECT
public:
    explicit FrequentWordTipContent(QWidget* parent = nullptr);

    int page() const;
    void showPage(int page);
    static QString titleOf(int page);

signals:
    void pageChanged(int page);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TabController* pages_;
    QStackedWidget* stack_;
    QList<QWidget*> dots_;
    int pressX_ = 0;
};

// Opens the tip; however it closes, "showFrequentWordTipDialog onDismiss" is logged and
// `onDismiss` runs.
void showFrequentWordTipDialog(std::function<void()> onDismiss);
