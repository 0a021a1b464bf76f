/*
 * Builds a bottom dialog of fixed height from a title and a lesson list obtained through the
 * shared views, and passes the tapped content to the caller once the dialog has been told to
 * close.
 */
#include "new/dialog/dialog_course_all_content.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/shared_views.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/dialog_util.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

DialogCourseAllContent::DialogCourseAllContent(
    CourseListDataChapters chapter,
    std::function<void(const CourseListDataChaptersContents&)> onSelected, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("DialogCourseAllContent"));
    setFixedHeight(qRound(setWidth(500)));
    QVBoxLayout* column = bottomDialogCardColumn(this);

    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignCenter;
    titleLook.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    auto* title = new CustomText(QStringLiteral("更换试题"), font_config::bold16(), titleLook);
    title->setFixedHeight(qRound(setWidth(40)));
    column->addWidget(title);

    list_ = sharedViews().courseLessons(
        chapter,
        [onSelected = std::move(onSelected)](const CourseListDataChaptersContents& content) {
            // The close may end this dialog and its list; keep what runs after it.
            const CourseListDataChaptersContents chosen = content;
            // Copied out of the lambda, because the lambda's own captures may be destroyed
            // together with the list.
            const auto selected = onSelected;
            DialogUtil::close();
            if (selected) {
                selected(chosen);
            }
        });
    // Without a list the dialog shows just its title, and contentList stays null.
    if (!list_) {
        return;
    }
    // The stretch gives the list all the height under the title: 500 less 40 leaves 460 design
    // units.
    column->addWidget(new KXScrollView(list_), 1);
}
