/*
 * Shows one speaking topic as a stack of layers: two tabs, a control bar, a recording bar and a
 * setting overlay. Taps are passed to the logic, whose state changes come back through listeners
 * that rebuild the affected layer, so the widgets hold no page state of their own. The control bar
 * is thrown away and rebuilt when the tab, the play flags or the recording flag change, while
 * audio progress just moves the existing border. The logic must be registered before the base page
 * is constructed, and the layers must be deleted before that logic is taken out of the registry.
 */
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/component/recording_evaluation/recording_evaluation_component.h"
#include "new/dialog/dialog_test_setting.h"
#include "new/dialog/dialog_tip.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "widget/audio_player/level_decorations.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kTrainingAccent = 0xFF2BC5D6;
const QString kTrainingRefText = QStringLiteral("我喜爱的植物？");

// Takes a name relative to the image folder, without its extension: "exam/playbar_ic_read" becomes
// "assets/image/exam/playbar_ic_read.png".
QString trainingIcon(const QString& name) {
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}

TextView* trainingText(const QString& text, qreal size) {
    TextSpan span;
    span.text = text;
    span.style.fontSize = size;
    span.style.color = Qt::white;
    TextViewOptions options;
    options.alignment = Qt::AlignHCenter;
    return new TextView(std::move(span), options);
}

// Built when first shown, then kept while the other tab shows.
class TrainingLazyTab : public QWidget {
public:
    explicit TrainingLazyTab(std::function<QWidget*()> builder)
        : builder_(std::move(builder)), layout_(new QVBoxLayout(this)) {
        layout_->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (builder_) {
            // The builder is moved out and cleared before it runs, so a further show event finds
            // builder_ empty and cannot build the tab twice. Whatever the builder captured is
            // released once this block ends.
            const auto builder = std::move(builder_);
            builder_ = nullptr;
            layout_->addWidget(builder());
        }
    }

private:
    std::function<QWidget*()> builder_;
    QVBoxLayout* layout_;
};

}  // namespace

// The page body's four layers, bottom up: the tabs over the whole body, the control bar
// centred at the bottom, the recording bar across the bottom, the setting overlay on top.
class TrainingPageLayers : public QWidget {
public:
    // A raw pointer is enough here because the tab stack lives as long as this widget. The other
    // three layers come and go, so they are QPointers that turn null when their widget is deleted.
    QWidget* tabs = nullptr;
    QPointer<QWidget> bar;
    QPointer<QWidget> recording;
    QPointer<QWidget> setting;

    // Works from the current size and the layers' size hints, so it has to be called again after a
    // layer is added or replaced, not just on a resize. The raise() calls run from the lowest
    // layer to the highest; changing their order changes which layer covers which.
    void place() {
        const QRect area = rect();
        if (tabs) {
            tabs->setGeometry(area);
        }
        if (bar) {
            const QSize size = bar->sizeHint();
            const int bottom = qRound(setWidth(20));
            // With an area of 1200 by 800, a size hint of 300 by 60 and a bottom gap of 20, the
            // bar lands at x = (1200 - 300) / 2 = 450 and y = 800 - 60 - 20 = 720.
            bar->setGeometry((area.width() - size.width()) / 2,
                             area.height() - size.height() - bottom, size.width(), size.height());
            bar->raise();
        }
        if (recording) {
            const int height = recording->sizeHint().height();
            recording->setGeometry(0, area.height() - height, area.width(), height);
            recording->raise();
        }
        if (setting) {
            setting->setGeometry(area);
            setting->raise();
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
};

PropositionSpeakingTrainingServices PropositionSpeakingTrainingServices::system(
    const NormalExamServices& normalExam) {
    PropositionSpeakingTrainingServices services;
    services.engines = &createMediaEngine;
    services.recording = normalExam.controls.recordingEvaluation;
    // The address is borrowed, not owned: the object behind it has to outlive the page that uses
    // these services.
    services.libBase = &normalExam.commentLibBase();
    return services;
}

namespace {

// Runs before the base page looks the controller up; a page opened again replaces the entry of
// one still on its way out.
QWidget* registerTrainingLogic(const NormalExamServices& normalExam,
                               const MediaEngineFactory& engines, QWidget* parent) {
    // Called inside the base class initialiser, which is why it hands the parent straight back:
    // registration and parent passing fit into one expression. The state is created fresh for each
    // page.
    ControllerRegistry::instance().putOwned(std::make_shared<PropositionSpeakingTrainingLogic>(
        normalExam, std::make_shared<PropositionSpeakingTrainingState>(), engines));
    return parent;
}

}  // namespace

PropositionSpeakingTrainingPage::PropositionSpeakingTrainingPage(
    const NormalExamServices& normalExam, QWidget* parent)
    : PropositionSpeakingTrainingPage(
          normalExam, PropositionSpeakingTrainingServices::system(normalExam), parent) {}

// The base is initialised before services_, so services.engines is still intact when the logic is
// registered; the move into services_ comes afterwards.
PropositionSpeakingTrainingPage::PropositionSpeakingTrainingPage(
    const NormalExamServices& normalExam, PropositionSpeakingTrainingServices services,
    QWidget* parent)
    : BasePageLess<PropositionSpeakingTrainingLogic>(
          registerTrainingLogic(normalExam, services.engines, parent)),
      services_(std::move(services)),
      preferences_(normalExam.preferences) {
    // Callers may leave libBase null; it is filled in here because showRecording() dereferences it
    // without a check.
    if (!services_.libBase) {
        services_.libBase = &normalExam.commentLibBase();
    }
}

// Deleting the layers here, rather than leaving them to the QWidget destructor, tears them down
// while the page's members and its logic still exist. It also ends the listeners, whose context is
// layers_. The registry entry is removed only if it is still this page's logic, since a newer page
// may have put its own there.
PropositionSpeakingTrainingPage::~PropositionSpeakingTrainingPage() {
    // The recording bar and the tabs close their own controllers first.
    delete layers_;
    layers_ = nullptr;
    tabs_ = nullptr;
    border_ = nullptr;
    ControllerRegistry& registry = ControllerRegistry::instance();
    if (registry.find<PropositionSpeakingTrainingLogic>().get() == &logic()) {
        registry.remove<PropositionSpeakingTrainingLogic>();
    }
}

RecordingEvaluationComponent* PropositionSpeakingTrainingPage::recordingBar() const {
    return recordingBar_;
}

DialogTestSetting* PropositionSpeakingTrainingPage::settingPanel() const {
    return setting_;
}

// Wires the listeners first, then draws the current tabs and control bar once by hand. The
// recording bar and the setting overlay are not drawn here; they appear when their flags change.
QWidget* PropositionSpeakingTrainingPage::onBuild() {
    layers_ = new TrainingPageLayers;
    tabs_ = new QStackedWidget(layers_);
    layers_->tabs = tabs_;
    // The body is the context of every listener: none runs once the page has begun to go.
    connect(&logic(), &PropositionSpeakingTrainingLogic::updated, layers_,
            [this] { rebuildTabs(); });
    PropositionSpeakingTrainingState& current = state();
    // The stack may hold fewer tabs than the index asks for, for instance none while contentWidget
    // is empty, so the index is checked first. The bar is rebuilt either way because its middle
    // and its switch button depend on the index.
    current.pageIndex.ever(layers_, [this](int index) {
        if (tabs_ && index < tabs_->count()) {
            tabs_->setCurrentIndex(index);
        }
        rebuildBar();
    });
    for (Rx<bool>* flag : {&current.showPlayButton, &current.audioPlaying}) {
        flag->ever(layers_, [this](bool) { rebuildBar(); });
    }
    current.isRecording.ever(layers_, [this](bool recording) {
        showRecording(recording);
        rebuildBar();
    });
    // The border shows what is left, not what has been played: 0.25 played gives a progress of
    // 0.75. Updating it in place avoids rebuilding the bar on each progress step; border_ is null
    // while the bar has no middle button.
    current.audioDuration.ever(layers_, [this](double played) {
        if (border_) {
            border_->setProgress(1 - played);
        }
    });
    current.showSetting.ever(layers_, [this](bool shown) { showSetting(shown); });
    rebuildTabs();
    rebuildBar();
    return layers_;
}

// Recreates the lazy tabs from the state's builders, so whatever the old tabs had built is lost
// and gets built anew on their next show.
void PropositionSpeakingTrainingPage::rebuildTabs() {
    if (!tabs_) {
        return;
    }
    while (QWidget* tab = tabs_->widget(0)) {
        // removeWidget() takes the tab out of the stack without deleting it, so the delete is
        // needed as well. The loop ends when widget(0) returns null on an empty stack.
        tabs_->removeWidget(tab);
        delete tab;
    }
    for (const std::function<QWidget*()>& builder : state().contentWidget) {
        tabs_->addWidget(new TrainingLazyTab(builder));
    }
    // Adding tabs to an empty stack makes the first one current, so the remembered index has to be
    // applied again.
    if (state().pageIndex.value() < tabs_->count()) {
        tabs_->setCurrentIndex(state().pageIndex.value());
    }
}

// Replaces the whole control bar according to the state, or removes it while recording. The button
// pointers and border_ are cleared before the early return, so the accessors never hand out parts
// of a discarded bar.
void PropositionSpeakingTrainingPage::rebuildBar() {
    if (!layers_) {
        return;
    }
    if (bar_) {
        bar_->hide();
        // The rebuild can be set off by a tap on one of this bar's own buttons, so the bar is
        // hidden now and deleted later; deleting it at once could destroy the button still
        // handling that tap.
        bar_->deleteLater();
        bar_ = nullptr;
    }
    changeButton_ = playButton_ = switchButton_ = nullptr;
    border_ = nullptr;
    // While the learner records, the bar offers nothing.
    if (state().isRecording.value()) {
        layers_->place();
        return;
    }
    BoxDecoration look;
    look.color = QColor(0x73, 0x7D, 0x80, qRound(0.9 * 255));
    look.borderRadius = BorderRadius::circular(setWidth(45));
    auto* bar = new DecoratedBox(look, layers_);
    bar->setObjectName(QStringLiteral("trainingBar"));
    auto* row = new QHBoxLayout(bar);
    const int across = qRound(setWidth(32));
    const int down = qRound(setWidth(8));
    row->setContentsMargins(across, down, across, down);
    row->setSpacing(across);
    changeButton_ =
        barButton(QStringLiteral("exam/playbar_ic_listwhite"), QStringLiteral("更换试题"),
                  [this] { logic().changeTestQuestions(); });
    row->addWidget(changeButton_, 0, Qt::AlignVCenter);
    row->addWidget(buildMiddle(), 0, Qt::AlignVCenter);
    // Index 0 is the detail tab. The switch button names the tab it leads to, not the one being
    // shown.
    const bool onDetail = state().pageIndex.value() == 0;
    switchButton_ = barButton(onDetail ? QStringLiteral("exam/playbar_ic_idolwhite")
                                       : QStringLiteral("exam/playbar_ic_read"),
                              onDetail ? QStringLiteral("范文学习") : QStringLiteral("模拟练习"),
                              [this] { logic().switchPage(); });
    row->addWidget(switchButton_, 0, Qt::AlignVCenter);
    // A corner wider than half the bar's height would bend its ends inwards.
    look.borderRadius =
        BorderRadius::circular(std::min(setWidth(45), bar->sizeHint().height() / 2.0));
    // The final radius needs the size hint, which is meaningful only now that the row is filled.
    // For a bar 60 high and a scaled corner of 45, min(45, 30) gives 30.
    bar->setDecoration(look);
    bar_ = bar;
    layers_->bar = bar;
    // A child created under a parent that is already visible stays hidden until it is shown
    // explicitly.
    bar->show();
    layers_->place();
}

QWidget* PropositionSpeakingTrainingPage::barButton(const QString& icon, const QString& label,
                                                    std::function<void()> onTap) {
    auto* face = new QWidget;
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(2)));
    column->addWidget(new ImageItem(trainingIcon(icon), setWidth(24), setWidth(24)), 0,
                      Qt::AlignHCenter);
    column->addWidget(trainingText(label, 12), 0, Qt::AlignHCenter);
    return onCustomClick(face, std::move(onTap));
}

// Gives the practice button on the detail tab, the model audio button on the other tab when
// showPlayButton is set, and otherwise a thin divider. As a side effect it sets border_ and
// playButton_, except for the divider, where they keep the null that rebuildBar() gave them.
QWidget* PropositionSpeakingTrainingPage::buildMiddle() {
    const PropositionSpeakingTrainingState& current = state();
    const bool onDetail = current.pageIndex.value() == 0;
    if (!onDetail && !current.showPlayButton.value()) {
        BoxDecoration line;
        line.color = QColor(255, 255, 255, qRound(0.2 * 255));
        auto* divider = new DecoratedBox(line);
        divider->setObjectName(QStringLiteral("trainingDivider"));
        divider->setFixedSize(1, qRound(setWidth(28)));
        return divider;
    }
    const int width = qRound(setWidth(120));
    const int height = qRound(setWidth(40));
    auto* holder = new QWidget;
    holder->setFixedSize(width, height);
    RectangularBorderProgressIndicator::Options border;
    // Starting from the current value keeps the border right when the bar is rebuilt in the middle
    // of playback: 0.4 played starts it at 0.6.
    border.progress = 1 - current.audioDuration.value();
    border.progressColor = QColor::fromRgba(kTrainingAccent);
    border.strokeWidth = 1;
    border.height = height;
    border.borderRadius = setWidth(20);
    border.width = width;
    border_ = new RectangularBorderProgressIndicator(border, holder);
    border_->setGeometry(0, 0, width, height);

    BoxDecoration fill;
    fill.color = QColor::fromRgba(kTrainingAccent);
    fill.borderRadius = BorderRadius::circular(setWidth(20));
    auto* button = new DecoratedBox(fill);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(4)));
    row->addStretch(1);
    const QString icon = onDetail                       ? QStringLiteral("exam/playbar_ic_read")
                         : current.audioPlaying.value() ? QStringLiteral("exam/train_ic_play")
                                                        : QStringLiteral("exam/train_ic_pause");
    row->addWidget(new ImageItem(trainingIcon(icon), setWidth(20), setWidth(20)), 0,
                   Qt::AlignVCenter);
    row->addWidget(trainingText(onDetail ? QStringLiteral("练习") : QStringLiteral("范音"), 16), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    playButton_ = onCustomClick(button, [this] { logic().playClick(); });
    // The holder has no layout, so the button is parented and placed by hand. Being added after
    // the border, it lies on top of it. With a scaled margin of 3 on a 120 by 40 holder it
    // measures 114 by 34 and leaves the border visible around it; on the detail tab the margin is
    // 0 and the border is covered.
    playButton_->setParent(holder);
    const int margin = onDetail ? 0 : qRound(setWidth(3));
    playButton_->setGeometry(margin, margin, width - 2 * margin, height - 2 * margin);
    return holder;
}

// Hides the bar at once but defers its deletion, as the change may originate in the bar's own type
// callback. A repeated true keeps the existing bar instead of stacking a second one.
void PropositionSpeakingTrainingPage::showRecording(bool recording) {
    if (!recording) {
        if (recordingBar_) {
            recordingBar_->hide();
            recordingBar_->deleteLater();
        }
        return;
    }
    if (recordingBar_) {
        return;
    }
    RecordingEvaluationComponent::Options options;
    options.readyTime = 2;
    options.maxTime = 10;
    options.refText = kTrainingRefText;
    QPointer<PropositionSpeakingTrainingPage> self(this);
    // Passes the bar's phase on to the logic, doing nothing if the page has gone by then.
    options.onTypeChanged = [self](RecordingEvaluationType type) {
        if (self) {
            self->logic().onRecordingType(type);
        }
    };
    MethodChannelLibBase& libBase = *services_.libBase;
    recordingBar_ =
        new RecordingEvaluationComponent(std::move(options), libBase, services_.recording, layers_);
    layers_->recording = recordingBar_.data();
    recordingBar_->show();
    layers_->place();
}

void PropositionSpeakingTrainingPage::showSetting(bool shown) {
    if (!shown) {
        if (setting_) {
            setting_->hide();
            setting_->deleteLater();
        }
        return;
    }
    // A panel that is already open is kept, so a repeated true does not create another.
    if (setting_ || !layers_) {
        return;
    }
    QPointer<PropositionSpeakingTrainingPage> self(this);
    setting_ = new DialogTestSetting(
        preferences_,
        [self] {
            if (self) {
                self->logic().onSettingConfirmed();
            }
        },
        layers_);
    layers_->setting = setting_.data();
    setting_->show();
    layers_->place();
}

QList<QWidget*> PropositionSpeakingTrainingPage::onActions() {
    fontSizeButton_ =
        onCustomClick(new ImageItem(trainingIcon(QStringLiteral("exam/actionbar_ic_fontsize")),
                                    setWidth(42), setWidth(42)),
                      [this] { logic().toggleSetting(); });
    fontSizeButton_->setObjectName(QStringLiteral("trainingFontSize"));
    fontSizeButton_->setVisible(state().showSettingBt.value());
    // The button itself is the listener's context, so the subscription ends with the button, and
    // the captured pointer is not used after that.
    state().showSettingBt.ever(
        fontSizeButton_, [button = fontSizeButton_](bool shown) { button->setVisible(shown); });
    return {fontSizeButton_};
}

// Leaves directly unless a recording is running, in which case the learner is asked first.
void PropositionSpeakingTrainingPage::onClickBack() {
    if (state().type != RecordingEvaluationType::recording) {
        BasePageLess::onClickBack();
        return;
    }
    askToLeave();
}

// The roles of the two choices are easy to mix up: cancel leaves the page, while confirm stays and
// restarts the question.
void PropositionSpeakingTrainingPage::askToLeave() {
    QPointer<PropositionSpeakingTrainingPage> self(this);
    DialogTipOptions options;
    options.title = QStringLiteral("确认现在退出测试？");
    options.content = QStringLiteral("若选择继续测试将重考本题");
    options.cancelText = QStringLiteral("退出");
    options.onCancel = [self] {
        if (self) {
            // The qualified call goes straight to the base implementation. Going through the
            // override would ask again as long as the type is still recording.
            self->BasePageLess::onClickBack();
        }
    };
    options.confirmText = QStringLiteral("继续测试");
    options.onConfirm = [self] {
        DialogTip::dismiss();
        // The recording bar may have been removed while the dialog was open, so it is checked
        // separately from the page.
        if (self && self->recordingBar_) {
            self->recordingBar_->logic().restarting();
        }
    };
    DialogTip::show(std::move(options));
}
