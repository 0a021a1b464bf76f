#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class CustomText;

// The home page's floating start button: a teal pill, 272 x 44 design units, centred in the
// available width, with its title in white.
class StartPracticeButton : public QWidget {
    Q_OBJECT
public:
    StartPracticeButton(std::function<void()> onTap, const QString& title,
                        QWidget* parent = nullptr);

    QString title() const;
    QWidget* tapArea() const { return tapArea_; }

private:
    CustomText* title_;
    QWidget* tapArea_;
};

// What a home tab shows without sentences: the empty-list picture above a text.
class _EmptyStateView : public QWidget {
    Q_OBJECT
public:
    // A blank `text` gives the tab's own: "当前暂无内容，练习后可手动收藏句子。" on tab 2,
    // "当前暂无内容。" on every other.
    _EmptyStateView(int tabIndex, const QString& text, QWidget* parent = nullptr);

    static QString shownText(int tabIndex, const QString& text);
    QString text() const;

private:
    CustomText* text_;
};
