/*
 * Shows one essay as a scrollable column of paragraphs and ties a controller to the widget's
 * lifetime. The constructor registers the controller under the essay's id, and each updated signal
 * from it runs rebuild, which throws the old column away and makes a new one from the state.
 */
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_widget.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/fan_wen_item_logic.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;

namespace {

// Each paragraph opens with seven spaces.
const QString kFanWenIndent = QStringLiteral("       ");

TextView* fanWenParagraph(const QString& text, double fontSize) {
    TextSpan span;
    span.text = kFanWenIndent + text;
    span.style.fontSize = fontSize;
    span.style.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    span.style.height = 2.0;
    span.style.fontWeight = 500;
    return new TextView(std::move(span));
}

}  // namespace

FanWenItemWidget::FanWenItemWidget(std::shared_ptr<CourseListDataChaptersContentsEssays> essay,
                                   TaskSet& tasks, const SpUtil& preferences, QWidget* parent)
    : QWidget(parent), tag_(essay->essayId), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    auto state = std::make_shared<FanWenItemState>();
    state->essay = std::move(essay);
    ControllerRegistry& registry = ControllerRegistry::instance();
    // An earlier page of the same essay may still hold this tag, so its entry is cleared before
    // this page's controller takes the place.
    registry.remove<FanWenItemLogic>(tag_);
    logic_ = registry.putPermanent(
        std::make_shared<FanWenItemLogic>(tasks, preferences, std::move(state)), tag_);
    connect(logic_.get(), &FanWenItemLogic::updated, this, &FanWenItemWidget::rebuild);
    rebuild();
}

FanWenItemWidget::~FanWenItemWidget() {
    ControllerRegistry& registry = ControllerRegistry::instance();
    // Suppose a second page for the same essay was built before this one goes: the tag then leads
    // to the second page's controller, which must stay registered, so only an own entry is
    // removed.
    if (registry.find<FanWenItemLogic>(tag_) == logic_) {
        registry.remove<FanWenItemLogic>(tag_);
    }
    logic_->close();
}

void FanWenItemWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnRoute(logic_, this);
}

void FanWenItemWidget::rebuild() {
    if (content_) {
        // deleteLater runs from the event loop, so the old column is hidden now to keep it from
        // showing beside the new one.
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    const FanWenItemState& state = logic_->state();
    // Without paragraphs the page stays blank until a later updated signal finds some.
    if (state.essay->texts.empty()) {
        return;
    }
    auto* column = new QWidget;
    auto* paragraphs = new QVBoxLayout(column);
    const int side = qRound(setWidth(19));
    paragraphs->setContentsMargins(side, qRound(setWidth(10)), side, qRound(setWidth(90)));
    paragraphs->setSpacing(0);
    for (const QString& text : state.essay->texts) {
        paragraphs->addWidget(fanWenParagraph(text, state.fontSizes));
    }
    paragraphs->addStretch(1);
    content_ = new KXScrollView(column);
    layout_->addWidget(content_);
}
