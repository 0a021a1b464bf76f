/*
 * Holds what the score report pages share: null-tolerant access to the views of the head and the
 * cells card, the "评价" action for the bar, and the scrolling and replacing of the body's content.
 * Subclasses build the parts and set the members; the accessors forward to whatever is set at that
 * moment.
 */
#include "new/component/score_report/score_report_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QScrollArea>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/component/score_report/score_cells_card.h"
#include "theme/scroll_area_look.h"

// Before makeHead has run there is no head, so callers must expect null, here and in the accessors
// that follow.
TextView* ScoreReportPage::pillText() const {
    return head_ ? head_->pillText() : nullptr;
}

TextView* ScoreReportPage::gradeText() const {
    return head_ ? head_->gradeText() : nullptr;
}

ScoreReportRing* ScoreReportPage::ring() const {
    return head_ ? head_->ring() : nullptr;
}

QWidget* ScoreReportPage::scoreGrid() const {
    return scoreCard_ ? scoreCard_->grid() : nullptr;
}

QWidget* ScoreReportPage::foldButton() const {
    return scoreCard_ ? scoreCard_->foldButton() : nullptr;
}

TextView* ScoreReportPage::foldLabel() const {
    return scoreCard_ ? scoreCard_->foldLabel() : nullptr;
}

// Uses the virtual updateFeedbackAction, which is pure in this class, so it must not be called
// from this class's constructor.
QList<QWidget*> ScoreReportPage::feedbackActions(int shadeAlpha, std::function<void()> tapped,
                                                 Rx<bool>& shown) {
    using SizeExtension::setWidth;
    BoxDecoration fill;
    fill.color = QColor(0, 0, 0, shadeAlpha);
    fill.borderRadius = BorderRadius::circular(setWidth(14));
    auto* button = new DecoratedBox(fill);
    auto* row = new QHBoxLayout(button);
    const int side = static_cast<int>(setWidth(14));
    const int vertical = static_cast<int>(setWidth(4));
    row->setContentsMargins(side, vertical, side, vertical);
    StringExtension::TextOptions text;
    text.color = Qt::white;
    row->addWidget(StringExtension::toText(QStringLiteral("评价"), 14, text));
    // Set before the subscription and the first update, so that an override of
    // updateFeedbackAction finds the action in place.
    feedbackAction_ = onCustomClick(button, std::move(tapped));
    shown.ever(feedbackAction_, [this](bool) { updateFeedbackAction(); });
    // Called once directly so that the action matches `shown` from the start and not just after
    // its next change.
    updateFeedbackAction();
    return {feedbackAction_};
}

QScrollArea* ScoreReportPage::scrollOver(QWidget* inner) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets `inner` follow the viewport's width; with the horizontal bar off, a part wider than
    // that could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    makeScrollAreaSeeThrough(*scroll);
    // The scroll area takes ownership of `inner` here.
    scroll->setWidget(inner);
    return scroll;
}

void ScoreReportPage::dropContent() {
    if (content_) {
        // Deletion waits for the event loop, so the old content is hidden at once to keep it from
        // showing beside its successor. Waiting also allows a drop from inside a handler of the
        // content itself. content_ turns null by itself when the deletion runs.
        content_->hide();
        content_->deleteLater();
    }
}
