/*
 * Builds the shared button and icon widgets of a result page's bottom bar and opens the comment
 * sheet. The two builders return widgets without a parent and without click handling, so the
 * caller has to place them and attach the action.
 */
#include "widget/result_bottom_parts.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_details_task_review.h"
#include "widget/machine_result_page_look.h"
#include "widget/text/machine_result_text.h"

namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace result_bottom_parts {

QWidget* roundButton(const QString& label, bool filled) {
    // The two looks mirror each other: white label on accent without a border, or accent label on
    // white with a border of 1.
    BoxDecoration fill;
    fill.color = filled ? QColor::fromRgba(look::kAccent) : QColor(Qt::white);
    fill.borderColor = filled ? QColor(Qt::transparent) : QColor::fromRgba(look::kAccent);
    fill.borderWidth = filled ? 0 : setWidth(1);
    // 22 is half of the height of 44, which turns both ends into half circles. Change the two
    // together.
    fill.borderRadius = BorderRadius::circular(setWidth(22));
    auto* button = new DecoratedBox(fill);
    button->setFixedHeight(setWidthPx(44));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        mrt::text(label, 16, filled ? QColor(Qt::white) : QColor::fromRgba(look::kAccent),
                  {.weight = 600}),
        0, Qt::AlignCenter);
    return button;
}

QWidget* testAgainIcon(const QString& picture) {
    auto* icon = new QWidget;
    auto* column = new QVBoxLayout(icon);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(2));
    column->addWidget(new ImageItem(picture, setWidth(24), setWidth(24)), 0, Qt::AlignHCenter);
    column->addWidget(mrt::text(QStringLiteral("再测一次"), 10, QColor::fromRgba(look::kText)), 0,
                      Qt::AlignHCenter);
    return icon;
}

void showTaskComment(TaskSet& tasks, const ZelTestDuxueTasksDataStudentTaskDetailComment& comment) {
    DialogDetailsTaskReview::Fields fields;
    fields.comment = comment;
    // The result is dropped explicitly, so callers learn nothing here about how the sheet was
    // closed.
    static_cast<void>(
        DialogUtil::showDialogBottom(new DialogDetailsTaskReview(tasks, std::move(fields))));
}

}  // namespace result_bottom_parts
