#pragma once

#include <functional>

#include <QString>

#include "widget/tips/tips_widget.h"

class DesktopLoadStateView;
class ImageItem;
class QVBoxLayout;
class QWidget;
struct ArticleReadingModel;

namespace article_reading_desk_top {

// The footer buttons a course's learn type offers.
struct FooterButtons {
    bool recording = false;  // "朗读录音"
    bool test = false;       // "测试评分"

    bool operator==(const FooterButtons&) const = default;
};

// "" the test only, "1" both, "2" the free reading only, "3" the test only, anything else none.
FooterButtons footerButtonsFor(const QString& learnType);

// An icon before a short text, as the header's actions show them; `icon` receives the icon.
QWidget* headerAction(const QString& iconPath, const QString& label, ImageItem** icon);

// The white rounded panel of a reading page; `column` receives the column it stacks its parts in.
QWidget* readingPanel(const QString& objectName, QVBoxLayout** column);

// A header row: `centre` in the middle and `actions` at the right end, over the same line.
QWidget* readingHeader(const QString& objectName, QWidget* centre, QWidget* actions);

// The header's "拼音" switch and its "学习设置" entry, which opens `settings` in a tip below it.
struct PinyinAndSettings {
    QWidget* row = nullptr;
    QWidget* pinyinSwitch = nullptr;
    ImageItem* pinyinIcon = nullptr;
    QWidget* settingsAction = nullptr;
    ImageItem* settingsIcon = nullptr;
};
PinyinAndSettings pinyinAndSettings(const QString& pinyinIcon, std::function<void()> onPinyin,
                                    const QString& settingsIcon, QWidget* settings,
                                    TipController& controller, TipsOptions tip);

// A rounded footer button: filled teal, or outlined teal on white; `wide` for a button alone.
QWidget* footerButton(const QString& label, bool filled, bool wide, std::function<void()> onTap);

// A teal text link with the exit icon after it, as "测试记录".
QWidget* exitLink(const QString& text, std::function<void()> onTap);

// Puts `next` in place of what `holder` shows; the old view goes on the next turn, as the change
// may come from a tap inside it.
void replaceIn(QVBoxLayout* holder, QWidget* next);

// The reading state's content as its load stands: loading, the failure with `onRetry`, a busy
// column while no paragraph has come, else the view `list` builds of the paragraphs.
DesktopLoadStateView* readingLoadState(const ArticleReadingModel& state,
                                       std::function<void()> onRetry,
                                       const std::function<QWidget*()>& list);

}  // namespace article_reading_desk_top
