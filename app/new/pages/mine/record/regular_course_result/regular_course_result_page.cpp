#include "new/pages/mine/record/regular_course_result/regular_course_result_page.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/app_info_util.h"
#include "framework/controller_registry.h"
#include "framework/extensions/string_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_logic.h"
#include "new/pages/mine/record/regular_course_result/regular_course_score_ring.h"
#include "new/route/navigator.h"
#include "new/route/route_controller_start.h"
#include "new/widgets/word_widget.h"
#include "page/exam/normal_exam/widget/equal_width_wrap.h"
#include "theme/kx_theme.h"
#include "utils/score_result/score_utils.h"
#include "utils/web_view_utils.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kRcrPageColor = 0xFFF6F9FB;
constexpr QRgb kRcrAccent = 0xFF2BC5D6;
constexpr QRgb kRcrTagColor = 0xFFFF9947;
constexpr QRgb kRcrWrongColor = 0xFFFF5259;
constexpr QRgb kRcrInaccurateColor = 0xFFFFA501;
constexpr QRgb kRcrPanelColor = 0xFFF5F7F7;
constexpr int kRcrFoldButtonFrom = 4;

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

DecoratedBox* rcrBox(QColor color, qreal radius, QMargins padding) {
    BoxDecoration decoration;
    decoration.color = color;
    decoration.borderRadius = BorderRadius::circular(radius);
    auto* made = new DecoratedBox(decoration);
    auto* column = new QVBoxLayout(made);
    column->setContentsMargins(padding);
    column->setSpacing(static_cast<int>(setWidth(10)));
    return made;
}

QMargins rcrCardPadding() {
    const int side = static_cast<int>(setWidth(16));
    return {side, side, side, side};
}

QWidget* rcrLegendDot(QColor color, const QString& label) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(setWidth(4)));
    auto* dot = rcrBox(color, setWidth(4), {});
    dot->setFixedSize(static_cast<int>(setWidth(8)), static_cast<int>(setWidth(8)));
    layout->addWidget(dot);
    layout->addWidget(
        StringExtension::toText(label, 12, rcrTextOptions(KXTheme::ff203d40With50())));
    return row;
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

RegularCourseResultPage::RegularCourseResultPage(QWidget* parent) : BasePage(parent) {
    logic_ = ControllerRegistry::instance().putOwned(
        std::make_shared<RegularCourseResultLogic>(std::make_shared<RegularCourseResultState>(),
                                                   RegularCourseResultLogic::registeredParams()));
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
    BasePage::showEvent(event);
    startOnRoute(logic_, this);
}

QWidget* RegularCourseResultPage::onScaffoldBgWidget() {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(kRcrPageColor);
    auto* background = new DecoratedBox(fill);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    const bool pad = SpUtil::getInstance().getBool(PreferenceKeys::isPad, false);
    column->addWidget(new ImageItem(rcrImagePath(pad ? QStringLiteral("home/score_course_tx_robot")
                                                     : QStringLiteral("rkl/score_course_tx_robot")),
                                    setWidth(300), setWidth(160)),
                      0, Qt::AlignTop | Qt::AlignHCenter);
    column->addStretch(1);
    return background;
}

QList<QWidget*> RegularCourseResultPage::onActions() {
    BoxDecoration fill;
    fill.color = QColor(0, 0, 0, 90);
    fill.borderRadius = BorderRadius::circular(setWidth(14));
    auto* button = new DecoratedBox(fill);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(static_cast<int>(setWidth(14)), static_cast<int>(setWidth(4)),
                            static_cast<int>(setWidth(14)), static_cast<int>(setWidth(4)));
    row->addWidget(StringExtension::toText(QStringLiteral("评价"), 14, rcrTextOptions(Qt::white)));
    feedbackAction_ =
        onCustomClick(button, [this] { appContext().tasks().start(logic_->feedback(this)); });
    logic_->state().showFeedback.ever(feedbackAction_, [this](bool) { updateFeedbackAction(); });
    updateFeedbackAction();
    return {feedbackAction_};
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
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    spinner_ = nullptr;
    errorView_ = nullptr;
    pillText_ = gradeText_ = foldLabel_ = nullptr;
    ring_ = nullptr;
    scoreCard_ = wordCard_ = foldButton_ = retestButton_ = consultButton_ = nullptr;
    scoreGrid_ = nullptr;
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
            options.onRetry = [this] { appContext().tasks().start(logic_->loadResult()); };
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

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }"));
    auto* inner = new QWidget;
    auto* sections = new QVBoxLayout(inner);
    const int side = static_cast<int>(setWidth(20));
    sections->setContentsMargins(side, static_cast<int>(setWidth(12)), side, side);
    sections->setSpacing(static_cast<int>(setWidth(12)));
    sections->addWidget(buildHead());
    auto* scoreHolder = new QWidget;
    scoreSlot_ = new QVBoxLayout(scoreHolder);
    scoreSlot_->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(scoreHolder);
    auto* wordHolder = new QWidget;
    wordSlot_ = new QVBoxLayout(wordHolder);
    wordSlot_->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(wordHolder);
    sections->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    column->addWidget(buildBottomBar());
    rebuildScoreCard();
    rebuildWordCard();
    return page;
}

QWidget* RegularCourseResultPage::buildHead() {
    const RegularCourseResultState& current = state();
    auto* head = new QWidget;
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(setWidth(8)));

    auto* top = new QWidget;
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* pill = rcrBox(QColor(255, 255, 255, 160), setWidth(20),
                        QMargins(static_cast<int>(setWidth(4)), static_cast<int>(setWidth(2)),
                                 static_cast<int>(setWidth(14)), static_cast<int>(setWidth(2))));
    auto* pillRow = new QHBoxLayout;
    pillRow->setSpacing(static_cast<int>(setWidth(6)));
    pillRow->addWidget(new ImageItem(rcrImagePath(QStringLiteral("rkl/score_tx_robot")),
                                     setWidth(40), setWidth(40)));
    const QString percent = current.numberOfDefeatedPlayers
                                ? QString::number(*current.numberOfDefeatedPlayers)
                                : QString();
    pillText_ =
        StringExtension::toText(QStringLiteral("击败了") + percent + QStringLiteral("%的普友"), 14,
                                rcrTextOptions(QColor::fromRgba(KXTheme::kBaseTextColor)));
    pillRow->addWidget(pillText_);
    static_cast<QVBoxLayout*>(pill->layout())->addLayout(pillRow);
    topRow->addWidget(pill, 0, Qt::AlignVCenter);
    topRow->addStretch(1);
    topRow->addWidget(new ImageItem(rcrImagePath(QStringLiteral("rkl/score_bg_gradecard")),
                                    setWidth(128), setWidth(64)));
    column->addWidget(top);

    BoxDecoration cardFill;
    cardFill.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(255, 255, 255, 230), Qt::white}};
    cardFill.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(cardFill);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(rcrCardPadding());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(static_cast<int>(setWidth(6)));
    texts->addWidget(StringExtension::toText(QStringLiteral("你的测试等级"), 14,
                                             rcrTextOptions(KXTheme::ff203d40With75())));
    const double score = current.result ? current.result->score : 0;
    gradeText_ =
        StringExtension::toText(ScoreUtils::getRatingByScore(score), 22,
                                rcrTextOptions(QColor::fromRgba(KXTheme::kBaseTextColor), true));
    texts->addWidget(gradeText_);
    auto* bar = rcrBox(QColor(0x2B, 0xC5, 0xD6, 90), setWidth(2), {});
    bar->setFixedSize(static_cast<int>(setWidth(60)), static_cast<int>(setWidth(4)));
    texts->addWidget(bar);
    if (!current.tip.isEmpty()) {
        auto* tags = new QHBoxLayout;
        for (const QString& tip : current.tip) {
            auto* tag = rcrBox(
                QColor(0xFF, 0x99, 0x47, 30), setWidth(4),
                QMargins(static_cast<int>(setWidth(6)), 0, static_cast<int>(setWidth(6)), 0));
            tag->layout()->addWidget(
                StringExtension::toText(tip, 12, rcrTextOptions(QColor::fromRgba(kRcrTagColor))));
            tags->addWidget(tag);
        }
        tags->addStretch(1);
        texts->addLayout(tags);
    }
    texts->addWidget(
        StringExtension::toText(current.evaluate, 13, rcrTextOptions(KXTheme::ff203d40With50())));
    cardRow->addLayout(texts, 1);
    if (!current.colors.isEmpty()) {
        ring_ = new RegularCourseScoreRing(score, current.colors);
        cardRow->addWidget(ring_, 0, Qt::AlignTop | Qt::AlignRight);
        // The scroll area lays the column out at its minimum: the card keeps the ring whole.
        card->setMinimumHeight(ring_->height() + cardRow->contentsMargins().top() +
                               cardRow->contentsMargins().bottom());
    }
    column->addWidget(card);
    return head;
}

void RegularCourseResultPage::rebuildScoreCard() {
    if (!scoreSlot_) {
        return;
    }
    rcrClearSlot(scoreSlot_);
    scoreCard_ = nullptr;
    scoreGrid_ = nullptr;
    foldButton_ = nullptr;
    foldLabel_ = nullptr;
    // The part scores come from the result file: without it there are none to show.
    if (logic_->isShowScore() && state().wordResult) {
        scoreCard_ = buildScoreCard();
        scoreSlot_->addWidget(scoreCard_);
    }
}

QWidget* RegularCourseResultPage::buildScoreCard() {
    const RegularCourseResultState& current = state();
    auto* card = rcrBox(Qt::white, setWidth(12), rcrCardPadding());
    QList<QWidget*> items;
    for (const RegularCourseScoreItem& item : current.scoreWidgets) {
        auto* cell = new QWidget;
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(static_cast<int>(setWidth(2)));
        cellColumn->addWidget(StringExtension::toText(
            item.value, 20, rcrTextOptions(item.color, true, Qt::AlignHCenter)));
        cellColumn->addWidget(StringExtension::toText(
            item.name, 12, rcrTextOptions(KXTheme::ff203d40With50(), false, Qt::AlignHCenter)));
        items.append(cell);
    }
    EqualWidthWrap::Options grid;
    grid.columns = AppInfoUtil::isPad() ? 6 : 3;
    grid.runSpacing = static_cast<int>(setWidth(20));
    grid.folded = current.isFold.value();
    scoreGrid_ = new EqualWidthWrap(items, grid);
    card->layout()->addWidget(scoreGrid_);
    if (items.size() < kRcrFoldButtonFrom) {
        auto* spacer = new QWidget;
        spacer->setFixedHeight(static_cast<int>(setWidth(10)));
        card->layout()->addWidget(spacer);
        return card;
    }
    BoxDecoration none;
    auto* button = new DecoratedBox(none);
    auto* stack = new QHBoxLayout(button);
    stack->setContentsMargins(0, 0, 0, 0);
    foldLabel_ = StringExtension::toText(
        QString(), 13, rcrTextOptions(QColor::fromRgba(kRcrAccent), false, Qt::AlignHCenter));
    auto* picture = new ImageItem(rcrImagePath(QStringLiteral("rkl/score_bg_foldbtn")),
                                  setWidth(94), setWidth(28));
    auto* pictureLayout = new QHBoxLayout(picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(foldLabel_, 0, Qt::AlignCenter);
    stack->addWidget(picture);
    foldButton_ = onCustomClick(button, [this] { logic_->toggleFold(); });
    card->layout()->addWidget(foldButton_);
    static_cast<QVBoxLayout*>(card->layout())->setAlignment(foldButton_, Qt::AlignHCenter);
    const auto showFold = [this](bool folded) {
        if (scoreGrid_) {
            scoreGrid_->setFolded(folded);
        }
        if (foldLabel_) {
            TextSpan span = foldLabel_->span();
            span.text = folded ? QStringLiteral("展开") : QStringLiteral("折叠");
            foldLabel_->setSpan(std::move(span));
        }
    };
    showFold(current.isFold.value());
    logic_->state().isFold.ever(foldButton_, showFold);
    return card;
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
    auto* card = rcrBox(Qt::white, setWidth(12), rcrCardPadding());
    auto* header = new QHBoxLayout;
    header->setSpacing(static_cast<int>(setWidth(12)));
    header->addWidget(
        StringExtension::toText(QStringLiteral("朗读短文"), 16,
                                rcrTextOptions(QColor::fromRgba(KXTheme::kBaseTextColor), true)));
    header->addStretch(1);
    header->addWidget(rcrLegendDot(QColor::fromRgba(kRcrWrongColor), QStringLiteral("读错/漏读")));
    header->addWidget(rcrLegendDot(QColor::fromRgba(kRcrInaccurateColor), QStringLiteral("不准")));
    static_cast<QVBoxLayout*>(card->layout())->addLayout(header);
    auto* panel = rcrBox(QColor::fromRgba(kRcrPanelColor), setWidth(8), rcrCardPadding());
    panel->layout()->addWidget(
        StringExtension::toText(current.result ? current.result->contentName : QString(), 18,
                                rcrTextOptions(QColor::fromRgba(KXTheme::kBaseTextColor), true)));
    auto* words = new new_widgets::WordWidget(*current.wordResult);
    words->showPinyin(true);
    panel->layout()->addWidget(words);
    card->layout()->addWidget(panel);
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
