/*
 * Builds a chapter header as a row holding one styled text with a left margin. The returned widget
 * has no parent, so the caller must place it in a layout or delete it.
 */
#include "page/windows/tongue_twister/tongue_twister_chapter_title.h"

#include <QHBoxLayout>

#include "config/font_config.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

QWidget* tongueTwisterChapterTitle(const QString& chapterName) {
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(desktopLength(16), 0, 0, 0);
    row->addWidget(new CustomText(chapterName,
                                  font_config::textStyle(font_config::kMediumWeight, 11),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)));
    return title;
}
