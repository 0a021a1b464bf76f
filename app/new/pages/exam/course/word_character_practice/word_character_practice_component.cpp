/*
 * Builds a practice panel with a fixed frame of header, page area, legend and recording row, and
 * refills the first two from the logic's state. Logic signals and state listeners drive those
 * refills, while swipes and the row's buttons are passed back to the logic. The logic is
 * registered permanently under the panel's index and can outlive the panel, so callbacks handed to
 * other objects hold it weakly, and listeners are bound to the panel's lifetime. Its start-up task
 * is launched last, once everything is connected.
 */
#include "new/pages/exam/course/word_character_practice/word_character_practice_component.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_audio_record/audio_player_controller.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/extension/string_extension.h"
#include "new/component/audio_play_and_recording/audio_play_and_recording_component.h"
#include "new/pages/exam/course/courses_prone/courses_prone_look.h"
#include "theme/kx_theme.h"
#include "utils/test/evaluation_run.h"
#include "utils/toast_utils.h"
#include "widget/text/article_widget.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kPracticeAccent = 0xFF2BC5D6;
constexpr QRgb kPracticeBarIdle = 0xFFF0F3F5;
constexpr QRgb kPracticeOrange = 0xFFFFA501;
constexpr QRgb kPracticeRed = 0xFFFF5259;
constexpr qreal kPracticePagesHeight = 180;
constexpr int kNarrowBarsFrom = 5;

QWidget* practiceBox(QSize size, QColor color, qreal radius) {
    BoxDecoration fill;
    fill.color = color;
    fill.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(fill);
    box->setFixedSize(size);
    return box;
}

QWidget* practiceText(const QString& text, qreal size, QRgb color) {
    StringExtension::TextOptions options;
    options.color = QColor::fromRgba(color);
    return StringExtension::toText(text, size, options);
}

// The learner's step may outlive the panel: each looks its logic up when it runs.
using PracticeHandle = std::weak_ptr<WordCharacterPracticeLogic>;

// The handle is taken by value so that the coroutine keeps its own copy, even if the callback that
// started it is destroyed while it is suspended. The locked pointer then keeps the logic alive
// until the recording call has finished. A logic that has gone counts as a failed start.
QCoro::Task<bool> practiceStart(PracticeHandle handle) {
    if (const auto logic = handle.lock()) {
        co_return co_await logic->startRecording();
    }
    co_return false;
}

QCoro::Task<> practiceStop(PracticeHandle handle) {
    if (const auto logic = handle.lock()) {
        co_await logic->stopRecording();
    }
}

// Returns nullopt when the logic has gone, which the caller can tell apart from a real reading of
// 0.
QCoro::Task<std::optional<double>> practiceVolume(PracticeHandle handle) {
    if (const auto logic = handle.lock()) {
        co_return logic->volume();
    }
    co_return std::nullopt;
}

}  // namespace

WordCharacterPracticeComponent::WordCharacterPracticeComponent(int index,
                                                               const CoursesProneServices& services,
                                                               QWidget* parent)
    : DecoratedBox({}, parent) {
    BoxDecoration sheet;
    sheet.color = Qt::white;
    sheet.borderRadius = {setWidth(16), setWidth(16), 0, 0};
    setDecoration(sheet);
    setObjectName(QStringLiteral("wordCharacterPractice"));

    logic_ = ControllerRegistry::instance().putPermanent(
        std::make_shared<WordCharacterPracticeLogic>(
            std::make_shared<WordCharacterPracticeState>(),
            services.courses.evaluationRun().withEngine(services.engine),
            services.courses.preferences),
        QString::number(index));
    logic_->state().index = index;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pronePx(16), pronePx(12), pronePx(16), pronePx(16));
    column->setSpacing(pronePx(8));
    auto* header = new QWidget;
    header_ = new QVBoxLayout(header);
    header_->setContentsMargins(0, 0, 0, 0);
    header_->setSpacing(pronePx(8));
    column->addWidget(header);
    pageHolder_ = new QWidget;
    // The fixed height keeps the legend and the row in place while the pages are deleted and
    // rebuilt.
    pageHolder_->setFixedHeight(pronePx(kPracticePagesHeight));
    auto* holder = new QVBoxLayout(pageHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pageHolder_);
    legend_ = buildLegend();
    column->addWidget(legend_, 0, Qt::AlignHCenter);
    // Needs logic_ to be set already, as the row's callbacks and controller come from it.
    row_ = buildRow(services);
    column->addWidget(row_);

    WordCharacterPracticeLogic* logic = logic_.get();
    // A full update refills both header and pages, while pageViewUpdated leaves the header alone.
    // The panel is the context object, so these connections end with it although the logic may
    // live on.
    connect(logic, &WordCharacterPracticeLogic::updated, this, [this] {
        rebuildHeader();
        rebuildPages();
    });
    connect(logic, &WordCharacterPracticeLogic::pageViewUpdated, this, [this] { rebuildPages(); });
    WordCharacterPracticeState& state = logic_->state();
    // A page change redraws just the header. Rebuilding the pages here would delete the swiper,
    // possibly while it is still reporting that very change.
    state.pageIndex.ever(this, [this](int) { rebuildHeader(); });
    state.showTip.ever(this, [this](bool shown) { legend_->setVisible(shown); });
    legend_->setVisible(state.showTip.value());
    rebuildHeader();
    rebuildPages();
    // Started after the listeners are connected and the first build is done, so updates made
    // during start-up reach the panel.
    services.courses.tasks.start(logic_->init());
}

// Deletes the row while logic_ is still held; left to the QWidget destructor, it would go after
// the panel's own members had been released.
WordCharacterPracticeComponent::~WordCharacterPracticeComponent() {
    // The row closes its own logic; the practice's stays registered under the video.
    delete row_;
    row_ = nullptr;
}

void WordCharacterPracticeComponent::rebuildHeader() {
    // takeAt() hands over the layout item but not its widget, so both are deleted. This leaves the
    // pointers in bars_ dangling, hence the clear() right after the loop; hint_ is a QPointer and
    // resets itself.
    while (QLayoutItem* item = header_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bars_.clear();
    const WordCharacterPracticeState& state = logic_->state();
    const int count = int(state.resultMap.size());
    // With no section or a single one there is nothing to swipe to, so the header stays empty.
    if (count <= 1) {
        return;
    }
    auto* hint = new QWidget;
    hint->setObjectName(QStringLiteral("practiceSwipeHint"));
    auto* hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(pronePx(8));
    const QColor line = KXTheme::withOpacity(KXTheme::kBaseTextColor, 0.2);
    hintRow->addStretch();
    hintRow->addWidget(practiceBox(QSize(pronePx(20), 1), line, 0));
    hintRow->addWidget(practiceText(QStringLiteral("左右滑动，展示全部字词"), 12,
                                    KXTheme::withOpacity(KXTheme::kBaseTextColor, 0.5).rgba()));
    hintRow->addWidget(practiceBox(QSize(pronePx(20), 1), line, 0));
    hintRow->addStretch();
    header_->addWidget(hint);
    hint->show();
    hint_ = hint;

    auto* indicator = new QWidget;
    auto* barRow = new QHBoxLayout(indicator);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->setSpacing(pronePx(4));
    barRow->addStretch();
    // Four sections get bars 40 wide; from five on they shrink to 30 so that more of them fit in
    // the row.
    const qreal barWidth = count >= kNarrowBarsFrom ? 30 : 40;
    for (int i = 0; i < count; ++i) {
        const QRgb colour = i == state.pageIndex.value() ? kPracticeAccent : kPracticeBarIdle;
        QWidget* bar =
            practiceBox(QSize(pronePx(barWidth), pronePx(4)), QColor::fromRgba(colour), pronePx(2));
        bars_.append(bar);
        barRow->addWidget(bar);
    }
    barRow->addStretch();
    header_->addWidget(indicator);
    indicator->show();
}

// Replaces the swiper outright, taking the item count and starting page from the state so that the
// learner stays on the same section.
void WordCharacterPracticeComponent::rebuildPages() {
    delete pages_.data();
    const WordCharacterPracticeState& state = logic_->state();
    CardSwiper::Options options;
    options.itemCount = int(state.resultMap.size());
    options.index = state.pageIndex.value();
    // Despite its name, resultMap is an ordered sequence of key and words pairs, so a page
    // position indexes it directly. The item count comes from the same sequence, and at() would
    // throw on a position beyond its end.
    options.itemBuilder = [this](int position) {
        return item(position, logic_->state().resultMap.at(size_t(position)).first);
    };
    PracticeHandle handle = logic_;
    options.onIndexChanged = [handle](int page) {
        if (const auto logic = handle.lock()) {
            logic->pageChanged(page);
        }
    };
    // The page controller belongs to the logic's state and is just borrowed by the swiper, so it
    // carries over from one swiper to the next.
    pages_ = new CardSwiper(std::move(options), &logic_->state().pageController, pageHolder_);
    pageHolder_->layout()->addWidget(pages_);
    // Rebuilt under a shown panel: a layout alone would show it only on the next turn of the
    // event loop.
    pages_->show();
}

// Chooses between two sources for a section. If articleLines has an entry for the position, those
// lines are shown with colouring enabled; otherwise the plain words with their pinyin are looked
// up by key. With an entry for position 1 only, page 1 is coloured and page 0 stays plain.
QWidget* WordCharacterPracticeComponent::item(int position, const QString& key) const {
    const WordCharacterPracticeState& state = logic_->state();
    ArticleWidget::Options options;
    const auto lines = state.articleLines.constFind(position);
    if (lines == state.articleLines.constEnd()) {
        const auto section = std::find_if(state.resultMap.begin(), state.resultMap.end(),
                                          [&key](const auto& entry) { return entry.first == key; });
        if (section != state.resultMap.end()) {
            options.wordPins = section->second;
        }
    } else {
        options.lineContentEntity = *lines;
        options.enableDyePin = true;
    }
    options.isWordWord = true;
    options.crossAxisCount = 3;
    options.follow = false;
    options.isPlaceholder = false;
    options.wordHeightPadding = 1.0;
    options.fontStyleType = FontStyleType::normal;
    options.bgColor = QColor(Qt::white);
    auto* words = new ArticleWidget(std::move(options));
    words->setObjectName(QStringLiteral("practiceSection") + QString::number(position));
    return words;
}

QWidget* WordCharacterPracticeComponent::buildLegend() {
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("practiceLegend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pronePx(6));
    const QRgb text = KXTheme::withOpacity(KXTheme::kBaseTextColor, 0.75).rgba();
    row->addWidget(
        practiceBox(QSize(pronePx(8), pronePx(8)), QColor::fromRgba(kPracticeOrange), pronePx(4)));
    row->addWidget(practiceText(QStringLiteral("不准"), 12, text));
    row->addSpacing(pronePx(12));
    row->addWidget(
        practiceBox(QSize(pronePx(8), pronePx(8)), QColor::fromRgba(kPracticeRed), pronePx(4)));
    row->addWidget(practiceText(QStringLiteral("错读/漏读"), 12, text));
    QSizePolicy keepsPlace = legend->sizePolicy();
    // The legend is toggled by showTip. Keeping its space while hidden stops the recording row
    // from jumping up and down.
    keepsPlace.setRetainSizeWhenHidden(true);
    legend->setSizePolicy(keepsPlace);
    return legend;
}

// Creates the row without a parent; the constructor adds it to the column layout, which makes it a
// child of the panel.
AudioPlayAndRecordingComponent* WordCharacterPracticeComponent::buildRow(
    const CoursesProneServices& services) {
    PracticeHandle handle = logic_;
    AudioPlayAndRecordingCallbacks callbacks;
    callbacks.onPlayAudio = [handle](AudioPlayAndRecordingController&) {
        if (const auto logic = handle.lock()) {
            logic->playStandard();
        }
    };
    callbacks.onStartRecording = [handle](AudioPlayAndRecordingController&) {
        return practiceStart(handle);
    };
    callbacks.onStopRecording = [handle](AudioPlayAndRecordingController&) {
        return practiceStop(handle);
    };
    // The callback keeps the task set's address rather than the services reference, so it does not
    // depend on how long the services object lives. The task set itself has to outlive the row.
    TaskSet* tasks = &services.courses.tasks;
    callbacks.onRestore = [handle, tasks](AudioPlayAndRecordingController&) {
        if (const auto logic = handle.lock()) {
            tasks->start(logic->restoreRecording());
        }
    };
    callbacks.getVolume = [handle](AudioPlayAndRecordingController&) {
        return practiceVolume(handle);
    };
    auto rowLogic = std::make_shared<AudioPlayAndRecordingLogic>(
        MediaScheduler::system(), services.courses.tasks,
        std::make_unique<AudioPlayerController>(services.engines()),
        [](const QString& message) { toastUtils().show(message); });
    return new AudioPlayAndRecordingComponent(logic_->state().controller, std::move(callbacks),
                                              std::move(rowLogic));
}
