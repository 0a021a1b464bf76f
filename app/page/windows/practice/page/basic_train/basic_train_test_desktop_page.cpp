#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/base/practice_store.h"
#include "page/exam/basic_train/widget/basic_train_intro.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/test/train_utils.h"
#include "widget/dialog/train/train_dialogs.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kDesktopTrainText = 0xFF203D40;
constexpr int kDesktopTrainColumns = 5;

int px(qreal design) {
    return qRound(setWidth(design));
}

}  // namespace

BasicTrainTestDesktopPage::BasicTrainTestDesktopPage(BasicTrainTestDesktopPageArgs args,
                                                     const NormalExamServices& services,
                                                     MediaEnvironment media, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(basicTrainTestProvider)),
      title_(titleOf(TrainUtils::getBasicTrainLabel(args_.basicTrainType))) {
    listener_ = provider_.addListener(
        [this](const BasicTrainTestModel& previous, const BasicTrainTestModel& next) {
            onStateChanged(previous, next);
        });
    services_.tasks.start(provider_.initData(args_.basicTrainType, args_.subTypeIndex, args_.taskId,
                                             args_.trainTypeModelEntity,
                                             args_.wordCount.value_or(100)));
}

BasicTrainTestDesktopPage::~BasicTrainTestDesktopPage() {
    provider_.removeListener(listener_);
    provider_.onActionClick = nullptr;
    provider_.onRecordStart = nullptr;
    // A page that goes another way than the quit question (a tab change) takes its microphone
    // with it.
    if (isRecording()) {
        services_.tasks.start(provider_.stopRecording(true));
    }
    provider_.clear();
}

QString BasicTrainTestDesktopPage::titleOf(const QString& label) {
    if (label.size() > kTitleMaxLength) {
        return label.left(kTitleMaxLength) + QStringLiteral("...");
    }
    return label;
}

int BasicTrainTestDesktopPage::progressNumber(const BasicTrainTestModel& state) {
    const int64_t overCount = state.trainAiPaper ? state.trainAiPaper->overCount : 0;
    return static_cast<int>(std::min<int64_t>(overCount + 1, state.subCount));
}

QString BasicTrainTestDesktopPage::progressText() const {
    return QStringLiteral("练习进度 ") + QString::number(shownProgress_) + u'/' +
           QString::number(shownGroups_);
}

std::function<void()> BasicTrainTestDesktopPage::onBack() const {
    QPointer<BasicTrainTestDesktopPage> self(const_cast<BasicTrainTestDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void BasicTrainTestDesktopPage::initStateAsync() {
    if (args_.basicTrainType == BasicTrainType::single && args_.trainTypeModelEntity) {
        services_.practice.saveLastSingleTrainRecord(*args_.trainTypeModelEntity);
    }
    provider_.updateProgress();
}

QWidget* BasicTrainTestDesktopPage::buildUI() {
    auto* body = new QWidget();
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(9);
    auto* card = new DecoratedBox(white);
    card->setObjectName(QStringLiteral("basicTrainCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(px(80), px(16), px(80), px(16));
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addSpacing(px(16));

    QPointer<BasicTrainTestDesktopPage> self(this);
    BasicTrainWordGrid grid;
    grid.columns = kDesktopTrainColumns;
    grid.wordHeightPadding = 3.0;
    grid.showPinyin = args_.showPinyin;
    grid.onShowWordSheet = [self] {
        if (self) {
            self->onShowWordSheet();
        }
    };
    words_ = new BasicTrainWordSlot(std::move(grid));
    column->addWidget(words_);
    column->addSpacing(px(16));
    // The reading stays with its key: a recording's start empties the path, not the reading.
    sample_ = new BasicTrainSampleSlot(media_, false);
    sample_->attachTo(provider_);
    column->addWidget(sample_);
    column->addStretch(1);

    actionArea_ =
        new BasicTrainTestActionArea(BasicTrainTestActionCallbacks::forRun(provider_),
                                     media_.scheduler, BasicTrainTestActionStyle::desktop());
    column->addWidget(actionArea_);
    column->addSpacing(px(10));
    outer->addWidget(card, 1);
    rebuild();
    return body;
}

QWidget* BasicTrainTestDesktopPage::buildHeader() {
    auto* header = new QWidget();
    auto* stack = new QGridLayout(header);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* title = CustomText::styled(title_, font_config::kMediumWeight, 16, kDesktopTrainText);
    title->setObjectName(QStringLiteral("trainTitle"));
    stack->addWidget(title, 0, 0, Qt::AlignCenter);
    progressHolder_ = new QHBoxLayout();
    progressHolder_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(progressHolder_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

void BasicTrainTestDesktopPage::onStateChanged(const BasicTrainTestModel& previous,
                                               const BasicTrainTestModel& next) {
    if (previous.currentTrainState != next.currentTrainState) {
        clog(QStringLiteral("TrainStatus changed: ") + trainStatusName(previous.currentTrainState) +
             QStringLiteral(" -> ") + trainStatusName(next.currentTrainState));
    }
    rebuild();
}

void BasicTrainTestDesktopPage::rebuild() {
    if (!actionArea_) {
        return;
    }
    const BasicTrainTestModel& state = provider_.state();
    rebuildProgress(state);
    rebuildWords(state);
    sample_->follow(state.audioPlayerKey, state.currentAudioPath,
                    state.audioPrepared && state.currentTrainState == TrainStatus::notStart,
                    autoPlayIn(state));
    BasicTrainTestActionLook look;
    look.state = state.currentTrainState;
    look.wrongState = state.wrongState;
    look.score = state.currentSubScore;
    actionArea_->setLook(look);
}

void BasicTrainTestDesktopPage::rebuildProgress(const BasicTrainTestModel& state) {
    const int number = progressNumber(state);
    if (progress_ && number == shownProgress_ && state.subCount == shownGroups_) {
        return;
    }
    shownProgress_ = number;
    shownGroups_ = state.subCount;
    if (progress_) {
        progress_->hide();
        progress_->deleteLater();
    }
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("trainProgress"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CustomText::styled(QStringLiteral("练习进度 "), font_config::kNormalWeight,
                                         14, kDesktopTrainText),
                      0, Qt::AlignBottom);
    layout->addWidget(CustomText::styled(QString::number(number), font_config::kBoldWeight, 20,
                                         kDesktopTrainText),
                      0, Qt::AlignBottom);
    layout->addWidget(CustomText::styled(QStringLiteral("/") + QString::number(state.subCount),
                                         font_config::kNormalWeight, 14, kDesktopTrainText),
                      0, Qt::AlignBottom);
    progress_ = row;
    progressHolder_->addWidget(row);
}

void BasicTrainTestDesktopPage::rebuildWords(const BasicTrainTestModel& state) {
    const TrainStatus status = state.currentTrainState;
    const bool tappable = status != TrainStatus::processing && status != TrainStatus::analyzing;
    if (!words_->show(state.currentSubIndex, BasicTrainWordSlot::pinsOf(state, false), tappable) ||
        introAttempted_ || state.testWordList->empty()) {
        return;
    }
    QPointer<BasicTrainTestDesktopPage> self(this);
    media_.scheduler->schedule(std::chrono::milliseconds(0), this, [self] {
        if (self) {
            self->checkAndShowIntro();
        }
    });
}

bool BasicTrainTestDesktopPage::autoPlayIn(const BasicTrainTestModel& state) const {
    return args_.autoPlay && !introShowing_ && state.audioPrepared &&
           state.currentTrainState == TrainStatus::notStart;
}

bool BasicTrainTestDesktopPage::isRecording() const {
    const TrainStatus status = provider_.state().currentTrainState;
    return status == TrainStatus::preparing || status == TrainStatus::processing;
}

void BasicTrainTestDesktopPage::onShowWordSheet() {
    sample_->pause(true);
    // Not started again: the learner goes on with "立即跳转".
    actionArea_->nextGroupCountDown().stop();
}

void BasicTrainTestDesktopPage::checkAndShowIntro() {
    if (introAttempted_) {
        return;
    }
    introAttempted_ = true;
    QPointer<BasicTrainTestDesktopPage> self(this);
    introShowing_ = showBasicTrainIntroOnce(
        words_->words(), provider_.state(), true, [this] { sample_->pause(true); },
        [self] {
            if (self) {
                self->onIntroDismissed();
            }
        });
    if (introShowing_) {
        rebuild();  // no auto-play under the introduction
    }
}

void BasicTrainTestDesktopPage::onIntroDismissed() {
    dismissDialog(QString::fromLatin1(kBasicTrainIntroTag));
    introShowing_ = false;
    rebuild();
    sample_->play();
}

void BasicTrainTestDesktopPage::back() {
    askToQuit([](bool left) {
        if (left) {
            ones().back();
        }
    });
}

QCoro::Task<bool> BasicTrainTestDesktopPage::mayLeave() {
    LeaveAnswer answer;
    askToQuit(answer.decide());
    co_return co_await answer.choice();
}

void BasicTrainTestDesktopPage::askToQuit(std::function<void(bool left)> decided) {
    // A recording behind the question would run on; the group is read again after it.
    if (isRecording()) {
        services_.tasks.start(provider_.stopRecording(true));
    }
    showConfirmQuitTrainDesktopDialog([decided] { decided(true); }, [decided] { decided(false); });
    if (sample_) {
        sample_->pause(true);
    }
}

void BasicTrainTestDesktopPage::didPageLifecycleChanged(AppLifecycleState state) {
    DeskTopBasePageStateFit::didPageLifecycleChanged(state);
    // Only a recording is dropped: a score on screen or a scoring under way stays.
    if (state == AppLifecycleState::paused && lastLifecycleState_ != AppLifecycleState::paused &&
        isRecording()) {
        services_.tasks.start(provider_.stopRecording(true));
    }
    lastLifecycleState_ = state;
}

void registerBasicTrainTestDesktopPage(std::shared_ptr<const NormalExamServices> services) {
    BasicTrainTestDesktopPageBuilder::set(
        [services](const BasicTrainTestDesktopPageArgs& args) -> QWidget* {
            return new BasicTrainTestDesktopPage(args, *services);
        });
}
