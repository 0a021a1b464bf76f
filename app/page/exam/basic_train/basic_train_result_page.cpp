#include "page/exam/basic_train/basic_train_result_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/basic_train/basic_train_result_page_sections.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"
#include "widget/result_bottom_parts.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kTrainResultBandHeight = 340;
constexpr qreal kTrainResultTopBarTop = 40;
constexpr qreal kTrainResultTopBarHeight = 48;

// The page's layers: the band at the top, the column over the whole page, the top bar over both.
class TrainResultMobileStack : public QWidget {
public:
    TrainResultMobileStack(QWidget* band, QWidget* scroll, QWidget* topBar)
        : band_(band), scroll_(scroll), topBar_(topBar) {
        band_->setParent(this);
        scroll_->setParent(this);
        topBar_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        band_->setGeometry(0, 0, width(), qRound(setWidth(kTrainResultBandHeight)));
        scroll_->setGeometry(rect());
        topBar_->setGeometry(0, qRound(setWidth(kTrainResultTopBarTop)), width(),
                             qRound(setWidth(kTrainResultTopBarHeight)));
        band_->lower();
        topBar_->raise();
    }

private:
    QWidget* band_;
    QWidget* scroll_;
    QWidget* topBar_;
};

QColor trainResultPageInk(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

BasicTrainResultPage::BasicTrainResultPage(const TrainingServices& services, Args args,
                                           MediaEnvironment environment, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      environment_(std::move(environment)) {
    if (args_.taskId) {
        EventBusUtil::getInstance().fire(EventUpTask{*args_.taskId, args_.trainAiPaper.score});
    }
    BasicTrainResultProvider& provider = globalProvider().readNotifier(basicTrainResultProvider);
    provider.initData(args_.trainAiPaper);
    QPointer<BasicTrainResultPage> self(this);
    listener_ = provider.addListener(
        [self](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
            if (self && self->isBuilt() &&
                (previous.hasComment != next.hasComment ||
                 previous.comment.has_value() != next.comment.has_value() ||
                 (next.comment && previous.comment->toString() != next.comment->toString()))) {
                self->buildReviewBar(next);
            }
        });
}

BasicTrainResultPage::~BasicTrainResultPage() {
    BasicTrainResultProvider& provider = globalProvider().readNotifier(basicTrainResultProvider);
    provider.removeListener(listener_);
    provider.clear();
}

QWidget* BasicTrainResultPage::buildUI() {
    BoxDecoration band;
    band.gradient = LinearGradient{
        {0, 0}, {0, 1}, {QColor::fromRgba(0xFF35B7C8), QColor::fromRgba(0xFFF6F9FB)}};
    headerBand_ = new DecoratedBox(band);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = qRound(setWidth(8));
    column->setContentsMargins(side, qRound(setWidth(48 + 40)), side, qRound(setWidth(72)));
    column->setSpacing(qRound(setWidth(12)));
    scoreCard_ = new BasicTrainResultCard(args_.trainAiPaper, false);
    column->addWidget(scoreCard_);
    wordSections_ = basicTrainResultWordSections(args_.trainAiPaper, false,
                                                 services_.controls.terms, environment_);
    for (QWidget* section : wordSections_) {
        column->addWidget(section);
    }
    motto_ = new CustomText(QStringLiteral("熟能生巧，多加练习，就会有收获！"),
                            font_config::textStyle(font_config::kNormalWeight, 12),
                            trainResultPageInk(0.5));
    column->addWidget(motto_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scrollView_ = new KXScrollView(content);
    scrollView_->setStyleSheet(QStringLiteral("background: transparent;"));

    stack_ = new TrainResultMobileStack(headerBand_, scrollView_, _buildTopCloseFeedback());
    buildReviewBar(globalProvider().read(basicTrainResultProvider));
    return stack_;
}

QWidget* BasicTrainResultPage::_buildTopCloseFeedback() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(qRound(setWidth(12)), 0, qRound(setWidth(16)), 0);
    closeButton_ = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/train/result/actionbar_ic_close_blackbase.png"),
                      setWidth(28), setWidth(28)),
        [] { ones().back(); });
    row->addWidget(closeButton_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    const qreal chipHeight = setWidth(24);
    BoxDecoration look;
    look.color = QColor(0, 0, 0, qRound(255 * 0.3));
    look.borderRadius = BorderRadius::circular(chipHeight / 2);
    auto* chip = new DecoratedBox(look);
    chip->setFixedHeight(qRound(chipHeight));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(qRound(setWidth(10)), 0, qRound(setWidth(10)), 0);
    chipRow->addWidget(new CustomText(QStringLiteral("报错"),
                                      font_config::textStyle(font_config::kNormalWeight, 12),
                                      QColor(Qt::white)));
    CustomClickOptions options;
    options.borderRadius = chipHeight / 2;
    feedbackChip_ = onCustomClick(
        chip, [&tasks = services_.tasks] { showTrainFeedbackBottomSheet(tasks); }, options);
    row->addWidget(feedbackChip_, 0, Qt::AlignVCenter);
    return bar;
}

void BasicTrainResultPage::buildReviewBar(const BasicTrainResultModel& model) {
    if (reviewBar_) {
        reviewBar_->hide();
        reviewBar_->deleteLater();
    }
    reviewBar_ = nullptr;
    reviewButton_ = nullptr;
    if (!model.hasComment || !model.comment || !stack_) {
        return;
    }
    const qreal height = setWidth(44);
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* button = new DecoratedBox(look);
    button->setFixedHeight(qRound(height));
    auto* buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(
        new CustomText(QStringLiteral("老师点评详情"),
                       font_config::textStyle(font_config::kMediumWeight, 15), QColor(Qt::white)),
        0, Qt::AlignCenter);
    const ZelTestDuxueTasksDataStudentTaskDetailComment comment = *model.comment;
    CustomClickOptions options;
    options.borderRadius = height / 2;
    reviewButton_ = onCustomClick(
        button,
        [&tasks = services_.tasks, comment] {
            clog(QStringLiteral("showTaskComment ") + comment.toString());
            result_bottom_parts::showTaskComment(tasks, comment);
        },
        options);
    auto* padded = new QWidget;
    auto* paddedRow = new QVBoxLayout(padded);
    const int side = qRound(setWidth(16));
    paddedRow->setContentsMargins(side, qRound(setWidth(8)), side, qRound(setWidth(8)));
    paddedRow->addWidget(reviewButton_);
    BottomWidgetOptions barOptions;
    barOptions.isShowTopBorder = true;
    BottomWidget* bar = bottomWidget(padded, stack_, barOptions);
    bar->show();
    reviewBar_ = bar;
}
