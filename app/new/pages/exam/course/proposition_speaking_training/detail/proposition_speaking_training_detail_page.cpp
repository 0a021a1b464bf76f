/*
 * Draws a topic's tab by replacing its whole content: a change of the controller's data or of the
 * last score discards the scroll view and builds a new one from the state. The constructor creates
 * state and controller, registers the controller, subscribes to it and draws once, while starting
 * it is left to showEvent. Without a guide the tab stays empty, whatever the score. The destructor
 * closes the controller and takes it out of the registry.
 */
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/width_fitted_image.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_logic.h"
#include "theme/kx_theme.h"
#include "utils/score_result/score_utils.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kDetailPanelColor = 0xFFF6F9FB;

TextView* detailText(const QString& text, qreal size, QColor color, bool bold = false) {
    TextSpan span;
    span.text = text;
    span.style.fontSize = size;
    span.style.color = color;
    if (bold) {
        span.style.fontWeight = 700;
    }
    return new TextView(std::move(span));
}

QWidget* detailSection(const QString& icon, const QString& heading,
                       const std::vector<QString>& lines) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(8)));
    auto* head = new QHBoxLayout;
    head->setSpacing(qRound(setWidth(6)));
    head->addWidget(new ImageItem(icon, setWidth(16), setWidth(16)));
    head->addWidget(detailText(heading, 16, QColor::fromRgba(KXTheme::kBaseTextColor), true), 1);
    // head has no parent until this call, which also moves the icon and the heading under section.
    column->addLayout(head);
    // Each line gets a label of its own, so the column's spacing separates them; an empty list
    // leaves just the heading.
    for (const QString& line : lines) {
        column->addWidget(detailText(line, 14, KXTheme::ff203d40With75()));
    }
    return section;
}

}  // namespace

PropositionSpeakingTrainingDetailPage::PropositionSpeakingTrainingDetailPage(
    std::shared_ptr<CourseListDataChaptersContents> content, const NormalExamServices& services,
    QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    auto state = std::make_shared<PropositionSpeakingTrainingDetailState>();
    // The topic has to be in the state before the controller starts, since onReady reads its id
    // and guide address from there.
    state->content = std::move(content);
    logic_ = ControllerRegistry::instance().putOwned(
        std::make_shared<PropositionSpeakingTrainingDetailLogic>(services, std::move(state)));
    connect(logic_.get(), &PropositionSpeakingTrainingDetailLogic::updated, this,
            &PropositionSpeakingTrainingDetailPage::rebuild);
    // getLastAiPaper sets the score without emitting updated(), so the score needs this listener
    // of its own to reach the screen.
    logic_->state().lastScore.ever(this, [this](double) { rebuild(); });
    rebuild();
}

PropositionSpeakingTrainingDetailPage::~PropositionSpeakingTrainingDetailPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

PropositionSpeakingTrainingDetailState& PropositionSpeakingTrainingDetailPage::state() const {
    return logic_->state();
}

void PropositionSpeakingTrainingDetailPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnRoute(logic_, this);
}

void PropositionSpeakingTrainingDetailPage::rebuild() {
    // deleteLater keeps the old view alive until control is back in the event loop. Hiding it at
    // once stops it from taking up room in the layout beside the new one.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // A plain pointer into the old view. Clearing it before the early return keeps
    // lastTrainingRow() from handing out a row that is about to be deleted.
    lastRow_ = nullptr;
    const PropositionSpeakingTrainingDetailState& current = state();
    if (!current.secretBook) {
        return;
    }
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    const int side = qRound(setWidth(16));
    column->setContentsMargins(side, qRound(setWidth(12)), side, qRound(setWidth(20)));
    column->setSpacing(qRound(setWidth(16)));
    // 0 is both the starting value and what upContent resets to, so it counts as no score and
    // leaves the row out.
    if (current.lastScore.value() != 0) {
        lastRow_ = buildLastTraining();
        column->addWidget(lastRow_);
    }
    column->addWidget(new WidthFittedImage(current.secretBook->tg));
    column->addWidget(detailSection(QStringLiteral("assets/image/exam/train_ic_notice.png"),
                                    QStringLiteral("注意要点"), current.secretBook->zyyd));
    column->addWidget(detailSection(QStringLiteral("assets/image/exam/train_ic_thinking.png"),
                                    QStringLiteral("思路拓展"), current.secretBook->sltz));
    // Takes the spare height, so a short guide stays together at the top instead of being spread
    // over the tab.
    column->addStretch(1);
    content_ = new KXScrollView(inner);
    layout_->addWidget(content_);
}

QWidget* PropositionSpeakingTrainingDetailPage::buildLastTraining() {
    const double score = state().lastScore.value();
    BoxDecoration look;
    look.color = QColor::fromRgba(kDetailPanelColor);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(look);
    auto* row = new QHBoxLayout(panel);
    const int across = qRound(setWidth(12));
    const int down = qRound(setWidth(10));
    // The right margin, beside the arrow picture, is half the left one by integer division: 12
    // gives 6, and so does 13.
    row->setContentsMargins(across, down, across / 2, down);
    row->addWidget(detailText(QStringLiteral("上次训练"), 14,
                              QColor::fromRgba(KXTheme::kBaseTextColor), true));
    // Pushes the score and the arrow to the right edge, away from the label.
    row->addStretch(1);
    row->addWidget(detailText(ScoreUtils::getRatingByScore(score) + u' ' +
                                  dart::doubleToString(score) + QStringLiteral("分"),
                              14, KXTheme::ff203d40With75()));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/rkl_ic_spread.png"), setWidth(24),
                                 setWidth(24)));
    // The handler holds the controller weakly, so the row does not prolong its life, and a tap
    // after it has gone does nothing.
    std::weak_ptr<PropositionSpeakingTrainingDetailLogic> weak = logic_;
    QWidget* tap = onCustomClick(panel, [weak] {
        if (const auto held = weak.lock()) {
            held->openRecords();
        }
    });
    tap->setObjectName(QStringLiteral("lastTraining"));
    return tap;
}
