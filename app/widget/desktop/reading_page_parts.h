#pragma once

#include <functional>

#include <QString>

#include "widget/tips/tips_widget.h"

class ImageItem;
class QVBoxLayout;
class QWidget;

// The parts the desktop reading and study pages build alike: header actions, the white panel,
// footer buttons and links.
namespace article_reading_desk_top {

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

}  // namespace article_reading_desk_top
