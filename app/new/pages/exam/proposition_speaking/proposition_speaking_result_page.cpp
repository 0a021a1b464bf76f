#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/pad_image.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_view.h"
#include "new/component/score_report/score_bands.h"
#include "new/component/score_report/score_cells_card.h"
#include "new/component/score_report/score_report_head.h"
#include "new/component/score_report/score_text_card.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_logic.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"
#include "widget/audio_player/machine_result_audio_player.h"
#include "widget/result_bottom_parts.h"
#include "widget/text/article_widget.h"
#include "widget/web_view/web_view_utils.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kPsrRuleColor = 0xFFE8ECEF;
constexpr QRgb kPsrPageColor = 0xFFF6F9FB;
const QString kPsrTestAgainPicture =
    QStringLiteral("assets/image/machine_exam/result/score_ic_testagain.png");

int psrPx(qreal design) {
    return static_cast<int>(setWidth(design));
}

QString psrpFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

PropositionSpeakingResultPage::PropositionSpeakingResultPage(const NormalExamServices& services,
                                                             QWidget* parent)
    : PropositionSpeakingResultPage(std::nullopt, services, MediaEnvironment::system(), parent) {}

PropositionSpeakingResultPage::PropositionSpeakingResultPage(QVariantMap arguments,
                                                             const NormalExamServices& services,
                                                             MediaEnvironment environment,
                                                             QWidget* parent)
    : PropositionSpeakingResultPage(std::optional<QVariantMap>(std::move(arguments)), services,
                                    std::move(environment), parent) {}

PropositionSpeakingResultPage::PropositionSpeakingResultPage(std::optional<QVariantMap> arguments,
                                                             const NormalExamServices& services,
                                                             MediaEnvironment environment,
                                                             QWidget* parent)
    : ScoreReportPage(parent),
      services_(services),
      arguments_(std::move(arguments)),
      environment_(std::move(environment)) {
    logic_ =
        ControllerRegistry::instance().putOwned(std::make_shared<PropositionSpeakingResultLogic>(
            services, std::make_shared<PropositionSpeakingResultState>(),
            score_bands::registeredParams()));
    connect(logic_.get(), &PropositionSpeakingResultLogic::updated, this,
            &PropositionSpeakingResultPage::rebuild);
}

PropositionSpeakingResultPage::~PropositionSpeakingResultPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

PropositionSpeakingResultState& PropositionSpeakingResultPage::state() const {
    return logic_->state();
}

QList<ArticleWidget*> PropositionSpeakingResultPage::articleWidgets() const {
    return wordCard_ ? wordCard_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}

void PropositionSpeakingResultPage::showEvent(QShowEvent* event) {
    ScoreReportPage::showEvent(event);
    if (!arguments_ || logic_->isInitialised()) {
        startOnRoute(logic_, this);
        return;
    }
    logic_->start(*arguments_);
    QMetaObject::invokeMethod(
        this, [logic = logic_] { logic->ready(); }, Qt::QueuedConnection);
}

QList<QWidget*> PropositionSpeakingResultPage::onActions() {
    return feedbackActions(
        77, [this] { services_.tasks.start(logic_->feedback(this)); }, state().showFeedback);
}

void PropositionSpeakingResultPage::updateFeedbackAction() {
    const PropositionSpeakingResultState& current = state();
    feedbackAction_->setVisible(current.aiPaper &&
                                !current.aiPaper->contentId.value_or(QString()).isEmpty() &&
                                current.showFeedback.value());
}

QWidget* PropositionSpeakingResultPage::onBuild() {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(kPsrPageColor);
    auto* holder = new DecoratedBox(fill);
    body_ = new QVBoxLayout(holder);
    body_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

void PropositionSpeakingResultPage::rebuild() {
    if (!body_) {
        return;
    }
    dropContent();
    head_ = nullptr;
    scoreCard_ = nullptr;
    wordCard_ = nullptr;
    audioPlayer_ = nullptr;
    testAgainButton_ = nullptr;
    commentButton_ = nullptr;
    if (feedbackAction_) {
        updateFeedbackAction();
    }
    if (!state().aiPaper) {
        content_ = nullptr;
        return;
    }
    auto* inner = new QWidget;
    auto* sections = new QVBoxLayout(inner);
    const int margin = psrPx(7.2);
    sections->setContentsMargins(margin, margin, margin, margin);
    sections->setSpacing(psrPx(12));
    sections->addWidget(makeHead(state(), state().aiPaper->score));
    if (logic_->isShowScore() && !state().scoreWidgets.empty()) {
        scoreCard_ = new ScoreCellsCard(state().scoreWidgets, state().scoreCollapsed);
        sections->addWidget(scoreCard_);
    }
    if (!state().pa.empty()) {
        wordCard_ = buildWordCard();
        sections->addWidget(wordCard_);
    }
    sections->addWidget(buildBottomBar());
    sections->addSpacing(psrPx(20));
    sections->addStretch(1);
    QScrollArea* scroll = scrollOver(inner);
    content_ = scroll;
    body_->addWidget(scroll, 1);
}

QWidget* PropositionSpeakingResultPage::buildWordCard() {
    const AiPaper& paper = *state().aiPaper;
    auto* card = new ScoreTextCard(QStringLiteral("命题说话"), QStringLiteral("读错"),
                                   paper.topicTitle.value_or(QString()));
    for (const ArticleParagraph& paragraph : state().pa) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowPy = false;
        options.isShowMark = false;
        options.isWordWord = false;
        options.follow = false;
        options.enableDyePin = true;
        options.bottomSheetTitle = paper.getSubTitle();
        card->panel()->addWidget(new ArticleWidget(std::move(options)));
    }
    BoxDecoration line;
    line.color = QColor::fromRgba(kPsrRuleColor);
    auto* rule = new DecoratedBox(line);
    rule->setFixedHeight(1);
    card->panel()->addWidget(rule);
    audioPlayer_ =
        new MachineResultAudioPlayer(localAudioPath(), std::nullopt, nullptr, environment_);
    card->panel()->addWidget(audioPlayer_);
    return card;
}

QString PropositionSpeakingResultPage::localAudioPath() const {
    const QString& id = state().aiPaper->id;
    // An id that is no file name names no local recording.
    return PathGuard::isSafeComponent(id) ? FileUtils::localRootPath() + id + QStringLiteral(".mp3")
                                          : QString();
}

QWidget* PropositionSpeakingResultPage::buildBottomBar() {
    const PropositionSpeakingResultState& current = state();
    BoxDecoration fill;
    fill.color = Qt::white;
    fill.boxShadow = {BoxShadow{QColor(0, 0, 0, 20), {0, -1}, 2}};
    auto* bar = new DecoratedBox(fill);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(psrPx(16), psrPx(8), psrPx(16), psrPx(8));
    row->setSpacing(0);
    QPointer<PropositionSpeakingResultPage> self(this);
    if (current.byTask) {
        row->addSpacing(psrPx(16));
    } else {
        testAgainButton_ = onCustomClick(
            result_bottom_parts::testAgainIcon(PadImage::cvtImgByDvcType(kPsrTestAgainPicture)),
            [self] {
                if (self) {
                    self->logic_->testAgain(self);
                }
            });
        testAgainButton_->setFixedWidth(psrPx(84));
        row->addWidget(testAgainButton_, 0, Qt::AlignVCenter);
    }
    const bool comment = current.hasComment && current.taskComment.has_value();
    clog(QStringLiteral("normalButton hasTestAgain ") + psrpFlag(!current.byTask) +
         QStringLiteral(",hasComment ") + psrpFlag(current.hasComment));
    commentLabel_ = comment ? QStringLiteral("老师点评详情") : QStringLiteral("纠正发音");
    commentButton_ = onCustomClick(result_bottom_parts::roundButton(commentLabel_, false), [self] {
        if (!self) {
            return;
        }
        const PropositionSpeakingResultState& now = self->state();
        if (now.hasComment && now.taskComment) {
            result_bottom_parts::showTaskComment(self->services_.tasks, *now.taskComment);
            return;
        }
        WebViewUtils::directToConsultPage();
    });
    row->addWidget(commentButton_, 1, Qt::AlignVCenter);
    return bar;
}
