/*
 * Lays out a teacher's comment as one white rounded card with the title, the content and the name
 * under each other, all sizes scaled from design units. The whole layout is made once in the
 * constructor from the stored comment, so a changed comment needs a new widget.
 */
#include "page/exam/machine_exam/machine_result/widget/user_popup_content.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/exam/machine_exam/machine_result/machine_result_text.h"

_UserPopupContent::_UserPopupContent(TaskDetailComment comment, QWidget* parent)
    : QWidget(parent), comment_(std::move(comment)) {
    using SizeExtension::setWidth;
    namespace look = machine_result_text;
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(3);
    auto* card = new DecoratedBox(white);
    auto* column = new QVBoxLayout(card);
    const int margin = qRound(setWidth(15));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(qRound(setWidth(8)));
    // A missing title, content or name becomes an empty text rather than a skipped row.
    column->addWidget(look::text(comment_.commentTitle.value_or(QString()), 14, look::dark(),
                                 {.weight = 500, .wrap = true}));
    column->addWidget(look::text(comment_.commentContent.value_or(QString()), 13, look::dark(0.8),
                                 {.wrap = true}));
    column->addWidget(look::text(comment_.adminName.value_or(QString()), 12, look::dark(0.5)));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    // Only the width is fixed: the wrapped texts get 279 - 2 * 15 = 249 design units and grow
    // downwards.
    setFixedWidth(qRound(setWidth(279)));
}
