/*
 * Runs the exam-room test page: it shows the sound check or the current part, starts the recording
 * and hands a finished part on for scoring. Part index and interrupt flag come from the machine
 * test provider, sound-check state and ticket from the room provider. A change in either, or in
 * ableToSubmit, calls refresh, which rebuilds only the areas whose key changed. The progress bar
 * drives a part: it calls startRecording after the preparation and startStop at the end. The main
 * button also calls startStop, which leads through stopRecording to scorePart.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_widget.h"

#include <exception>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_test_lists.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_parts.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_speech_widget.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kRealModeMain = 0xFF2BC5D6;
constexpr QRgb kRealModeText = 0xFF203D40;
constexpr QRgb kRealModeRed = 0xFFFF5259;
constexpr QRgb kRealModeLine = 0xFFE1E4E6;
constexpr qreal kRealModeSideWidth = 300;
constexpr qreal kRealModeButtonHeight = 44;
const QString kRealModeFinishLoadingTag = QStringLiteral("finish_test_loading");

// Besides the log, these words go into the keys that refresh compares, such as "0true" for the
// first part during the sound check.
QString realModePageFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Empties a holder; its views go once the running event is over, since a bar's own callback
// may be what redraws it.
void clearRealModeBox(QLayout* box) {
    // takeAt hands the layout item over, so it has to be deleted here; the widget inside is a
    // separate object.
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once because deleteLater leaves it on the page until the event loop gets
            // to it, next to its replacement.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QVBoxLayout* realModeHolder(QWidget* parent) {
    auto* box = new QVBoxLayout(parent);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    return box;
}

QWidget* realModeRuledLine() {
    auto* line = new QWidget();
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colour = line->palette();
    colour.setColor(QPalette::Window, QColor::fromRgba(kRealModeLine));
    line->setPalette(colour);
    return line;
}

CustomText* realModeWrappedText(const QString& text, qreal size, QRgb colour,
                                Qt::Alignment alignment = Qt::AlignLeft) {
    CustomText::Options look;
    look.color = QColor::fromRgba(colour);
    look.softWrap = true;
    look.ellipsis = false;
    look.alignment = alignment;
    return new CustomText(text, font_config::textStyle(font_config::kNormalWeight, size), look);
}

// A filled button face: the label centred on the colour.
DecoratedBox* realModeButtonFace(const QColor& colour, QWidget* content) {
    BoxDecoration look;
    look.color = colour;
    look.borderRadius = BorderRadius::circular(6);
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(qRound(setWidth(kRealModeButtonHeight)));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(qRound(setWidth(12)), 0, qRound(setWidth(12)), 0);
    row->addStretch(1);
    row->addWidget(content, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return face;
}

}  // namespace

// Entry 0 belongs to the sound check and the parts follow, so part index 0 has its title at entry
// 1.
const QStringList& RealModeTestDesktopPage::sectionTitles() {
    static const QStringList titles{
        QStringLiteral("现在开始试音，请在“嘟”的一声后，朗读下面的句子"),
        QStringLiteral("一.读单音节字词（100个音节，共10分，限时3.5分钟）。请横向朗读！"),
        QStringLiteral("二.读多音节词语（100个音节，共20分，限时2.5分钟）。请横向朗读！"),
        QStringLiteral("三.朗读短文（400个音节，共30分，限时4分钟）。"),
        QStringLiteral("四.命题说话（请在下列话题中任选一个，共40分，限时3分钟）。")};
    return titles;
}

// The listeners hold a plain pointer to this page, so the destructor must take them off again.
// They may fire before buildUI has run, which refresh allows for.
RealModeTestDesktopPage::RealModeTestDesktopPage(RealModeTestDesktopPageArgs args,
                                                 const MockExamServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      realModeExamProvider_(globalProvider().readNotifier(realModeExamProvider)),
      machineTestProvider_(globalProvider().readNotifier(machineTestProvider)) {
    testListener_ = machineTestProvider_.addListener(
        [this](const MachineTestModel&, const MachineTestModel&) { refresh(); });
    roomListener_ = realModeExamProvider_.addListener(
        [this](const RealModeExamModel&, const RealModeExamModel&) { refresh(); });
    ableToSubmitWatch_ = ableToSubmit().ever(this, [this](const bool&) { refresh(); });
}

// The listeners go first, because clearing the test and lowering the flag further down would
// otherwise call refresh on a page that is being torn down.
RealModeTestDesktopPage::~RealModeTestDesktopPage() {
    machineTestProvider_.removeListener(testListener_);
    realModeExamProvider_.removeListener(roomListener_);
    QObject::disconnect(ableToSubmitWatch_);
    // The bars, those still waiting to go included, unbind from the controller, a member.
    qDeleteAll(findChildren<TestProgressBar*>());
    MachineTestStopOptions stop;
    stop.resetTestIndex = true;
    // Started in the services' task set and not in the page, since the page cannot wait for it
    // here.
    services_.tasks.start(machineTestProvider_.runSteps().stopRecording(stop));
    // Clearing begins a new run, which is how a scorePart still waiting on a result learns that it
    // must stop.
    machineTestProvider_.clear();
    isSpeech_ = false;
    ableToSubmit().set(false);
}

const MachineTestModel& RealModeTestDesktopPage::test() const {
    return machineTestProvider_.state();
}

const RealModeExamModel& RealModeTestDesktopPage::room() const {
    return realModeExamProvider_.state();
}

void RealModeTestDesktopPage::initStateAsync() {
    machineTestProvider_.initData(args_.chapterIndex, args_.isFastExam, args_.articleTitle,
                                  args_.taskId, {.isRealModeExam = true});
    machineTestProvider_.updateAiPaper();
}

// isSpeech_ is raised by startSpeech. Until then the topic part has no progress strip and records
// nothing.
bool RealModeTestDesktopPage::isSpeechTest() const {
    return test().currentTestIndex == 3 && isSpeech_;
}

// Part index 2 gives entry 3 and the sound check entry 0. An index outside the list gives an empty
// title, because value() checks the range.
QString RealModeTestDesktopPage::getTestTitle() const {
    return sectionTitles().value(room().isAudition ? 0 : test().currentTestIndex + 1);
}

// Matters for the two word parts only: ten cells a row for single characters, five for words.
int RealModeTestDesktopPage::getAxisCount() const {
    return test().currentTestIndex == 0 ? 10 : 5;
}

int RealModeTestDesktopPage::submitDelay() const {
    return test().submitDelay(test().currentTestIndex);
}

// Sets up the fixed frame and empty holders. What depends on the exam's state is put into the
// holders by refresh at the end, so later changes replace a holder's content and leave the frame
// alone.
QWidget* RealModeTestDesktopPage::buildUI() {
    auto* page = new QWidget();
    auto* row = new QHBoxLayout(page);
    const int gap = qRound(setWidth(16));
    row->setContentsMargins(gap, gap, gap, gap);
    row->setSpacing(gap);

    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(8);
    auto* left = new DecoratedBox(white);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(qRound(setWidth(12)));
    title_ = new QLabel();
    title_->setObjectName(QStringLiteral("testTitle"));
    title_->setWordWrap(true);
    QFont titleFont = title_->font();
    titleFont.setPixelSize(qRound(setWidth(18)));
    titleFont.setWeight(QFont::Medium);
    title_->setFont(titleFont);
    QPalette titleColour = title_->palette();
    titleColour.setColor(QPalette::WindowText, QColor::fromRgba(kRealModeText));
    title_->setPalette(titleColour);
    column->addWidget(title_);
    column->addWidget(realModeRuledLine());
    auto* materialHolder = new QWidget();
    materialBox_ = realModeHolder(materialHolder);
    column->addWidget(materialHolder, 1);
    auto* stripHolder = new QWidget();
    stripBox_ = realModeHolder(stripHolder);
    column->addWidget(stripHolder);
    row->addWidget(left, 1);

    auto* side = new QWidget();
    side->setFixedWidth(qRound(setWidth(kRealModeSideWidth)));
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(qRound(setWidth(12)));
    auto* examineeHolder = new QWidget();
    examineeBox_ = realModeHolder(examineeHolder);
    sideColumn->addWidget(examineeHolder);
    auto* volumeHolder = new QWidget();
    volumeBox_ = realModeHolder(volumeHolder);
    sideColumn->addWidget(volumeHolder);
    sideColumn->addStretch(1);
    auto* loading = new RealModeExamLoadingView();
    loading->setObjectName(QStringLiteral("loadingView"));
    loading->setFixedHeight(qRound(setWidth(20)));
    // The present value is applied by hand first; the watch on the next line then follows the
    // changes.
    loading->setVisible(loadingNotifier_.value());
    loadingNotifier_.ever(loading, [loading](const bool& shown) { loading->setVisible(shown); });
    sideColumn->addWidget(loading);
    auto* buttonsHolder = new QWidget();
    buttonsBox_ = realModeHolder(buttonsHolder);
    sideColumn->addWidget(buttonsHolder);
    row->addWidget(side);

    refresh();
    return page;
}

// Works out a key for each area from the state it shows and rebuilds the area when the key differs
// from the stored one. Anything an area starts to depend on must therefore go into its key, or the
// area will go stale.
void RealModeTestDesktopPage::refresh() {
    // The listeners are set in the constructor, so a change can arrive before buildUI has made the
    // title and the holders.
    if (!title_) {
        return;
    }
    const MachineTestModel& state = test();
    const RealModeExamModel& exam = room();
    const int index = state.currentTestIndex;
    const QString pageKey = QString::number(index) + realModePageFlag(exam.isAudition);
    if (pageKey != pageKey_) {
        pageKey_ = pageKey;
        clog(QStringLiteral("build  real mode exam test page"));
        title_->setText(getTestTitle());
    }
    // During the sound check the view depends on the testing flag and the ticket number, so both
    // are in the key. Later only the index counts: a change of isTesting must not rebuild a
    // passage while it is being read.
    const QString materialKey =
        exam.isAudition
            ? QStringLiteral("audition_") + realModePageFlag(exam.isTesting) + exam.examNumber
            : QString::number(index);
    if (materialKey != materialKey_) {
        materialKey_ = materialKey;
        rebuildMaterial();
    }
    // An empty key means no strip, as in the topic part before the talk begins. Otherwise the
    // first part goes from "0falsetrue" in the sound check to "0falsefalse" after it, and so gets
    // a fresh bar. A submitted topic keeps one fixed key, so interrupt changes no longer touch its
    // strip.
    QString stripKey;
    if (index <= 2 || isSpeechTest()) {
        stripKey = isTopicSubmitted_ && index == 3
                       ? QStringLiteral("submitted")
                       : QString::number(index) + realModePageFlag(state.isInterrupt) +
                             realModePageFlag(exam.isAudition);
    }
    if (stripKey != stripKey_) {
        // Stored before the rebuild, both because rebuildStrip reads it and because a refresh set
        // off during the rebuild then finds nothing new to do.
        stripKey_ = stripKey;
        rebuildStrip();
    }
    // The card is rebuilt for each part, and once more when the topic is submitted and the meter
    // goes.
    const QString volumeKey =
        QString::number(index) + realModePageFlag(index != 3 || !isTopicSubmitted_);
    if (volumeKey != volumeKey_) {
        volumeKey_ = volumeKey;
        rebuildVolume();
    }
    // The holder is checked too: an empty ticket number equals the initial key, and the card would
    // otherwise not be built the first time.
    if (exam.examNumber != examineeKey_ || examineeBox_->isEmpty()) {
        examineeKey_ = exam.examNumber;
        rebuildExaminee();
    }
    // The flag belongs in the key because the main button captures it when built and would keep
    // the old value.
    const QString buttonsKey = pageKey + realModePageFlag(ableToSubmit().value());
    if (buttonsKey != buttonsKey_) {
        buttonsKey_ = buttonsKey;
        rebuildButtons();
    }
}

void RealModeTestDesktopPage::rebuildMaterial() {
    clearRealModeBox(materialBox_);
    // Cleared before building, since the old speech view is now waiting for deletion; buildParts
    // sets it again for the topic part only.
    speech_ = nullptr;
    QWidget* material = room().isAudition ? buildSoundCheck() : buildParts();
    materialBox_->addWidget(material);
    material_ = material;
}

// Shows the sentence to read aloud while recording runs, and before that the picture with the
// request to put on headphones. materialKey_ carries isTesting, so the switch comes with a
// rebuild.
QWidget* RealModeTestDesktopPage::buildSoundCheck() {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("soundCheck"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    if (room().isTesting) {
        QString text = QStringLiteral("我的名字叫") + UserUtil::userName() +
                       QStringLiteral("，我的准考证号是\n") + room().examNumber;
        // The text layout breaks a line only at a line separator.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        CustomText* sentence = realModeWrappedText(text, 20, kRealModeText, Qt::AlignHCenter);
        sentence->setObjectName(QStringLiteral("soundCheckSentence"));
        sentence->setFixedWidth(qRound(setWidth(600)));
        column->addWidget(sentence, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(
            new ImageItem(QStringLiteral("assets/image/simulate/realtest_img_hint.png"),
                          setWidth(160), setWidth(120)),
            0, Qt::AlignHCenter);
        column->addSpacing(qRound(setWidth(16)));
        CustomText* hint = realModeWrappedText(QStringLiteral("请佩戴好您的耳机，等待试音指令"), 16,
                                               kRealModeText, Qt::AlignHCenter);
        hint->setObjectName(QStringLiteral("soundCheckHint"));
        column->addWidget(hint, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return view;
}

// Chooses the body by part index: a word grid for 0 and 1, the passage for 2 and the speech view
// for the rest. The sound check does not come here.
QWidget* RealModeTestDesktopPage::buildParts() {
    const int index = test().currentTestIndex;
    clog(QStringLiteral("currentTestIndex ") + QString::number(index));
    auto* view = new QWidget();
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(8)));
    auto* hint = new QWidget();
    hint->setObjectName(QStringLiteral("readingOrderHint"));
    auto* hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(qRound(setWidth(4)));
    hintRow->addWidget(new ImageItem(QStringLiteral("assets/image/simulate/realtest_ic_arrow.png"),
                                     setWidth(16), setWidth(16)));
    hintRow->addWidget(new CustomText(QStringLiteral("从左至右，逐行朗读"),
                                      font_config::textStyle(font_config::kNormalWeight, 14),
                                      QColor::fromRgba(kRealModeRed)));
    hintRow->addStretch(1);
    column->addWidget(hint);

    const std::vector<JsonValue>& content = args_.lists.testContent;
    // An index outside the content gives an empty JSON value instead of reading past the end; the
    // branches below then have to cope with missing content.
    const JsonValue item =
        index >= 0 && index < static_cast<int>(content.size()) ? content[index] : JsonValue();
    auto* body = new QWidget();
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    if (index <= 1) {
        std::vector<LineContentEntity> lines = machineExamTestLines(item);
        // With no lines the grid is left out and the body stays blank.
        if (!lines.empty()) {
            bodyColumn->addWidget(realModeWordGrid(std::move(lines), getAxisCount()));
        }
    } else if (index == 2) {
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string; such content shows as an empty passage.
        const QString passage = item.json().is_string()
                                    ? QString::fromStdString(item.json().get<std::string>())
                                    : QString();
        LongTextWithEllipsis::Options open;
        open.maxLength = 150;
        open.showToggle = false;
        open.initiallyExpanded = true;
        auto* text = new LongTextWithEllipsis(StringUtils::cleanDisplayArticleText(passage), open);
        text->setObjectName(QStringLiteral("passage"));
        bodyColumn->addWidget(text);
    } else {
        // The speech view may call back late, so the callback holds a guarded pointer that turns
        // null once the page is gone.
        QPointer<RealModeTestDesktopPage> self(this);
        speech_ = new RealModeSpeechWidget(
            machineExamTestTopics(item),
            [self] {
                if (self) {
                    self->startSpeech();
                }
            },
            services_);
        bodyColumn->addWidget(speech_);
    }
    // Takes up the spare height, so short content stays at the top of the scroll area.
    bodyColumn->addStretch(1);
    auto* scroller = new KXScrollView(body);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    column->addWidget(scroller, 1);
    return view;
}

// Replaces the progress strip according to stripKey_, which refresh has just set. bar_ points to a
// running bar only; for an empty or a submitted strip it stays null.
void RealModeTestDesktopPage::rebuildStrip() {
    if (bar_) {
        // The old bar is only deleted later, so it is stopped now to keep it from running on
        // beside the new one.
        bar_->stop();
    }
    clearRealModeBox(stripBox_);
    bar_ = nullptr;
    strip_ = nullptr;
    if (stripKey_.isEmpty()) {
        return;
    }
    QWidget* strip = buildProgressBar();
    strip->setObjectName(stripKey_);
    stripBox_->addWidget(strip);
    strip_ = strip;
}

// Builds the bar for the current part, or a plain full bar once the topic is submitted. The times
// and the interrupt flag are copied at this moment, and the callbacks go on using the copies. That
// works because the index, the interrupt flag and the sound check are all in stripKey_, so a
// change of them brings a new bar.
QWidget* RealModeTestDesktopPage::buildProgressBar() {
    const MachineTestModel& state = test();
    const int index = state.currentTestIndex;
    const int prepare = room().prepareSeconds(index);
    const int record = room().testSeconds(index);
    const int submit = submitDelay();
    const bool interrupted = state.isInterrupt;
    clog(QStringLiteral("TestProgressBar prepareTime ") + QString::number(prepare) +
         QStringLiteral(" ,testTime ") + QString::number(record) + QStringLiteral(" ,submitTime ") +
         QString::number(submit) + QStringLiteral(" ,isInterrupt ") +
         realModePageFlag(interrupted) + QStringLiteral(" ,isTopicSubmitted ") +
         realModePageFlag(isTopicSubmitted_));
    if (isTopicSubmitted_ && index == 3) {
        BoxDecoration full;
        full.color = QColor::fromRgba(kRealModeMain);
        full.borderRadius = BorderRadius::circular(4);
        auto* done = new DecoratedBox(full);
        done->setFixedHeight(qRound(setWidth(8)));
        return done;
    }
    // The bar's callbacks go through this pointer, so one that comes after the page has closed
    // does nothing.
    QPointer<RealModeTestDesktopPage> self(this);
    const std::optional<int64_t> taskId = args_.taskId;
    TestProgressBar::Options options;
    options.recordingVolume = services_.controls.recordingVolume;
    options.isCountDownMode = true;
    options.showSubmitDuration = submit;
    options.currentTestIndex = index;
    options.controller = &progressBarController_;
    options.isInterrupt = interrupted;
    if (interrupted) {
        options.backgroundColor = QColor::fromRgba(kRealModeMain);
    }
    options.onShowSubmit = [self, interrupted] {
        if (!self) {
            return;
        }
        const bool testing = self->room().isTesting;
        // An interrupted bar never opens the button, nor does one that runs while nothing is being
        // recorded.
        ableToSubmit().set(!interrupted && testing);
        clog(QStringLiteral("ableToSubmit onShowSubmit :") +
             realModePageFlag(ableToSubmit().value()) + QStringLiteral(" isInterrupt:") +
             realModePageFlag(interrupted) + QStringLiteral(" isTesting:") +
             realModePageFlag(testing));
    };
    options.onTimeSpend = [self, prepare](int seconds) {
        if (!self) {
            return;
        }
        // The comparison is strict: with a preparation of 5 seconds, second 5 leaves the button
        // off and second 6 turns it on. This runs again with each report, so it also restores the
        // flag after stopRecording has lowered it while the bar goes on.
        ableToSubmit().set(seconds > prepare && self->room().isTesting);
        self->setTestTime(seconds);
    };
    // The first callback begins the recording and the second ends the part. A bar built while the
    // test is interrupted does neither; it is only there to be seen.
    auto* bar = new TestProgressBar(
        [self, interrupted] {
            if (self && !interrupted) {
                self->startRecording();
            }
        },
        [self, interrupted, taskId] {
            if (!self) {
                return;
            }
            // This refreshes the page and so replaces the very bar whose callback is running,
            // which works only because clearRealModeBox puts off the deletion.
            if (self->test().currentTestIndex == 3) {
                self->markTopicSubmitted();
            }
            if (!interrupted) {
                // The time has run out, so the topic's minimum length is not checked.
                self->startStop(taskId, false);
            }
            // Needed for the interrupted case as well, where no stop runs that would lower the
            // flag.
            ableToSubmit().set(false);
            clog(QStringLiteral("ableToSubmit onSubmit :") +
                 realModePageFlag(ableToSubmit().value()));
        },
        prepare, record, std::move(options));
    bar_ = bar;
    return bar;
}

// Passes the bar's time on to the test, but not during the sound check, which is no part of it.
void RealModeTestDesktopPage::setTestTime(int seconds) {
    if (room().isAudition) {
        return;
    }
    machineTestProvider_.updateSubTestTime(seconds);
    // Zero in the other parts, so the topic's length check cannot see seconds left from an earlier
    // part.
    topicElapsedSeconds_ = test().currentTestIndex == 3 ? seconds : 0;
}

void RealModeTestDesktopPage::rebuildVolume() {
    clearRealModeBox(volumeBox_);
    const bool showMeter = test().currentTestIndex != 3 || !isTopicSubmitted_;
    QPointer<RealModeTestDesktopPage> self(this);
    QWidget* card = realModeVolumeCard(
        showMeter, services_.controls.recordingVolume,
        [self](double level) {
            if (self) {
                self->onVolumeLevel(level);
            }
        },
        services_.media);
    volumeBox_->addWidget(card);
    // Null when the card holds the empty box, since only a real meter carries that name.
    volumeMeter_ = card->findChild<QWidget*>(QStringLiteral("volumeMeter"));
}

// Keeps the loudest level since the last verdict. The parts raise it too, but only the sound check
// reads it.
void RealModeTestDesktopPage::onVolumeLevel(double level) {
    if (level > maxVolumeLevel_) {
        maxVolumeLevel_ = level;
    }
}

void RealModeTestDesktopPage::rebuildExaminee() {
    clearRealModeBox(examineeBox_);
    examineeBox_->addWidget(realModeExamineeCard(UserUtil::userName(), room().examNumber));
}

void RealModeTestDesktopPage::rebuildButtons() {
    clearRealModeBox(buttonsBox_);
    buttonsBox_->addWidget(buildActionButtons());
}

// Builds the exit button and the main button. The main button's label and state are fixed here,
// and refresh calls for a new pair when either should change.
QWidget* RealModeTestDesktopPage::buildActionButtons() {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(setWidth(12)));

    auto* exitLabel = new QWidget();
    auto* exitRow = new QHBoxLayout(exitLabel);
    exitRow->setContentsMargins(0, 0, 0, 0);
    exitRow->setSpacing(qRound(setWidth(4)));
    exitRow->addWidget(new ImageItem(QStringLiteral("assets/image/simulate/realtest_ic_exit.png"),
                                     setWidth(16), setWidth(16)));
    exitRow->addWidget(new CustomText(QStringLiteral("退出"),
                                      font_config::textStyle(font_config::kMediumWeight, 16),
                                      QColor::fromRgba(kRealModeRed)));
    BoxDecoration outline;
    outline.color = Qt::white;
    outline.borderColor = QColor::fromRgba(kRealModeRed);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(6);
    auto* exitFace = new DecoratedBox(outline);
    exitFace->setFixedHeight(qRound(setWidth(kRealModeButtonHeight)));
    auto* exitFaceRow = new QHBoxLayout(exitFace);
    exitFaceRow->setContentsMargins(qRound(setWidth(14)), 0, qRound(setWidth(14)), 0);
    exitFaceRow->addWidget(exitLabel, 0, Qt::AlignVCenter);
    QPointer<RealModeTestDesktopPage> self(this);
    QWidget* exit = onCustomClick(exitFace, [self] {
        if (self) {
            self->realModeExamProvider_.showExitDialog();
        }
    });
    exit->setObjectName(QStringLiteral("exitButton"));
    layout->addWidget(exit);
    exitButton_ = exit;

    const int index = test().currentTestIndex;
    // The part index is tested first. Index 3 gives the label for handing in the paper; a lower
    // index gives the sound check's label while that lasts, and the label for the next question
    // afterwards.
    const QString text = index > 2           ? QStringLiteral("提交试卷")
                         : room().isAudition ? QStringLiteral("提交试音")
                                             : QStringLiteral("下一题");
    const bool enabled = ableToSubmit().value();
    QColor colour = QColor::fromRgba(kRealModeMain);
    colour.setAlphaF(enabled ? 1.0 : 0.3);
    DecoratedBox* face = realModeButtonFace(
        colour, new CustomText(text, font_config::textStyle(font_config::kMediumWeight, 16),
                               QColor(Qt::white)));
    // The dimmed button still takes clicks; the captured value lets tapMainButton drop them.
    QWidget* main = onCustomClick(face, [self, enabled] {
        if (self) {
            self->tapMainButton(enabled);
        }
    });
    main->setObjectName(QStringLiteral("mainButton"));
    main->setProperty("buttonText", text);
    // The label and the state are also set as properties, so they can be read from the widget
    // without looking into its children.
    main->setProperty("enabled", enabled);
    layout->addWidget(main, 1);
    mainButton_ = main;
    return row;
}

void RealModeTestDesktopPage::tapMainButton(bool enabled) {
    clog(QStringLiteral("下一题"));
    clog(QStringLiteral("model.isInterrupt ") + realModePageFlag(test().isInterrupt) +
         QStringLiteral(" ,ableToSubmit ") + realModePageFlag(enabled));
    if (!enabled) {
        return;
    }
    clog(QStringLiteral("下一题11"));
    // Passing true asks for the topic's length check, which applies to the learner's own tap and
    // not to a bar that has run out.
    startStop(args_.taskId, true);
}

// Called by the speech view. Raising the flag makes the strip key non-empty, so the refresh puts
// up the topic part's progress bar.
void RealModeTestDesktopPage::startSpeech() {
    isSpeech_ = true;
    refresh();
}

// Both the bar's end and stopRecording come here, so a second call must do nothing. The refresh
// swaps the strip for the full bar and takes the meter away.
void RealModeTestDesktopPage::markTopicSubmitted() {
    if (isTopicSubmitted_) {
        return;
    }
    isTopicSubmitted_ = true;
    refresh();
}

void RealModeTestDesktopPage::setTesting(bool testing) {
    // Not awaited: the callers carry on at once, and the view follows when the provider publishes.
    services_.tasks.start(realModeExamProvider_.setIsTesting(testing));
}

// Called by the bar once the preparation is over. It marks the exam as testing, then starts the
// recorder with the text that the current part is to be compared with.
void RealModeTestDesktopPage::startRecording() {
    const bool audition = room().isAudition;
    clog(QStringLiteral("startRecording isAudition ") + realModePageFlag(audition));
    const int index = test().currentTestIndex;
    if (index == 3 && isTopicSubmitted_) {
        // Part 4 is being retaken.
        isTopicSubmitted_ = false;
        refresh();
    }
    // Comes before any recording starts, because the bar's callbacks open the main button only
    // while the room is testing.
    setTesting(true);
    if (audition) {
        // The sound check passes -1, which is none of the part indexes 0 to 3.
        services_.tasks.start(machineTestProvider_.startRecording(QStringLiteral("1"), -1));
        return;
    }
    // scorePart can return without lowering the loading mark when the run has changed, so it is
    // lowered here as well.
    loadingNotifier_.set(false);
    const std::vector<JsonValue>& data = args_.lists.testData;
    if (index <= 1) {
        services_.tasks.start(
            machineTestProvider_.startRecording(machineExamTestText(data, index), index));
        return;
    }
    clog(QStringLiteral("testString11 ") + realModePageFlag(isSpeechTest()) +
         QStringLiteral(" ,currentTestIndex ") + QString::number(index));
    if (index == 2) {
        services_.tasks.start(machineTestProvider_.startRecording(machineExamTestText(data, 2), 2));
    } else if (isSpeechTest()) {
        // The talk has no set text to compare with, so a fixed label goes where the other parts
        // pass theirs.
        services_.tasks.start(machineTestProvider_.startRecording(QStringLiteral("命题说话"), 3));
    }
}

void RealModeTestDesktopPage::startStop(std::optional<int64_t> taskId, bool checkTopicTime) {
    services_.tasks.start(runStop(taskId, checkTopicTime));
}

// Wraps stopRecording so that a failure ends in the log and not in the task set. Nothing after the
// wait touches the page, which may have closed by then.
QCoro::Task<void> RealModeTestDesktopPage::runStop(std::optional<int64_t> taskId,
                                                   bool checkTopicTime) {
    try {
        auto stopping = stopRecording(taskId, checkTopicTime);
        co_await std::move(stopping);
    } catch (const std::exception& error) {
        clog(QStringLiteral("real mode exam part not finished: ") +
             QString::fromUtf8(error.what()));
    }
}

// Passes when the loudest level is above the limit; a level equal to it does not pass. The first
// miss shows the failure dialog, and any later miss shows the finished dialog instead, so a
// learner with a quiet microphone is not held in an endless retry.
void RealModeTestDesktopPage::auditionVerdict() {
    if (maxVolumeLevel_ > kAuditionPassLevel) {
        realModeExamProvider_.showAuditionSuccessDialog();
    } else if (firstAuditionAttempt_) {
        realModeExamProvider_.showAuditionFailedDialog();
        firstAuditionAttempt_ = false;
    } else {
        realModeExamProvider_.showAuditionFinishedDialog();
    }
    // Reset for the next attempt, which would otherwise be judged by the loudest moment of this
    // one.
    maxVolumeLevel_ = 0.0;
}

// Has three ways through. The sound check ends with a verdict and no scoring. A tapped topic that
// is too short ends with a message or a question, and the recording goes on. Anything else stops
// the bar and is handed to scorePart.
QCoro::Task<void> RealModeTestDesktopPage::stopRecording(std::optional<int64_t> taskId,
                                                         bool checkTopicTime) {
    // Lowered before anything else, so the button is rebuilt as disabled and a second tap cannot
    // start another stop.
    ableToSubmit().set(false);
    clog(QStringLiteral("ableToSubmit stopRecording :") + realModePageFlag(ableToSubmit().value()));
    if (room().isAudition) {
        // Stopped first, so that the bar does not reach its own end and ask for a second verdict.
        progressBarController_.stop();
        setTesting(false);
        clog(QStringLiteral("试音结束 maxVolumeLevel ") + QString::number(maxVolumeLevel_));
        auditionVerdict();
        co_return;
    }
    const int index = test().currentTestIndex;
    if (index == 3 && checkTopicTime) {
        // Exactly kTopicToastSeconds is still refused, while exactly kTopicFullSeconds passes
        // without a question. Only the values between them lead to the dialog.
        if (topicElapsedSeconds_ <= kTopicToastSeconds) {
            toastUtils().show(QStringLiteral("请说满1分钟以上"));
            // The bar has not been stopped, so its next time report opens the button again.
            co_return;
        }
        if (topicElapsedSeconds_ < kTopicFullSeconds) {
            QPointer<RealModeTestDesktopPage> self(this);
            // The last argument keeps the test from being interrupted while the dialog is open, so
            // the learner who decides to go on has lost no recording.
            realModeExamProvider_.showTopicLess3MinDialog(
                [self, taskId] {
                    if (!self) {
                        return;
                    }
                    self->progressBarController_.stop();
                    self->setTesting(false);
                    // Goes through the whole stop again, now without the length check, or the same
                    // dialog would come back.
                    self->startStop(taskId, false);
                },
                false);
            co_return;
        }
    }
    if (index == 3) {
        // After a tap this is what marks the topic; when the bar ran out it is marked already and
        // the call does nothing.
        markTopicSubmitted();
    }
    loadingNotifier_.set(true);
    // Once refresh sees the flag it puts up a bar whose callbacks neither record nor stop, so
    // nothing new begins while the part is being scored.
    machineTestProvider_.setInterruptExam(true);
    progressBarController_.stop();
    setTesting(false);
    QPointer<RealModeTestDesktopPage> self(this);
    // The page may close during the wait, so the handler checks self before it touches the loading
    // mark, which is a member. The error is passed on to runStop, which logs it.
    try {
        auto scoring = scorePart(taskId);
        co_await std::move(scoring);
    } catch (const std::exception& error) {
        dismissDialog(kRealModeFinishLoadingTag);
        if (self) {
            loadingNotifier_.set(false);
        }
        clog(QStringLiteral("下一题 stopRecording error: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

// Finishes a part in a fixed order: stop the recorder and take the scored characters, correct the
// first part's marks with them, update the subject, then move on. After each wait the page must be
// checked before a member is used; the provider is held as a local reference, so its run can be
// compared without going through the page.
QCoro::Task<void> RealModeTestDesktopPage::scorePart(std::optional<int64_t> taskId) {
    QPointer<RealModeTestDesktopPage> self(this);
    MachineTestProvider& provider = machineTestProvider_;
    // A closed page clears the test, which begins a new run: the part then goes no further.
    const uint64_t run = provider.runGeneration();
    // Read before the first wait, because the later call to next moves the test on and the steps
    // here still need the part that was recorded.
    const int index = provider.state().currentTestIndex;
    // The provider tells apart only the passage and the topic.
    MachineTestStopOptions stop;
    // Parts 0 and 1 both send 0, the passage sends 2 and the topic 3.
    stop.type = index <= 1 ? 0 : index;
    // A working copy: it goes through the correction below and is moved away at the end, while
    // args_ keeps its list for the parts to come.
    std::vector<DyeWordPinList> marks = args_.lists.dyeWordPinData;
    const int chapterIndex = args_.chapterIndex;
    auto stopping = provider.runSteps().stopRecording(stop);
    std::vector<TestChar> chars = co_await std::move(stopping);
    // Either the page is gone, or it is there but the test was cleared and begun anew; in both
    // cases this result belongs to nothing that still runs.
    if (!self || provider.runGeneration() != run) {
        co_return;
    }
    // Only the single characters get this correction, and the list must not be empty because the
    // first entry is used directly.
    if (index == 0 && !marks.empty()) {
        TestUtils::processPolyphoneResult(marks[0], chars,
                                          *scoringParamSnapshot().current().engine);
    }
    auto updating = provider.runSteps().updateSubject(marks, chapterIndex);
    QStringList tips = co_await std::move(updating);
    if (!self || provider.runGeneration() != run) {
        co_return;
    }
    MachineTestNextOptions options;
    options.tips = std::move(tips);
    options.testContent = args_.lists.testContent;
    options.dyeWordPinData = std::move(marks);
    options.articleTitle = args_.articleTitle;
    auto moving = provider.runSteps().next(taskId, std::move(options));
    co_await std::move(moving);
    if (!self) {
        co_return;
    }
    loadingNotifier_.set(false);
    // Lowered last, when the test has already moved on. Going from part 0 to part 1, the strip key
    // passes from "0truefalse" over "1truefalse" to "1falsefalse", and only the last builds a bar
    // that records. Lowering it earlier would start a live bar for the part just finished.
    provider.setInterruptExam(false);
}
