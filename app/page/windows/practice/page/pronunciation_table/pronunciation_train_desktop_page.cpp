/*
 * Shows one pronunciation sound at a time with its video, mouth picture, standard reading and
 * spoken tips. The current type and sound live in provider_: a click goes through videoSwitch_,
 * whose callback changes that store, and the store's listener then redraws the tabs and details.
 * Loading runs beside this in initContent and decides whether the body shows a load state or the
 * content, which is built once and afterwards only hidden or shown. Work that waits holds a
 * QPointer to the page, because the page may be closed before the wait ends.
 */
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/phoneme_tips_model.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "manager/idle_timeout_manager.h"
#include "new/base/page_builders/pronunciation_page_builders.h"
#include "new/enums/desktop_load_status.h"
#include "new/model/pronunciation_train_store.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/audio_player/desktop/desktop_progress_audio_player.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/desktop_video_players.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kTrainVideoHeight = 420;
// Used with a factor of 9: the video is height / 15.47 * 9 wide, so the full 420 units of height
// give a width of about 244. The same value is handed to the player in _buildVideo, so a change
// here reaches both.
constexpr qreal kTrainVideoRatio = 15.47;
constexpr qreal kTrainDetailsWidth = 353;
constexpr qreal kTrainPadding = 16;
constexpr qreal kTrainPictureWidth = 240;
constexpr qreal kTrainPictureHeight = 135;
constexpr QRgb kTrainBorder = 0xFFE1E4E6;
// openTable both searches the open pages for this name and opens the table under it. The two uses
// must stay the same, or an open table would not be found again.
const QString kTrainTablePageName = QStringLiteral("PronunciationTableDesktopPage");

QColor trainAccent() {
    return QColor::fromRgba(KXTheme::kAccentColor);
}

// The row of the video and the details: the video keeps its ratio at the row's height, up to
// 420 design units.
class TrainVideoRow : public QWidget {
public:
    explicit TrainVideoRow(QWidget* video) : video_(video) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (video_) {
            // The local variable hides QWidget::height() inside its own initializer, so this-> is
            // required. setWidth scales the 420 units before they are compared with the row's real
            // height.
            const qreal height = qMin(setWidth(kTrainVideoHeight), qreal(this->height()));
            video_->setFixedSize(qRound(height / kTrainVideoRatio * 9), qRound(height));
        }
    }

private:
    // The row does not hold the video for good: the pointer turns null if the video is destroyed
    // first, and resizeEvent tests for that.
    QPointer<QWidget> video_;
};

// The details column in its scroll view: the mouth picture gives up height, down to half, so
// that the column down to the tips player fits the height shown; below that it scrolls.
class TrainDetailsFit : public QObject {
public:
    // The picture must already have its full size here, because full_ is taken from it once and
    // every later fit is worked out from full_. Its height must not be zero, since fit divides by
    // it. The scroll view is the parent, so the filter lives exactly as long as the viewport's
    // owner.
    TrainDetailsFit(KXScrollView* scroll, QWidget* picture)
        : QObject(scroll), scroll_(scroll), picture_(picture), full_(picture->size()) {
        scroll->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the viewport's own resize matters. The event is then passed on to the base class
        // and not swallowed, so the scroll view still lays itself out.
        if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        QWidget* column = scroll_->widget();
        if (!column || !picture_) {
            return;
        }
        const int width = scroll_->viewport()->width();
        // A wrapped text's height depends on its width, so the column is asked for its height at
        // the viewport's width where it supports that; the plain size hint is the fallback.
        const int natural = column->hasHeightForWidth() ? column->heightForWidth(width)
                                                        : column->sizeHint().height();
        // Taking off the picture's present height leaves what the other widgets need, so the
        // result does not depend on how far an earlier fit had shrunk the picture.
        const int rest = natural - picture_->height();
        // With a full picture of 240 by 135, a natural height of 500 leaves a rest of 365. A
        // viewport of 450 then gives a height of 85, while one of 400 would give 35 and is held at
        // the lower bound of 67, after which the column scrolls.
        const int height =
            std::clamp(scroll_->viewport()->height() - rest, full_.height() / 2, full_.height());
        // The width follows from the full size and not from the current one, so rounding does not
        // add up over many resizes. A height of 85 gives 240 * 85 / 135 = 151.
        picture_->setFixedSize(full_.width() * height / full_.height(), height);
    }

    KXScrollView* scroll_;
    QPointer<QWidget> picture_;
    QSize full_;
};

QWidget* trainSoundTab(const QString& label, bool selected) {
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(setWidth(16));
    // An unselected tab keeps a transparent border of the same width, so selecting it changes the
    // colour but not the size.
    look.borderColor = selected ? trainAccent() : QColor(Qt::transparent);
    look.borderWidth = 1;
    auto* box = new DecoratedBox(look);
    box->setMinimumWidth(setWidthPx(48));
    box->setFixedHeight(setWidthPx(32));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    row->addWidget(
        new CustomText(label, font_config::medium16(),
                       selected ? trainAccent() : QColor::fromRgba(KXTheme::kBaseTextColor)),
        0, Qt::AlignCenter);
    return box;
}

// A change's preparation: "练习" and "测试" prepare again, so a failure here is only logged.
QCoro::Task<> trainPrepareQuietly(PronunciationTrainStore& provider, int type, int index) {
    try {
        co_await provider.initTestData(type, index, true);
    } catch (const std::exception& error) {
        clog(QStringLiteral("[PronunciationTrain] prepare failed: ") +
             QString::fromUtf8(error.what()));
    }
}

}  // namespace

PronunciationTrainDesktopPage::PronunciationTrainDesktopPage(Arguments arguments,
                                                             const NormalExamServices& normalExam,
                                                             QWidget* parent)
    : PronunciationTrainDesktopPage(std::move(arguments), normalExam, Services{}, parent) {}

PronunciationTrainDesktopPage::PronunciationTrainDesktopPage(Arguments arguments,
                                                             const NormalExamServices& normalExam,
                                                             Services services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      arguments_(std::move(arguments)),
      tasks_(normalExam.tasks),
      preferences_(normalExam.preferences),
      services_(std::move(services)),
      provider_(normalExam.pronunciation.trainer()),
      videoSwitch_(
          kSwitchGuardMs,
          services_.media.scheduler ? *services_.media.scheduler : MediaScheduler::system(), this,
          [this] { return static_cast<BaseDesktopVideoPlayer*>(videoPlayer_.data()); }) {
    // The engines decide for the whole media environment: without them everything in it is
    // replaced by the system's. Engines passed in need a scheduler with them, because later code
    // dereferences the scheduler without a test.
    if (!services_.media.engines) {
        services_.media = MediaEnvironment::system();
    }
    if (!services_.audio) {
        services_.audio = &GlobalAudioDesktopManager::instance();
    }
    if (!services_.idle) {
        services_.idle = &IdleTimeoutManager::instance();
    }
    QPointer<PronunciationTrainDesktopPage> self(this);
    // The listener reaches the page through a QPointer, and its id is kept so that the destructor
    // can remove it.
    listener_ = provider_.addListener(
        [self](const PronunciationTrainModel& previous, const PronunciationTrainModel& next) {
            if (self) {
                self->onStateChanged(previous, next);
            }
        });
}

// The listener goes first, so that nothing done during the teardown can redraw a half-destroyed
// page. The audio stop is started on tasks_, which comes from normalExam and is not owned by the
// page.
PronunciationTrainDesktopPage::~PronunciationTrainDesktopPage() {
    provider_.removeListener(listener_);
    videoSwitch_.cancel();
    tasks_.start(services_.audio->stop());
    // Resumes only what this page paused. A page destroyed before initStateAsync ran has not
    // paused the idle manager, and an extra resume would break the pairing.
    if (idlePaused_) {
        services_.idle->resume();
    }
}

QString PronunciationTrainDesktopPage::videoUrlOf(const QString& mediaWord) {
    return serviceSettings().contentBase + QStringLiteral("zel/voice/common/") + mediaWord +
           QStringLiteral(".mp4");
}

// Takes the media word, not the display name: the word "a" ends in "a_tips.mp3".
QString PronunciationTrainDesktopPage::tipsUrlOf(const QString& mediaWord) {
    return serviceSettings().contentBase + QStringLiteral("zel/zel80/FYJC511_tips/") + mediaWord +
           QStringLiteral("_tips.mp3");
}

QString PronunciationTrainDesktopPage::standardAudioOf(const QString& mediaWord) {
    return QStringLiteral("assets/audio/compare_course/raw/") + mediaWord + QStringLiteral(".mp3");
}

// Picture files write "ü" as "v", so the display name "üe" leads to "ve.jpg". The name is copied
// first because QString::replace changes the string it is called on.
QString PronunciationTrainDesktopPage::picturePathOf(const QString& displayName) {
    return QStringLiteral("assets/image/compare_course/pronounce/") +
           QString(displayName).replace(QStringLiteral("ü"), QStringLiteral("v")) +
           QStringLiteral(".jpg");
}

// The store must be given the page's type and item before anything reads the selection from it.
// shownSound_ is copied by hand, because onStateChanged ignores changes until the page is built.
void PronunciationTrainDesktopPage::initStateAsync() {
    provider_.initData(arguments_.trainType, arguments_.item);
    shownSound_ = provider_.state().tabItemIndex;
    provider_.setInitialized();
    tasks_.start(initContent());
    services_.idle->pause();
    idlePaused_ = true;
}

// Runs on opening and again on each retry. It sets both flags back first, so a retry replaces the
// error view with the loading one, and then waits for the chapters, a delay and the test data in
// turn.
QCoro::Task<> PronunciationTrainDesktopPage::initContent() {
    QPointer<PronunciationTrainDesktopPage> self(this);
    isLoading_ = true;
    loadFailed_ = false;
    showLoadState();
    MediaScheduler& scheduler = *services_.media.scheduler;
    try {
        NormalExamChapterProvider& chapters =
            globalProvider().readNotifier(normalExamChapterProvider);
        co_await chapters.getChapterList(kPronunciationBaseCourse, false, false);
        if (!self) {
            co_return;
        }
        // The chapter list reports failure through its state. Turning that into an exception sends
        // it down the same path as a failed preparation.
        if (chapters.state().loadError) {
            throw std::runtime_error("chapter load failed");
        }
        co_await mediaDelay(scheduler, kContentDelayMs, this);
        if (!self) {
            co_return;
        }
        // The type and sound are read only after the earlier waits, so the pair that is current at
        // this moment is prepared, not the one the page was opened with.
        const PronunciationTrainModel& model = provider_.state();
        co_await provider_.initTestData(model.trainType, model.tabItemIndex, true);
        if (!self) {
            co_return;
        }
        isLoading_ = false;
    } catch (const std::exception& error) {
        // Logging needs no member of the page, so it can come before the test whether the page
        // still exists.
        clog(QStringLiteral("[PronunciationTrain] load failed: ") +
             QString::fromUtf8(error.what()));
        if (!self) {
            co_return;
        }
        isLoading_ = false;
        loadFailed_ = true;
    }
    showLoadState();
}

// The holders are created before the calls that fill them: _buildTabbar needs soundRowHolder_ and
// showLoadState needs bodyHolder_, and both return without drawing when their holder is missing.
// The sound row sits outside bodyHolder_, so it stays visible while the body loads or shows an
// error.
QWidget* PronunciationTrainDesktopPage::buildUI() {
    auto* tabs = new QWidget;
    typeTabsHolder_ = new QHBoxLayout(tabs);
    typeTabsHolder_->setContentsMargins(0, 0, setWidthPx(14), 0);
    rebuildTypeTabs();

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int padding = setWidthPx(kTrainPadding);
    column->setContentsMargins(padding, 0, padding, padding);
    column->setSpacing(setWidthPx(12));
    soundRowHolder_ = new QVBoxLayout;
    soundRowHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(soundRowHolder_);
    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyHolder_, 1);
    _buildTabbar();
    showLoadState();

    DesktopCard::Options options;
    options.title = QStringLiteral("零基础教学");
    options.targetWidget = tabs;
    return new DesktopCard(std::move(options), body);
}

// Brings the body in line with isLoading_ and loadFailed_, so callers set the flags first. It does
// nothing before buildUI has made the holder.
void PronunciationTrainDesktopPage::showLoadState() {
    if (!bodyHolder_) {
        return;
    }
    retireView(loadState_);
    if (!isLoading_ && !loadFailed_) {
        // The content is built on the first success and then kept. A later failure hides it, and a
        // successful retry shows the same widgets again, including the same video player.
        if (!content_) {
            content_ = _buildContent();
            bodyHolder_->addWidget(content_);
        }
        content_->show();
        return;
    }
    if (content_) {
        content_->hide();
    }
    DesktopLoadStateView::Options options;
    // A failure wins over loading. initContent clears loadFailed_ when it starts, so a running
    // retry still shows as loading.
    options.status = loadFailed_ ? DesktopLoadStatus::error : DesktopLoadStatus::loading;
    options.isExpand = true;
    options.scheduler = services_.media.scheduler;
    QPointer<PronunciationTrainDesktopPage> self(this);
    options.onRetry = [self] {
        if (self) {
            self->tasks_.start(self->initContent());
        }
    };
    loadState_ = new DesktopLoadStateView(options, new QWidget);
    bodyHolder_->addWidget(loadState_);
}

// Redraws only what a change affects. Moving from sound 0 to sound 3 of one type rebuilds the
// sound row and the details but leaves the type bar. The video is not handled here, since its URL
// goes through videoSwitch_.
void PronunciationTrainDesktopPage::onStateChanged(const PronunciationTrainModel& previous,
                                                   const PronunciationTrainModel& next) {
    if (!isBuilt()) {
        return;
    }
    if (previous.trainType != next.trainType) {
        rebuildTypeTabs();
    }
    if (previous.trainType != next.trainType || previous.currentList != next.currentList ||
        previous.tabItemIndex != next.tabItemIndex) {
        _buildTabbar();
    }
    if (previous.trainType != next.trainType || previous.tabItemIndex != next.tabItemIndex) {
        rebuildSoundDetails();
    }
}

void PronunciationTrainDesktopPage::rebuildTypeTabs() {
    retireView(typeTabs_);
    QPointer<PronunciationTrainDesktopPage> self(this);
    // A tab's position is the trainType passed on by a click, so the order of the labels is tied
    // to the store's numbering from 0 to 2.
    typeTabs_ =
        new DesktopTabBar({QStringLiteral("声母"), QStringLiteral("韵母"), QStringLiteral("声调")},
                          provider_.state().trainType, [self](int type) {
                              if (self) {
                                  self->tasks_.start(self->changeType(type));
                              }
                          });
    typeTabsHolder_->addWidget(typeTabs_);
}

std::vector<QWidget*> PronunciationTrainDesktopPage::typeTabs() const {
    auto* bar = qobject_cast<DesktopTabBar*>(typeTabs_.data());
    return bar ? bar->tabs() : std::vector<QWidget*>{};
}

void PronunciationTrainDesktopPage::_buildTabbar() {
    showSoundSelected(provider_.state().tabItemIndex);
}

// Gives null for an index outside the current row, such as -1. The sign is tested before the cast,
// since a negative int would become a huge size_t.
QWidget* PronunciationTrainDesktopPage::soundTab(int index) const {
    return index >= 0 && size_t(index) < soundTabs_.size() ? soundTabs_[size_t(index)] : nullptr;
}

// Rebuilds the whole row with the given tab marked. The index is a parameter because changeSound
// marks a tab before the store has taken it over, whereas _buildTabbar passes the store's own
// index.
void PronunciationTrainDesktopPage::showSoundSelected(int index) {
    shownSound_ = index;
    if (!soundRowHolder_) {
        return;
    }
    auto* old = qobject_cast<KXScrollView*>(soundRow_.data());
    // The offset must be read before the old row is retired, as it is handed to the new scroll
    // view below.
    const int offset = old ? old->horizontalScrollBar()->value() : 0;
    retireView(soundRow_);
    // These are plain pointers into the row just retired, so they are dropped together with it.
    soundTabs_.clear();
    auto* row = new QWidget;
    auto* tabs = new QHBoxLayout(row);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(setWidthPx(6));
    const QStringList& sounds = provider_.state().currentList;
    QPointer<PronunciationTrainDesktopPage> self(this);
    for (int i = 0; i < sounds.size(); ++i) {
        // The label is the display form of the sound, while the click carries only its position in
        // currentList. Each change of that list therefore has to rebuild the row, which
        // onStateChanged sees to.
        QWidget* tab = onCustomClick(
            trainSoundTab(PronunciationTrainStore::changePronunciation(sounds.at(i)), i == index),
            [self, i] {
                if (self) {
                    self->tasks_.start(self->changeSound(i));
                }
            });
        soundTabs_.push_back(tab);
        tabs->addWidget(tab);
    }
    tabs->addStretch(1);
    auto* scroll = new KXScrollView(row, Qt::Horizontal);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(setWidthPx(40));
    scroll->horizontalScrollBar()->setValue(offset);
    soundRow_ = scroll;
    soundRowHolder_->addWidget(scroll);
    // Once laid out, the selected sound is scrolled into view.
    if (QWidget* selected = soundTab(index)) {
        QPointer<QWidget> shown(selected);
        // The new row has no final geometry until control returns to the event loop, hence the
        // zero delay. The scroll view is the timer's context, so the call is dropped if this row
        // is destroyed first.
        QTimer::singleShot(0, scroll, [scroll, shown] {
            if (shown) {
                scroll->ensureWidgetVisible(shown);
            }
        });
    }
}

QWidget* PronunciationTrainDesktopPage::_buildContent() {
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(kTrainBorder);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(outline);
    auto* column = new QVBoxLayout(box);
    const int padding = setWidthPx(kTrainPadding);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(setWidthPx(kTrainPadding));

    QWidget* video = _buildVideo();
    auto* row = new TrainVideoRow(video);
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(setWidthPx(24));
    // This stretch and the one after the details share the spare width, which keeps the video and
    // the details centred together.
    columns->addStretch(1);
    columns->addWidget(video, 0, Qt::AlignTop);
    auto* details = new QWidget;
    details->setFixedWidth(setWidthPx(kTrainDetailsWidth));
    detailsHolder_ = new QVBoxLayout(details);
    detailsHolder_->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(details);
    columns->addStretch(1);
    column->addWidget(row, 1);
    // Needs detailsHolder_, set just above. Later calls come from onStateChanged and replace only
    // the details, leaving the video beside them alone.
    rebuildSoundDetails();

    QPointer<PronunciationTrainDesktopPage> self(this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(setWidthPx(24));
    buttons->addStretch(1);
    tableButton_ =
        myButton(QStringLiteral("发音表"), QStringLiteral("syd_ic_tabulation_white"), [self] {
            if (self) {
                self->tasks_.start(self->openTable());
            }
        });
    practiceButton_ =
        myButton(QStringLiteral("练习"), QStringLiteral("syd_ic_practice_white"), [self] {
            if (self) {
                self->tasks_.start(self->openPractice());
            }
        });
    testButton_ = myButton(QStringLiteral("测试"), QStringLiteral("syd_ic_test_white"), [self] {
        if (self) {
            self->tasks_.start(self->openTest());
        }
    });
    buttons->addWidget(tableButton_);
    buttons->addWidget(practiceButton_);
    buttons->addWidget(testButton_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

QWidget* PronunciationTrainDesktopPage::_buildVideo() {
    QPointer<PronunciationTrainDesktopPage> self(this);
    // The callback pauses the shared audio, the counterpart of pauseVideoFirst in
    // rebuildSoundDetails. Together they keep the video and the audio players from sounding at
    // once.
    auto* player = new CompareVideoDesktopPlayer(
        preferences_, _currentVideoUrl(), kTrainVideoRatio,
        [self] {
            if (self) {
                self->pauseDeskProgressAudio();
            }
        },
        nullptr, services_.media);
    videoPlayer_ = player;
    return player;
}

// Builds the details anew from the store's current sound. Before the content exists there is no
// holder and the call does nothing; _buildContent makes the first one itself.
void PronunciationTrainDesktopPage::rebuildSoundDetails() {
    if (!detailsHolder_) {
        return;
    }
    retireView(details_);
    const QString sound = provider_.getPronunciation();
    // One sound goes by several names: the display name finds the picture and the tip, and the
    // media word finds the audio files. Swapping them would look up the wrong keys.
    const QString name = PronunciationTrainStore::changePronunciation(sound);
    const QString word = PronunciationTrainStore::changeVideoUrl(sound);
    QPointer<PronunciationTrainDesktopPage> self(this);
    const auto pauseVideoFirst = [self] {
        if (self) {
            self->pauseVideo();
        }
    };

    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, setWidthPx(8), 0);
    column->setSpacing(setWidthPx(12));
    shownPicture_ = picturePathOf(name);
    auto* picture =
        new ImageItem(shownPicture_, setWidth(kTrainPictureWidth), setWidth(kTrainPictureHeight));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    CustomText::Options tipOptions;
    tipOptions.color = KXTheme::ff203d40With75();
    tipOptions.softWrap = true;
    tipOptions.ellipsis = false;
    // A sound without an entry in the map gets an empty tip, and the rest of the column is built
    // as usual.
    auto* tip = new CustomText(pronunciationTipMap().value(name).value_or(QString()),
                               font_config::normal14(), tipOptions);
    tipText_ = tip;
    column->addWidget(tip);

    UnifiedAudioDesktopPlayer::Fields fields;
    fields.tag = QStringLiteral("correct_") + word;
    fields.url = standardAudioOf(word);
    fields.isFromAssets = true;
    fields.label = QStringLiteral("标准读音");
    fields.sourceType = AudioSourceType::correct;
    fields.onTap = pauseVideoFirst;
    // This player and the tips player below both use services_.audio, so a single pause of that
    // manager reaches either of them.
    auto* standard = new UnifiedAudioDesktopPlayer(std::move(fields), tasks_, nullptr,
                                                   services_.audio, *services_.media.scheduler);
    standardPlayer_ = standard;
    column->addWidget(standard, 0, Qt::AlignLeft);

    column->addWidget(new CustomText(QStringLiteral("提升秘笈"), font_config::medium16(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)));
    auto* tips = new DesktopProgressAudioPlayer(tasks_, tipsUrlOf(word), pauseVideoFirst, nullptr,
                                                services_.audio);
    tipsPlayer_ = tips;
    column->addWidget(tips);
    column->addStretch(1);

    auto* scroll = new KXScrollView(inside);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll view owns this helper, so no pointer to it is kept. It is made while the picture
    // still has its full size, which it records.
    new TrainDetailsFit(scroll, picture);
    details_ = scroll;
    detailsHolder_->addWidget(scroll);
}

DesktopLoadStateView* PronunciationTrainDesktopPage::loadState() const {
    return loadState_;
}

CompareVideoDesktopPlayer* PronunciationTrainDesktopPage::videoPlayer() const {
    return videoPlayer_;
}

UnifiedAudioDesktopPlayer* PronunciationTrainDesktopPage::standardPlayer() const {
    return standardPlayer_;
}

DesktopProgressAudioPlayer* PronunciationTrainDesktopPage::tipsPlayer() const {
    return tipsPlayer_;
}

// Null-safe before the details are built or after they are gone: the text is then empty.
QString PronunciationTrainDesktopPage::shownTip() const {
    auto* tip = qobject_cast<CustomText*>(tipText_.data());
    return tip ? tip->span().text : QString();
}

// Wraps the tap so that the video and audio are paused before onTap runs. The order matters
// because onTap may leave the page, so nothing of the page is used after it.
QWidget* PronunciationTrainDesktopPage::myButton(const QString& label, const QString& iconWord,
                                                 std::function<void()> onTap) {
    const qreal height = setWidth(40);
    BoxDecoration filled;
    filled.color = trainAccent();
    // Half the height as radius gives fully round ends: 40 units high, 20 of radius. The click
    // area below gets the same radius to match the face.
    filled.borderRadius = BorderRadius::circular(height / 2);
    auto* face = new DecoratedBox(filled);
    face->setFixedSize(setWidthPx(140), qRound(height));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(6));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/windows/") + iconWord +
                                     QStringLiteral("@2x.png"),
                                 setWidth(18), setWidth(18)),
                   0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(label, font_config::kMediumWeight, 16, 0xFFFFFFFF), 0,
                   Qt::AlignVCenter);
    auto* centred = new QHBoxLayout(face);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(content, 0, Qt::AlignCenter);
    CustomClickOptions rounded;
    rounded.borderRadius = height / 2;
    QPointer<PronunciationTrainDesktopPage> self(this);
    return onCustomClick(
        face,
        [self, onTap = std::move(onTap)] {
            if (self) {
                self->pauseVideo();
                self->pauseDeskProgressAudio();
                onTap();
            }
        },
        rounded);
}

// Marks the clicked tab at once and then asks videoSwitch_ for the change. With sound 2 current
// and 5 clicked, tab 5 is drawn as selected; if the switch is not accepted, the row is redrawn
// from the store, which marks 2 again. A click on the current sound returns false without any
// work.
QCoro::Task<bool> PronunciationTrainDesktopPage::changeSound(int index) {
    const int selected = provider_.state().tabItemIndex;
    if (index == selected) {
        co_return false;
    }
    QPointer<PronunciationTrainDesktopPage> self(this);
    showSoundSelected(index);
    auto switching = videoSwitch_.switchVideo(
        [this, index] {
            provider_.updateShowMJ(false);
            // The store must change before the calls below, since both the preparation and the
            // saved position read the selection from it.
            provider_.updateTabItemIndex(index);
            pauseDeskProgressAudio();
            _prepareCurrentTestData();
            storeCurrentLearn();
        },
        [this] { return _currentVideoUrl(); });
    // The page may be gone after this wait, so the result is returned either way but the row is
    // touched only through the self test.
    const bool accepted = co_await std::move(switching);
    if (!accepted && self) {
        showSoundSelected(provider_.state().tabItemIndex);
    }
    co_return accepted;
}

// Works like changeSound, but loads the other type's list through initData.
QCoro::Task<bool> PronunciationTrainDesktopPage::changeType(int type) {
    if (type == provider_.state().trainType) {
        co_return false;
    }
    QPointer<PronunciationTrainDesktopPage> self(this);
    auto switching = videoSwitch_.switchVideo(
        [this, type] {
            pauseDeskProgressAudio();
            // The argument is evaluated before the call, so initData receives the sound that was
            // current under the old type.
            provider_.initData(type, provider_.getPronunciation());
            _prepareCurrentTestData();
            storeCurrentLearn();
        },
        [this] { return _currentVideoUrl(); });
    // The URL is passed above as a function, not a string, because it depends on the selection
    // that the first callback changes.
    const bool accepted = co_await std::move(switching);
    if (!accepted && self) {
        // The bar showed nothing new, but keep it on the current type.
        rebuildTypeTabs();
    }
    co_return accepted;
}

// Starts the preparation without waiting for it, so a change of sound is not held up. Type and
// index are copied into the task, and a later change does not alter them.
void PronunciationTrainDesktopPage::_prepareCurrentTestData() {
    const PronunciationTrainModel& model = provider_.state();
    tasks_.start(trainPrepareQuietly(provider_, model.trainType, model.tabItemIndex));
}

// Saves the sound by its text and not by its index, for example trainType 1 with pronunciation
// "ü". toStdString gives UTF-8, which the JSON library expects.
void PronunciationTrainDesktopPage::storeCurrentLearn() {
    preferences_.putObject(
        QString(PreferenceKeys::pronunciationCurrentLearn2),
        nlohmann::ordered_json{{"trainType", provider_.state().trainType},
                               {"pronunciation", provider_.getPronunciation().toStdString()}});
}

// Pauses the whole audio manager, so it also silences the standard reading and not only the tips
// player.
void PronunciationTrainDesktopPage::pauseDeskProgressAudio() {
    tasks_.start(services_.audio->pause());
}

void PronunciationTrainDesktopPage::pauseVideo() {
    if (videoSwitch_.isVideoPlaying()) {
        tasks_.start(videoPlayer_->controller().pause());
    }
}

QString PronunciationTrainDesktopPage::_currentVideoUrl() const {
    return videoUrlOf(PronunciationTrainStore::changeVideoUrl(provider_.getPronunciation()));
}

// Goes back when a table page is already open, so that a second one is not added; otherwise this
// page is replaced by a new table. Nothing of the page is used after either step.
QCoro::Task<> PronunciationTrainDesktopPage::openTable() {
    if (ones().pageNames().contains(kTrainTablePageName)) {
        ones().back();
    } else {
        ones().replaceDesktop(
            PronunciationTableDesktopPageBuilder::pageOf({}, kTrainTablePageName));
    }
    co_return;
}

// Prepares the test data again, even if a quiet preparation has already run or failed. A true
// result also means that the page still exists, so callers may use its members without a test of
// their own.
QCoro::Task<bool> PronunciationTrainDesktopPage::prepareBeforeLeaving() {
    QPointer<PronunciationTrainDesktopPage> self(this);
    const PronunciationTrainModel& model = provider_.state();
    try {
        co_await provider_.initTestData(model.trainType, model.tabItemIndex, true);
    } catch (const std::exception& error) {
        clog(QStringLiteral("[PronunciationTrain] prepare failed: ") +
             QString::fromUtf8(error.what()));
        if (self) {
            // The error view takes the content's place, and its retry runs the full initContent.
            loadFailed_ = true;
            showLoadState();
        }
        co_return false;
    }
    co_return bool(self);
}

QCoro::Task<> PronunciationTrainDesktopPage::openPractice() {
    auto preparing = prepareBeforeLeaving();
    const bool ready = co_await std::move(preparing);
    if (ready) {
        // The index is read after the wait, so it is the selection at the moment of leaving.
        provider_.goToPractice(provider_.state().tabItemIndex, true);
    }
}

QCoro::Task<> PronunciationTrainDesktopPage::openTest() {
    auto preparing = prepareBeforeLeaving();
    const bool ready = co_await std::move(preparing);
    if (ready) {
        auto testing = provider_.goToTest();
        // The page may be gone when this wait ends, so nothing follows it.
        co_await std::move(testing);
    }
}
