/*
 * Builds one of two settings panels by type and lays it out without margins in a fixed width of
 * 320.
 */
#include "widget/tool_tips/article_reading_setting_tool_tips.h"

#include <QVBoxLayout>

#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"

// The panel is picked once, at construction. The cast gives both branches of the choice a common
// pointer type, and the layout then makes this widget the panel's parent.
ArticleReadingSettingToolTips::ArticleReadingSettingToolTips(TaskSet& tasks, SpUtil& preferences,
                                                             int type,
                                                             std::function<void()> onClose,
                                                             QWidget* parent)
    : QWidget(parent),
      settings_(type == 2 ? static_cast<QWidget*>(
                                new ArticleReadingSetting(tasks, preferences, false, onClose))
                          : new ERSetting(tasks, preferences, onClose)) {
    setFixedWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(settings_);
}
