#include "new/pages/mine/record/regular_course_result/regular_course_result_page.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/text_view.h"
#include "new/component/score_report/score_bands.h"
#include "new/component/score_report/score_cells_card.h"
#include "new/component/score_report/score_report_head.h"
#include "new/component/score_report/score_text_card.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_logic.h"
#include "new/widgets/word_widget.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/web_view/web_view_utils.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kRcrPageColor = 0xFFF6F9FB;
constexpr QRgb kRcrAccent = 0xFF2BC5D6;

QString rcrImagePath(const QString& name) {
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}

StringExtension::TextOptions rcrTextOptions(QColor color, bool bold = false,
                                            Qt::Alignment align = Qt::AlignLeft) {
    StringExtension::TextOptions options;
    options.color = color;
    options.bold = bold;
    options.textAlign = align;
    return options;
}

// Empties a section's slot before it is filled again.
void rcrClearSlot(QVBoxLayout* slot) {
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace

RegularCourseResultPage::RegularCourseResultPage(const ShellServices& services, QWidget* parent)
    : ScoreReportPage(parent), preferences_(services.preferences) {
    logic_ = ControllerRegistry::instance().putOwned(std::make_shared<RegularCourseResultLogic>(
        services, std::make_shared<RegularCourseResultState>(), score_bands::registeredParams()));
    connect(logic_.get(), &RegularCourseResultLogic::updated, this,
            &RegularCourseResultPage::rebuild);
}

RegularCourseResultPage::~RegularCourseResultPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

RegularCourseResultState& RegularCourseResultPage::state() const {
    return logic_->state();
}

void RegularCourseResultPage::showEvent(QShowEvent* event) {
    ScoreReportPage::showEvent(event);
    startOnRoute(logic_, this);
}

QWidget* RegularCourseResultPage::onScaffoldBgWidget() {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(kRcrPageColor);
    auto* background = new DecoratedBox(fill);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    const bool pad = preferences_.getBool(PreferenceKeys::isPad, false);
    column->addWidget(new ImageItem(rcrImagePath(pad ? QStringLiteral("home/score_course_tx_robot")
                                                     : QStringLiteral("rkl/score_course_tx_robot")),
                                    setWidth(300), setWidth(160)),
                      0, Qt::AlignTop | Qt::AlignHCenter);
    column->addStretch(1);
    return background;
}

QList<QWidget*> RegularCourseResultPage::onActions() {
    return feedbackActions(
        90, [this] { logic_->tasks().start(logic_->feedback(this)); }, state().showFeedback);
}

void RegularCourseResultPage::updateFeedbackAction() {
    const RegularCourseResultState& current = state();
    feedbackAction_->setVisible(current.result && !current.result->contentId.isEmpty() &&
                                current.showFeedback.value());
}

QWidget* RegularCourseResultPage::onBuild() {
    auto* holder = new QWidget;
    body_ = new QVBoxLayout(holder);
    body_->setContentsMargins(0, 0, 0, 0);
    rebuildAll();
    return holder;
}

void RegularCourseResultPage::rebuild(const QString& id) {
    if (!body_) {
        return;
    }
    if (id == QLatin1String("word")) {
        rebuildWordCard();
    } else if (id == QLatin1String("scoreWidgets")) {
        rebuildScoreCard();
    } else {
        rebuildAll();
    }
    if (feedbackAction_) {
        updateFeedbackAction();
    }
}

void RegularCourseResultPage::rebuildAll() {
    dropContent();
    spinner_ = nullptr;
    errorView_ = nullptr;
    head_ = nullptr;
    scoreCard_ = nullptr;
    wordCard_ = retestButton_ = consultButton_ = nullptr;
    scoreSlot_ = wordSlot_ = nullptr;
    switch (state().load) {
        case RegularCourseResultLoad::loading:
            spinner_ = new ProgressRing(setWidth(32), setWidth(3), QColor::fromRgba(kRcrAccent));
            content_ = spinner_;
            body_->addWidget(spinner_, 1, Qt::AlignCenter);
            return;
        case RegularCourseResultLoad::failed: {
            DesktopLoadStateView::Options options;
            options.status = DesktopLoadStatus::error;
            options.isExpand = true;
            options.onRetry = [this] { logic_->tasks().start(logic_->loadResult()); };
            errorView_ = new DesktopLoadStateView(options, new QWidget);
            content_ = errorView_;
            body_->addWidget(errorView_, 1);
            return;
        }
        case RegularCourseResultLoad::loaded:
            content_ = buildLoaded();
            body_->addWidget(content_, 1);
            return;
    }
}

QWidget* RegularCourseResultPage::buildLoaded() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* inner = new QWidget;
    auto* sections = new QVBoxLayout(inner);
    const int side = static_cast<int>(setWidth(20));
    sections->setContentsMargins(side, static_cast<int>(setWidth(12)), side, side);
    sections->setSpacing(static_cast<int>(setWidth(12)));
    sections->addWidget(makeHead(state(), state().result ? state().result->score : 0));
    auto* scoreHolder = new QWidget;
    scoreSlot_ = new QVBoxLayout(scoreHolder);
    scoreSlot_->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(scoreHolder);
    auto* wordHolder = new QWidget;
    wordSlot_ = new QVBoxLayout(wordHolder);
    wordSlot_->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(wordHolder);
    sections->addStretch(1);
    column->addWidget(scrollOver(inner), 1);
    column->addWidget(buildBottomBar());
    rebuildScoreCard();
    rebuildWordCard();
    return page;
}

void RegularCourseResultPage::rebuildScoreCard() {
    if (!scoreSlot_) {
        return;
    }
    rcrClearSlot(scoreSlot_);
    scoreCard_ = nullptr;
    // The part scores come from the result file: without it there are none to show.
    if (logic_->isShowScore() && state().wordResult) {
        scoreSlot_->addWidget(buildScoreCard());
    }
}

QWidget* RegularCourseResultPage::buildScoreCard() {
    scoreCard_ = new ScoreCellsCard(state().scoreWidgets, logic_->state().isFold);
    return scoreCard_;
}

void RegularCourseResultPage::rebuildWordCard() {
    if (!wordSlot_) {
        return;
    }
    rcrClearSlot(wordSlot_);
    wordCard_ = nullptr;
    if (state().wordResult) {
        wordCard_ = buildWordCard();
        wordSlot_->addWidget(wordCard_);
    }
}

QWidget* RegularCourseResultPage::buildWordCard() {
    const RegularCourseResultState& current = state();
    auto* card = new ScoreTextCard(QStringLiteral("朗读短文"), QStringLiteral("读错/漏读"),
                                   current.result ? current.result->contentName : QString());
    auto* words = new new_widgets::WordWidget(*current.wordResult);
    words->showPinyin(true);
    card->panel()->addWidget(words);
    return card;
}

QWidget* RegularCourseResultPage::buildBottomBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    const int side = static_cast<int>(setWidth(20));
    row->setContentsMargins(side, static_cast<int>(setWidth(10)), side,
                            static_cast<int>(setWidth(16)));
    row->setSpacing(static_cast<int>(setWidth(16)));
    row->addStretch(1);
    const auto button = [](const QString& label, bool filled) {
        BoxDecoration decoration;
        decoration.color = filled ? QColor::fromRgba(kRcrAccent) : QColor(Qt::white);
        decoration.borderColor = QColor::fromRgba(kRcrAccent);
        decoration.borderWidth = 1;
        decoration.borderRadius = BorderRadius::circular(setWidth(22));
        auto* made = new DecoratedBox(decoration);
        auto* layout = new QHBoxLayout(made);
        const int vertical = static_cast<int>(setWidth(10));
        layout->setContentsMargins(0, vertical, 0, vertical);
        layout->addWidget(StringExtension::toText(
            label, 16,
            rcrTextOptions(filled ? QColor(Qt::white) : QColor::fromRgba(kRcrAccent), true,
                           Qt::AlignHCenter)));
        made->setFixedWidth(static_cast<int>(setWidth(200)));
        return made;
    };
    retestButton_ = onCustomClick(button(QStringLiteral("再测一次"), false),
                                  [this] { Route::popIfCurrent(this); });
    consultButton_ = onCustomClick(button(QStringLiteral("找老师纠正发音"), true),
                                   [] { WebViewUtils::directToConsultPage(); });
    row->addWidget(retestButton_);
    row->addWidget(consultButton_);
    row->addStretch(1);
    return bar;
}
