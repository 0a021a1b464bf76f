/*
 * Shows a sheet of six audio rows that pair a demonstration with the learner's own recording for
 * each of three sections. Rows 0 to 2 are the teacher's and 3 to 5 the learner's, and each player
 * enters itself under its index in one process-wide array. A tap goes through playControl(), which
 * walks that array to start one row and pause the others. TeacherDemoList listens to the result
 * model and rebuilds all rows on each change, so pointers to players must not be kept across a
 * change.
 */
#include "page/exam/machine_exam/machine_result/bottom_teacher_demo_sheet.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "utils/clog.h"
#include "widget/web_view/web_view_utils.h"

namespace {

// Both arrays are indexed by section, 0 to 2, and must stay in the same order, since one names the
// row and the other picks its file.
constexpr const char* kSectionNames[] = {"单音节", "多音节", "短文"};
constexpr const char* kSectionFiles[] = {"word", "term", "article"};

bool isTeacherRow(int index) {
    return index < 3;
}

// Section 1 gives the content base followed by zeltest/demonstration/term.mp3. No separator is
// inserted, so the base has to end in a slash.
QString teacherDemoUrl(int section) {
    return serviceSettings().contentBase + QStringLiteral("zeltest/demonstration/") +
           kSectionFiles[section] + QStringLiteral(".mp3");
}

// The parts are joined as they are: id 12, section 2 and format mp3 give urlPath followed by
// 12_article.mp3. A missing urlPath or auFormat contributes nothing, but the underscore and the
// dot remain.
QString learnerRecordingUrl(const AiPaper& paper, int section) {
    return paper.urlPath.value_or(QString()) + paper.id + u'_' + kSectionFiles[section] + u'.' +
           paper.auFormat.value_or(QString());
}

}  // namespace

// The array outlives every sheet, but its QPointers become null when a player is deleted, so
// readers must expect empty slots. A new player with the same index takes over the slot.
std::array<QPointer<TeacherDemoAudioPlayer>, 6>& machineResultTeacherDemoAudioKey() {
    static std::array<QPointer<TeacherDemoAudioPlayer>, 6> keys;
    return keys;
}

// The index must lie in 0 to 5, as at() throws std::out_of_range beyond that. It also decides the
// row's colour, avatar, side and label text.
TeacherDemoAudioPlayer::TeacherDemoAudioPlayer(int index, const QString& audioUrl,
                                               MediaEnvironment environment, QWidget* parent)
    : BaseAudioPlayer(parent, std::move(environment)), index_(index), label_(new QLabel) {
    machineResultTeacherDemoAudioKey().at(std::size_t(index_)) = this;
    // Six rows are created at once, so none may start by itself; playback begins with a tap.
    setAutoPlay(false);
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(8);
    auto* bubble = new QWidget;
    bubble->setObjectName(QStringLiteral("teacherDemoBubble"));
    bubble->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the background and rounding on the bubble; a rule without a
    // selector would also apply to the label and icon inside it.
    bubble->setStyleSheet(
        QStringLiteral("#teacherDemoBubble { background: %1; border-radius: 12px; }")
            .arg(isTeacherRow(index_) ? "#E8F8FA" : "#D5F3F7"));
    auto* bubbleLine = new QHBoxLayout(bubble);
    bubbleLine->setContentsMargins(12, 8, 12, 8);
    bubbleLine->addWidget(new ImageItem(
        QStringLiteral("assets/image/machine_exam/teacher_demo_ic_speaker.png"), 18, 18));
    label_->setStyleSheet(QStringLiteral("font-size: 14px; color: #203D40;"));
    bubbleLine->addWidget(label_);
    auto* avatar = new ImageItem(
        isTeacherRow(index_) ? QStringLiteral("assets/image/machine_exam/teacher_demo_avatar.png")
                             : QStringLiteral("assets/image/machine_exam/teacher_demo_mine.png"),
        36, 36);
    // The teacher's row sits at the left with the avatar first, the learner's at the right with
    // the avatar last, as in a chat.
    if (isTeacherRow(index_)) {
        line->addWidget(avatar);
        line->addWidget(bubble);
        line->addStretch(1);
    } else {
        line->addStretch(1);
        line->addWidget(bubble);
        line->addWidget(avatar);
    }
    // The label gets its text before the source is set, so the row is readable while no duration
    // is known.
    refresh();
    setSources(audioUrl, std::nullopt);
}

TeacherDemoAudioPlayer::~TeacherDemoAudioPlayer() = default;

QString TeacherDemoAudioPlayer::label() const {
    return label_->text();
}

// The state is read once, before any task starts, because pause() or play() may change it and the
// seconds display below depends on what it was. Tapping an idle row shows the seconds, tapping a
// playing one hides them.
void TeacherDemoAudioPlayer::tap() {
    const bool wasPlaying = selectedAudioPlayer().playbackState() == MediaPlaybackState::playing;
    if (wasPlaying) {
        tasks().start(pause());
    } else {
        bottom_teacher_demo_sheet::playControl(index_, tasks());
    }
    showSeconds_ = !wasPlaying;
    refresh();
}

// Accepting the press makes this widget receive the matching release. Other buttons are left
// unaccepted, so they pass on to the parent.
void TeacherDemoAudioPlayer::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

// The release must still be inside the row, so dragging off cancels the tap. The debounce is asked
// last, so a cancelled or non-left click never reaches it.
void TeacherDemoAudioPlayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        ClickDebounce::of(this).ableToClick()) {
        tap();
    }
}

void TeacherDemoAudioPlayer::onAudioDurationChanged(qint64 durationMs) {
    setSecondsText(QString::number(durationMs / 1000));
}

// Both times are cut to whole seconds before subtracting, so the countdown starts at the number
// shown for the duration and ends at 0. With 12900 ms in total and 3950 ms played it shows 12 - 3
// = 9.
void TeacherDemoAudioPlayer::onAudioPositionChanged(qint64 positionMs) {
    setSecondsText(QString::number(duration().value_or(0) / 1000 - positionMs / 1000));
}

void TeacherDemoAudioPlayer::setSecondsText(QString text) {
    secondsText_ = std::move(text);
    clog(QStringLiteral("_duration :") + secondsText_);
    refresh();
}

// Section names exist for indices 0 to 2 alone, so the teacher check also guards the array access.
// With 12 seconds to show, row 0 reads "单音节: 老师示范 12'" and a learner's row "我的读音 12'".
void TeacherDemoAudioPlayer::refresh() {
    QString text = isTeacherRow(index_)
                       ? QString::fromUtf8(kSectionNames[index_]) + QStringLiteral(": 老师示范")
                       : QStringLiteral("我的读音");
    if (showSeconds_) {
        text += u' ' + secondsText_ + u'\'';
    }
    label_->setText(text);
}

TeacherAudioPlayer::TeacherAudioPlayer(int index, const QString& audioUrl,
                                       MediaEnvironment environment, QWidget* parent)
    : TeacherDemoAudioPlayer(index, audioUrl, std::move(environment), parent) {}

MyAudioPlayer::MyAudioPlayer(int index, const QString& audioUrl, MediaEnvironment environment,
                             QWidget* parent)
    : TeacherDemoAudioPlayer(index, audioUrl, std::move(environment), parent) {
    // The base constructor has already set the source, but as autoplay is off the limit is in
    // place before a tap can start playback.
    setTimeLimit(0, kPlayWindowMs);
}

TeacherDemoList::TeacherDemoList(MediaEnvironment environment, QWidget* parent)
    : QWidget(parent),
      environment_(std::move(environment)),
      result_(globalProvider().readNotifier(machineResultProvider)),
      rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 8, 0, 8);
    rows_->setSpacing(4);
    // The callback captures this, so the destructor has to remove it; the notifier would otherwise
    // call into a destroyed list.
    listener_ = result_.addListener(
        [this](const MachineResultModel&, const MachineResultModel&) { build(); });
    build();
}

TeacherDemoList::~TeacherDemoList() {
    result_.removeListener(listener_);
}

// The array is shared by all lists, so a slot may hold a player of another one. The ancestor check
// returns null in that case, as it does for an empty slot.
TeacherDemoAudioPlayer* TeacherDemoList::row(int index) const {
    TeacherDemoAudioPlayer* player = machineResultTeacherDemoAudioKey().at(std::size_t(index));
    return player && isAncestorOf(player) ? player : nullptr;
}

// A rebuild discards all six players together with their playback state, even when the change in
// the model has nothing to do with audio.
void TeacherDemoList::build() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // An item taken from the layout no longer has an owner, and deleting it does not delete
        // its widget, so both are deleted here. The trailing stretch has a null widget, for which
        // delete does nothing.
        delete item->widget();
        delete item;
    }
    // Dereferenced without a check, so the model must hold a paper when the list is created and at
    // every later change.
    const AiPaper& paper = *result_.state().aiPaper;
    for (int section = 0; section < 3; ++section) {
        rows_->addWidget(new TeacherAudioPlayer(section, teacherDemoUrl(section), environment_));
        // The offset of 3 pairs the recording with its section: on screen the indices run 0, 3, 1,
        // 4, 2, 5.
        rows_->addWidget(
            new MyAudioPlayer(section + 3, learnerRecordingUrl(paper, section), environment_));
    }
    rows_->addStretch(1);
}

namespace bottom_teacher_demo_sheet {

// For index 4, the rows 0 to 3 and 5 are told to pause and row 4 to play, whatever their present
// state. The tasks go to the caller's set and are not awaited, so the pauses need not have
// finished when playback starts.
void playControl(int index, TaskSet& tasks) {
    auto& keys = machineResultTeacherDemoAudioKey();
    for (int i = 0; i < int(keys.size()); ++i) {
        TeacherDemoAudioPlayer* player = keys[std::size_t(i)];
        if (!player) {
            continue;
        }
        if (i == index) {
            tasks.start(player->play());
        } else {
            tasks.start(player->pause());
        }
    }
}

}  // namespace bottom_teacher_demo_sheet

void showBottomTeacherDemoSheet(QWidget* context, MediaEnvironment environment) {
    BottomModalSheetOptions options;
    options.headTitle = QStringLiteral("老师示范");
    const QWidget* window = context ? context->window() : nullptr;
    // The sheet takes 70 percent of the window's height, 560 for a window 800 high.
    options.height = 0.7 * (window ? window->height() : 0);
    showBottomModalSheet(
        context,
        [environment](QWidget*, const SheetStateSetter&) {
            auto* body = new QWidget;
            auto* scroll = new QScrollArea(body);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidget(new TeacherDemoList(environment));
            auto* button = new QLabel(QStringLiteral("自己学？不如跟老师学！"));
            button->setObjectName(QStringLiteral("teacherDemoConsult"));
            button->setAlignment(Qt::AlignCenter);
            button->setFixedHeight(44);
            button->setStyleSheet(QStringLiteral(
                "background: #2BC5D6; color: white; border-radius: 22px; font-size: 15px;"));
            auto* layout = new QVBoxLayout(body);
            // Room for the pinned bar, so that the last row stays visible.
            layout->setContentsMargins(0, 0, 0, 64);
            layout->addWidget(scroll, 1);
            BottomWidgetOptions bar;
            bar.isShowTopBorder = true;
            // The button's 44 plus margins of 8 above and below make 60, which fits into the 64
            // kept free at the bottom of the body. A taller button needs a larger margin there.
            auto* padded = new QWidget;
            auto* paddedLine = new QHBoxLayout(padded);
            paddedLine->setContentsMargins(16, 8, 16, 8);
            paddedLine->addWidget(
                onCustomClick(button, [] { WebViewUtils::directToConsultPage(); }));
            bottomWidget(padded, body, bar);
            return body;
        },
        std::move(options));
}
