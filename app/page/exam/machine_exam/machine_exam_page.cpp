/*
 * Builds the exam home inside one body widget that has no layout of its own: a scrolling column, a
 * tip banner, a bottom bar and an optional intro player are placed by hand. Changes of the exam,
 * the records and the video state arrive through listeners, which replace the affected widgets and
 * end in layoutBody(). Widgets are replaced with hide() and deleteLater(), since the tap being
 * handled may come from the widget that goes. On a first visit a two-step guide runs over the
 * page, and the intro video is held back until the guide is finished.
 */
#include "page/exam/machine_exam/machine_exam_page.h"

#include <chrono>

#include <QEvent>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/highlight_overlay_utils.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_intro_video_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "service/online_args/online_param_provider.h"
#include "utils/audio_volume_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "widget/bottom_sheet/bottom_machine_exam_sheet.h"
#include "widget/text/custom_text.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kExamGuideKey = QStringLiteral("guideMachineExamPreview");
const QString kExamDefaultTitle = QStringLiteral("vu试题");
constexpr QRgb kExamPageAccent = 0xFF00A1B3;
constexpr QRgb kExamPageText = 0xFF203D40;

// The paper number of a regional key ("hunan-3"), 1 when it is not a number.
int examPaperNumber(const QStringList& parts) {
    // value(1) yields an empty string when the key has no dash, so toInt fails and "hunan" counts
    // as paper 1 instead of reading past the end of the list.
    bool numeric = false;
    const int number = parts.value(1).toInt(&numeric);
    return numeric ? number : 1;
}

QWidget* examGuideButton(const QString& label, const QString& name, std::function<void()> onTap) {
    BoxDecoration look;
    look.borderColor = Qt::white;
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* box = new DecoratedBox(look);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(16), setWidthPx(6));
    row->addWidget(new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 14),
                                  QColor(Qt::white)));
    QWidget* control = onClick(box, std::move(onTap));
    control->setObjectName(name);
    return control;
}

// The exam's own operations for the calls a caller left unset.
MachineExamPageCalls withProviderCalls(MachineExamPageCalls calls, TaskSet& tasks) {
    // The stored lambdas keep a reference to the task set, so it must outlive the calls. initData,
    // loadRecords and openPractice get no default here; the page tests those where it uses them.
    if (!calls.goTest) {
        calls.goTest = [&tasks](bool fast, bool checkAvailable) {
            MachineExamGoTestOptions options;
            options.checkAvailable = checkAvailable;
            tasks.start(globalProvider().readNotifier(machineExamProvider).goTest(fast, options));
        };
    }
    if (!calls.goSingleTest) {
        calls.goSingleTest = [&tasks](int partIndex) {
            tasks.start(globalProvider().readNotifier(machineExamProvider).goSingleTest(partIndex));
        };
    }
    if (!calls.openExamRoom) {
        calls.openExamRoom = [](int chapterIndex, std::optional<QString> region) {
            RealModeExamPageArgs args;
            // The index passed here counts from 0, as examRoomTarget() delivers it, and an empty
            // region stands for the default papers.
            args.currentChapterIndex = chapterIndex;
            args.region = std::move(region);
            args.directExamination = false;
            ones().to(RealModeExamPageBuilder::pageOf(std::move(args),
                                                      QStringLiteral("RealModeExamPage")));
        };
    }
    if (!calls.showPaperSheet) {
        calls.showPaperSheet = [&tasks](MachineExamPage& page) {
            showMachineExamBottomSheet(tasks, &page);
        };
    }
    return calls;
}

}  // namespace

// Members are initialised in the order the class declares them, so services_ has to come before
// calls_ and actions_, which both take its task set. The pause callback given to actions_ looks up
// introPlayerController_ only when it is called. isGuiding_ is settled here already, so that a
// player built before the guide appears does not start by itself.
MachineExamPage::MachineExamPage(const MockExamServices& services, MachineExamPageCalls calls,
                                 MediaEnvironment media, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      calls_(withProviderCalls(std::move(calls), services_.tasks)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(machineExamProvider)),
      records_(globalProvider().readNotifier(machineExamResultRecordProvider)),
      introVideo_(std::make_unique<MachineExamIntroVideoProvider>()),
      introPlayerController_(std::make_unique<ExamIntroPlayerController>()),
      actions_(services_.tasks, [this] { introPlayerController_->pause(); }),
      region_(sessionStore().getString(QStringLiteral("region"))),
      isGuiding_(!sessionStore().getBool(kExamGuideKey, false)) {
    if (calls_.initData) {
        calls_.initData(region_);
    } else {
        services_.tasks.start(provider_.initData(region_, MachineExamInitOptions{}));
    }
    // A change reported before buildUI() has no effect, because rebuild() returns while there is
    // no body. buildUI() later draws from the current state, so nothing is lost.
    examListener_ = provider_.addListener(
        [this](const MachineExamModel&, const MachineExamModel&) { rebuild(); });
    recordListener_ =
        records_.addListener([this](const MachineExamResultRecordModel&,
                                    const MachineExamResultRecordModel&) { rebuildColumn(); });
    // The layout has to follow the player: showing or hiding it changes the space kept free below
    // the column as well as the player's own place.
    videoListener_ = introVideo_->addListener(
        [this](const MachineExamIntroVideoState&, const MachineExamIntroVideoState&) {
            rebuildVideo();
            layoutBody();
        });
}

// The exam and record notifiers are global and live on after the page, while the listeners capture
// this, so they must be taken off before the page goes.
MachineExamPage::~MachineExamPage() {
    provider_.removeListener(examListener_);
    records_.removeListener(recordListener_);
    introVideo_->removeListener(videoListener_);
    // The player reaches the controller and the video notifier while it goes.
    delete player_.data();
}

int MachineExamPage::paperType(const MachineExamModel& exam) {
    return MachineExamPageActions::paperType(exam);
}

// Type 0 is a numbered default paper, type 1 a regional one named by its key, and any other type
// takes its title from the list in the model.
QString MachineExamPage::paperTitle(int paperType, const MachineExamModel& exam,
                                    const QString& region) {
    const int index = exam.currentChapterIndex;
    if (paperType == 0) {
        // The index counts from 0 and the title from 1, so index 2 is shown with the number 3.
        // Index 2000 gets the bare title without a number.
        return index == 2000 ? kExamDefaultTitle
                             : kExamDefaultTitle + common_utils::numberToChinese(index + 1);
    }
    if (paperType == 1) {
        // Without a dash the key names no paper, so the region handed in by the caller is shown
        // with the first paper's title.
        if (!exam.regionTestIndex.contains(QLatin1Char('-'))) {
            return region + QStringLiteral("·考试模拟卷一");
        }
        const QStringList parts = exam.regionTestIndex.split(QLatin1Char('-'));
        // For "hunan-3" the part before the dash is turned into the province's name and the 3
        // becomes the number at the end of the title.
        return common_utils::getProvince(false, parts.first()) + QStringLiteral("·考试模拟卷") +
               common_utils::numberToChinese(examPaperNumber(parts));
    }
    // The bounds test covers a title list that is still empty or shorter than the index; the plain
    // default title stands in.
    return index >= 0 && index < exam.titleRegion.size() ? exam.titleRegion.at(index)
                                                         : kExamDefaultTitle;
}

// Turns the paper on show into the exam room's arguments. An empty key keeps the current index and
// gives no region. "hunan-3" gives index 2 with the province's name, because the key counts from 1
// and the room from 0; "hunan" alone gives index 0.
MachineExamRoomTarget MachineExamPage::examRoomTarget(int currentChapterIndex,
                                                      const QString& regionTestIndex) {
    if (regionTestIndex.isEmpty()) {
        return {currentChapterIndex, std::nullopt};
    }
    const QStringList parts = regionTestIndex.split(QLatin1Char('-'));
    return {examPaperNumber(parts) - 1, common_utils::getProvince(false, parts.first())};
}

// Runs the steps that need the built widgets: the bar is measured and the guide points at the
// title control, so buildUI() must have run before.
void MachineExamPage::initStateAsync() {
    services_.tasks.start(AudioVolumeUtils::checkLowVolume());
    _updateBottomHeight();
    showFirstGuide();
    if (calls_.loadRecords) {
        calls_.loadRecords();
    } else {
        services_.tasks.start(records_.getMachineListOnline());
    }
}

// The order matters. layoutBody() uses the scroller without testing it, and rebuildBottomBar()
// ends in layoutBody(), so the scroller has to exist before the bar is built. The holder inside
// the scroller stays for the page's life; only the column in it is exchanged, and its bottom
// margin keeps the last entries clear of the bar.
QWidget* MachineExamPage::buildUI() {
    body_ = new QWidget();
    body_->installEventFilter(this);
    auto* holder = new QWidget();
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(0);
    scroller_ = new KXScrollView(holder, Qt::Vertical, ScrollPhysics::clamping, body_);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setObjectName(QStringLiteral("examScroller"));
    QPointer<MachineExamPage> self(this);
    banner_ = new TopTipBanner(
        [self] {
            if (!self || !self->banner_) {
                return;
            }
            // The banner object lives on until the event loop deletes it, so this flag, not the
            // pointer, is what makes layoutBody() give the banner's height back to the scroller at
            // once.
            self->showTopTip_ = false;
            self->banner_->hide();
            self->banner_->deleteLater();
            self->layoutBody();
        },
        body_);
    rebuildBottomBar();
    rebuild();
    return body_;
}

bool MachineExamPage::eventFilter(QObject* watched, QEvent* event) {
    // The children of the body are placed by coordinates, so nothing would move them on a resize
    // without this call. The event is still passed on to the base class.
    if (watched == body_ && event->type() == QEvent::Resize) {
        layoutBody();
    }
    return BasePageStateFit::eventFilter(watched, event);
}

void MachineExamPage::rebuild() {
    if (!body_) {
        return;
    }
    // The layout comes last because it depends on whether the player exists after rebuildVideo().
    // The bottom bar is left out: it does not depend on the exam state, apart from what its
    // buttons read when they are tapped.
    rebuildColumn();
    rebuildVideo();
    refreshAppBar();
    layoutBody();
}

void MachineExamPage::rebuildColumn() {
    if (!scroller_) {
        return;
    }
    QPointer<MachineExamPage> self(this);
    // The input is a snapshot taken at build time, so a change in the exam, the records or the
    // frequent-errors switch shows up only through a new column. A missing remote switch for
    // single tests counts as off.
    const MachineExamSectionsInput input{
        provider_.state(),
        *records_.state().machineResultList,
        showFrequentErrors_,
        globalProvider().read(onlineParamProvider).switch_exam_single_test.value_or(false),
        [self](bool on) {
            if (!self) {
                return;
            }
            // The switch that reports it goes with the old column.
            self->services_.delays.schedule(std::chrono::milliseconds(0), self, [self, on] {
                self->showFrequentErrors_ = on;
                self->rebuildColumn();
            });
        },
        [self](WrongTabIndex index) {
            if (self) {
                self->provider_.changeTabIndex(index);
            }
        },
        [self](int part) {
            if (self && self->calls_.goSingleTest) {
                self->calls_.goSingleTest(part);
            }
        }};
    QWidget* holder = scroller_->widget();
    if (column_) {
        // The old column remains in the holder's layout until it is deleted; hiding it keeps it
        // from taking up space beside its successor.
        column_->hide();
        column_->deleteLater();
    }
    column_ = MachineExamSections::column(input);
    holder->layout()->addWidget(column_);
    layoutBody();
}

// Gives the address from the remote parameter, or an empty string when the parameter is no object,
// "examUrl" is missing or not a text, or the scheme is not https. Callers treat the empty string
// as having no video. QUrl lowercases the scheme, so "HTTPS" passes too.
QString MachineExamPage::introAddress() const {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).testVideoUrlParam.json();
    const auto found = param.is_object() ? param.find("examUrl") : param.end();
    const QString url = found != param.end() && found->is_string()
                            ? QString::fromStdString(found->get<std::string>())
                            : QString();
    return QUrl(url).scheme() == QLatin1String("https") ? url : QString();
}

// The Wi-Fi state must be known, connected or not, before a player is built: it decides both the
// address and the automatic start, and a later change of it alone does not rebuild the player.
bool MachineExamPage::videoShown() const {
    return introVideo_->state().showVideo && provider_.state().isWifiConnected.has_value() &&
           !introAddress().isEmpty();
}

// Brings the player in line with the video state. It runs on each change of the exam as well, so a
// player of the right size is kept; building a new one each time would restart the video.
void MachineExamPage::rebuildVideo() {
    if (!body_) {
        return;
    }
    const MachineExamIntroVideoState& video = introVideo_->state();
    const QString key =
        QStringLiteral("exam_intro_") + (video.isLarge ? QStringLiteral("large") : "small");
    if (!videoShown()) {
        if (player_) {
            player_->hide();
            player_->deleteLater();
        }
        // Clearing the key matters while the old player still waits for deletion: if the video is
        // wanted again before then, the test below fails and a new player is built instead of the
        // hidden one being kept.
        playerKey_.clear();
        return;
    }
    if (player_ && key == playerKey_) {
        return;
    }
    if (player_) {
        player_->hide();
        player_->deleteLater();
    }
    // While the guide is open the player is built without an automatic start, and its address
    // carries no autoplay either. _finishPreviewGuide() starts it later through the controller.
    const bool autoPlay = video.showVideo && video.autoPlay && !isGuiding_ &&
                          provider_.state().isWifiConnected == true;
    ExamIntroPlayer::Settings settings;
    settings.url = buildExamIntroUrl(introAddress(), autoPlay);
    settings.autoPlay = autoPlay;
    settings.rewindAtEnd = true;
    settings.collapsible = true;
    settings.large = video.isLarge;
    settings.controller = introPlayerController_.get();
    MachineExamIntroVideoProvider* notifier = introVideo_.get();
    // The raw pointer is valid for as long as the player lives, since the destructor deletes the
    // player before the members go. Closing changes the state, and the listener then removes the
    // player from within this very callback, which is why rebuildVideo() uses deleteLater().
    settings.onClose = [notifier] { notifier->closeVideo(); };
    player_ = new ExamIntroPlayer(std::move(settings), body_, media_);
    player_->setObjectName(key);
    playerKey_ = key;
    player_->show();
}

// Replaces the whole bar, at first build, when the exam mode is switched and when the body's width
// no longer fits the picture. Zero in barWidth_ means the bar holds no picture and need not be
// rebuilt for a new width.
void MachineExamPage::rebuildBottomBar() {
    if (bottomBarKey_) {
        bottomBarKey_->hide();
        bottomBarKey_->deleteLater();
    }
    barWidth_ = 0;
    auto* bar = new QWidget();
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString publicity =
        globalProvider().read(onlineParamProvider).publicity_banner_4.value_or(QString());
    if (!publicity.isEmpty()) {
        ImageItem::Options look;
        barWidth_ = body_->width();
        // The picture gets the body's width less both side margins: with margins of 16 and a body
        // of 375 that is 343. A body narrower than the margins gives 0, not a negative width.
        look.width = qMax(0, barWidth_ - 2 * setWidthPx(16));
        look.fit = BoxFit::fitWidth;
        auto* image = new ImageItem(publicity, look);
        image->setObjectName(QStringLiteral("publicityBanner"));
        // The picture can change the bar's height once it has loaded, so the bar is measured again
        // then; otherwise the column and the player would keep to the old height.
        connect(image, &ImageItem::loaded, this, [this] { _updateBottomHeight(); });
        column->addSpacing(setWidthPx(4));
        auto* margins = new QHBoxLayout();
        margins->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
        margins->addWidget(image);
        column->addLayout(margins);
    }
    auto* row = new QWidget();
    row->setFixedHeight(setWidthPx(60));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    line->setSpacing(setWidthPx(16));
    auto* switchBox = new QWidget();
    auto* switchColumn = new QVBoxLayout(switchBox);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    switchColumn->setSpacing(setWidthPx(2));
    switchColumn->addWidget(
        new ImageItem(QStringLiteral("assets/image/areaPaper/playbar_ic_shift@2x.png"),
                      setWidth(20), setWidth(20)),
        0, Qt::AlignHCenter);
    switchColumn->addWidget(new CustomText(QStringLiteral("切换考场"),
                                           font_config::textStyle(font_config::kNormalWeight, 11),
                                           QColor::fromRgba(kExamPageText)),
                            0, Qt::AlignHCenter);
    QPointer<MachineExamPage> self(this);
    switchRoomKey_ = onCustomClick(switchBox, [self] {
        if (self) {
            // The mode flips between 0 and 1 and lives in the page, so it survives the rebuild.
            // The rebuild also replaces the control being tapped, and switchRoomKey_ then points
            // to the new one.
            self->examModeIndex_ = self->examModeIndex_ == 0 ? 1 : 0;
            self->rebuildBottomBar();
        }
    });
    switchRoomKey_->setObjectName(QStringLiteral("switchRoom"));
    line->addWidget(switchRoomKey_);
    line->addWidget(buildModeButtons(), 1);
    column->addWidget(row);
    BottomWidgetOptions options;
    options.isShowTopBorder = true;
    bottomBarKey_ = bottomWidget(bar, body_, options);
    bottomBarKey_->setObjectName(QStringLiteral("examBottomBar"));
    // Qt does not show a child added to a parent that is already visible, so a rebuilt bar needs
    // this call.
    bottomBarKey_->show();
    layoutBody();
}

// Mode 0 offers two buttons that split the row, the quick test and the full one; only the full one
// asks for the availability check. Any other mode offers the exam room alone. The calls are looked
// up at the tap, not when the button is built.
QWidget* MachineExamPage::buildModeButtons() {
    QPointer<MachineExamPage> self(this);
    auto* buttons = new QWidget();
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const qreal round = setWidth(21);
    if (examModeIndex_ == 0) {
        row->addWidget(MachineExamSections::testButton(
                           QStringLiteral("快速测试"), QColor::fromRgba(kExamPageAccent), false,
                           {round, 0, 0, round}, QStringLiteral("fastTest"),
                           [self] {
                               if (self && self->calls_.goTest) {
                                   self->calls_.goTest(true, false);
                               }
                           }),
                       1);
        row->addWidget(MachineExamSections::testButton(
                           QStringLiteral("全真测试"), QColor::fromRgba(kExamPageAccent), true,
                           {0, round, round, 0}, QStringLiteral("fullTest"),
                           [self] {
                               if (self && self->calls_.goTest) {
                                   self->calls_.goTest(false, true);
                               }
                           }),
                       1);
        return buttons;
    }
    row->addWidget(MachineExamSections::testButton(
        QStringLiteral("模拟考场测试"), QColor::fromRgba(kExamPageAccent), true,
        BorderRadius::circular(round), QStringLiteral("examRoomTest"), [self] {
            if (!self || !self->calls_.openExamRoom) {
                return;
            }
            // The paper is read at the tap because the bar is not rebuilt when the paper changes;
            // a value captured at build time would open the room with an earlier paper.
            const MachineExamModel& exam = self->provider_.state();
            const MachineExamRoomTarget target =
                examRoomTarget(exam.currentChapterIndex, exam.regionTestIndex);
            self->calls_.openExamRoom(target.chapterIndex, target.region);
        }));
    return buttons;
}

// Places the parts of the body from its current size and may be called at any time after the
// scroller exists. The later raise() calls decide what lies on top: the player above the bar, and
// the bar above the column.
void MachineExamPage::layoutBody() {
    if (!body_) {
        return;
    }
    const int width = body_->width();
    const int height = body_->height();
    const int bannerHeight = showTopTip_ && banner_ ? banner_->height() : 0;
    if (banner_) {
        banner_->setGeometry(0, 0, width, banner_->height());
        banner_->raise();
    }
    scroller_->setGeometry(0, bannerHeight, width, height - bannerHeight);
    const bool video = videoShown();
    // Until the bar has been measured a height of setWidth(70) stands in for it. A shown video
    // adds 56, so a measured bar of 90 leaves 146 free under the column and its end can be
    // scrolled clear of both.
    const qreal inset = (bottomHeight_ > 0 ? bottomHeight_ : setWidth(70)) + (video ? 56 : 0);
    if (QLayout* holder = scroller_->widget() ? scroller_->widget()->layout() : nullptr) {
        holder->setContentsMargins(0, 0, 0, qRound(inset));
    }
    // The publicity picture is sized for the width the bar was built at.
    if (barWidth_ && barWidth_ != width) {
        rebuildBottomBar();
        // rebuildBottomBar() has already called this method again with a bar of the right width,
        // so the rest of the placing is done. That inner call does not rebuild once more, since
        // barWidth_ now equals the width.
        return;
    }
    if (bottomBarKey_) {
        bottomBarKey_->pin();
        bottomBarKey_->raise();
    }
    if (player_) {
        const int playerHeight = player_->heightForWidth(width);
        // The player is placed upwards from the bar. In a body 800 high, with a bar of 90 and a
        // gap of 6, its lower edge is at 704, and a player 200 high starts at 504.
        const int bottom = height - qRound(bottomHeight_ + setWidth(6));
        player_->setGeometry(0, bottom - playerHeight, width, playerHeight);
        player_->raise();
    }
}

void MachineExamPage::_updateBottomHeight() {
    // A hidden page is not measured, and bottomHeight_ keeps its value. The comparison below
    // avoids a new layout when the height is unchanged.
    if (!bottomBarKey_ || !isVisible()) {
        return;
    }
    const qreal measured = bottomBarKey_->height();
    if (measured != bottomHeight_) {
        bottomHeight_ = measured;
        layoutBody();
    }
}

// Makes a new title control from the current exam state on each call and stores it in titleKey_,
// which the first guide step highlights. Code that needs the control must therefore read titleKey_
// afresh after a rebuild.
QWidget* MachineExamPage::setTitleWidget() {
    const MachineExamModel& exam = provider_.state();
    BoxDecoration look;
    look.color = QColor::fromRgba(0xFFF0F4F5);
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* box = new DecoratedBox(look);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), setWidthPx(5), setWidthPx(8), setWidthPx(5));
    row->setSpacing(setWidthPx(6));
    auto* title = new CustomText(paperTitle(paperType(exam), exam, region_),
                                 font_config::textStyle(font_config::kBoldWeight, 16),
                                 QColor::fromRgba(kExamPageText));
    title->setObjectName(QStringLiteral("paperTitle"));
    row->addWidget(title);
    BoxDecoration badgeLook;
    badgeLook.borderColor = QColor::fromRgba(kExamPageAccent);
    badgeLook.borderWidth = 1;
    badgeLook.borderRadius = BorderRadius::circular(setWidth(4));
    auto* badge = new DecoratedBox(badgeLook);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(setWidthPx(4), setWidthPx(1), setWidthPx(4), setWidthPx(1));
    badgeRow->addWidget(new CustomText(QStringLiteral("更换"),
                                       font_config::textStyle(font_config::kNormalWeight, 10),
                                       QColor::fromRgba(kExamPageAccent)));
    row->addWidget(badge, 0, Qt::AlignVCenter);
    QPointer<MachineExamPage> self(this);
    titleKey_ = onCustomClick(box, [self] {
        if (!self) {
            return;
        }
        // The video is paused first so that it does not go on playing behind the paper sheet.
        self->introPlayerController_->pause();
        if (self->calls_.showPaperSheet) {
            self->calls_.showPaperSheet(*self);
        }
    });
    titleKey_->setObjectName(QStringLiteral("titleControl"));
    // The app bar gives its title the whole row; the control keeps its own size in the middle.
    auto* holder = new QWidget();
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(titleKey_, 0, Qt::AlignCenter);
    return holder;
}

QWidget* MachineExamPage::action() {
    const MachineExamModel& exam = provider_.state();
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(10));
    QPointer<MachineExamPage> self(this);
    // The pointers are cleared first because the list need not hold both kinds of button; without
    // this they could still refer to controls of an earlier app bar.
    lockControl_ = nullptr;
    practiceControl_ = nullptr;
    for (MachineExamActionButton& button : actions_.action()) {
        // An icon marks the lock button, and a button without one is drawn as a text entry. Each
        // tap handler is moved out of its button, so the button must not be used for a tap
        // afterwards.
        if (!button.icon.isEmpty()) {
            lockControl_ = onCustomClick(new ImageItem(button.icon, setWidth(22), setWidth(22)),
                                         std::move(button.onTap));
            lockControl_->setObjectName(exam.isRandomExam ? QStringLiteral("paperUnlocked")
                                                          : QStringLiteral("paperLocked"));
            row->addWidget(lockControl_, 0, Qt::AlignVCenter);
            continue;
        }
        practiceControl_ = onCustomClick(
            new CustomText(button.label, font_config::textStyle(font_config::kNormalWeight, 15),
                           QColor::fromRgba(kExamPageText)),
            [self, open = std::move(button.onTap)] {
                if (!self) {
                    return;
                }
                // A call supplied by the page's creator takes the place of the button's own
                // handler, so the pause has to be done here before it opens the practice page.
                if (self->calls_.openPractice) {
                    self->introPlayerController_->pause();
                    self->calls_.openPractice();
                } else {
                    open();
                }
            });
        practiceControl_->setObjectName(QStringLiteral("practiceEntry"));
        row->addWidget(practiceControl_, 0, Qt::AlignVCenter);
    }
    return box;
}

// Shows the first of two steps unless the stored flag says the guide was finished. The flag is
// written only in _finishPreviewGuide(), so leaving the page midway brings the guide back from its
// first step on the next visit.
void MachineExamPage::showFirstGuide() {
    const bool shown = sessionStore().getBool(kExamGuideKey, false);
    clog(QStringLiteral("guide hasShownGuide ") +
         (shown ? QStringLiteral("true") : QStringLiteral("false")));
    if (shown) {
        return;
    }
    // Set before the rebuild, so that a player built by it waits for the end of the guide.
    isGuiding_ = true;
    rebuild();
    QPointer<MachineExamPage> self(this);
    auto* guide = new QWidget();
    guide->setObjectName(QStringLiteral("firstGuide"));
    auto* column = new QVBoxLayout(guide);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/exam/testview_intro_topictoggle.png"),
                      setWidth(240), setWidth(90)),
        0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(setWidthPx(16));
    buttons->addStretch(1);
    buttons->addWidget(examGuideButton(QStringLiteral("跳过"), QStringLiteral("guideSkip"), [self] {
        if (self) {
            // Skipping here ends the whole guide and stores it as seen; the second step is not
            // shown.
            self->_finishPreviewGuide();
            clog(QStringLiteral("guide 第一个 跳过"));
        }
    }));
    buttons->addWidget(
        examGuideButton(QStringLiteral("下一步（1/2）"), QStringLiteral("guideNext"), [self] {
            // The first overlay has to go before the second step is scheduled. Nothing is stored
            // yet, as the guide is only half done.
            HighlightOverlayUtils::remove();
            if (self) {
                self->_showSecondGuide();
            }
        }));
    buttons->addStretch(1);
    column->addLayout(buttons);
    // titleKey_ is read after the rebuild above, so the highlight is aimed at the current title
    // control and not at one that was just replaced.
    HighlightOverlayUtils::showDelayed(this, guide, titleKey_, setWidth(20), &services_.delays);
}

void MachineExamPage::_showSecondGuide() {
    QPointer<MachineExamPage> self(this);
    // The guide is built when the delay ends, not before it, so switchRoomKey_ is read then and
    // names the control of the bar on show at that moment.
    services_.delays.schedule(std::chrono::milliseconds(kSecondGuideDelayMs), this, [self] {
        auto* guide = new QWidget();
        guide->setObjectName(QStringLiteral("secondGuide"));
        auto* column = new QVBoxLayout(guide);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(setWidthPx(12));
        column->addWidget(examGuideButton(QStringLiteral("知道了"), QStringLiteral("guideDone"),
                                          [self] {
                                              if (self) {
                                                  self->_finishPreviewGuide();
                                                  clog(QStringLiteral("guide 第二个 知道了"));
                                              }
                                          }),
                          0, Qt::AlignLeft);
        column->addWidget(
            new ImageItem(QStringLiteral("assets/image/exam/testview_intro_modetoggle.png"),
                          setWidth(240), setWidth(90)));
        HighlightOverlayUtils::show(self, GuideHorizontalAlign::left, GuideVerticalPosition::top,
                                    guide, self->switchRoomKey_, setWidth(12), -2);
    });
}

// Both ways out of the guide meet here. The flag is stored first, and isGuiding_ is cleared before
// the rebuild so that a player built by it may start by itself.
void MachineExamPage::_finishPreviewGuide() {
    sessionStore().putBool(kExamGuideKey, true);
    HighlightOverlayUtils::remove();
    isGuiding_ = false;
    rebuild();
    const MachineExamIntroVideoState& video = introVideo_->state();
    // A player built during the guide is kept by the rebuild, since its size key has not changed,
    // and it was told not to start. It is therefore started through the controller, under the same
    // conditions as an automatic start. A video closed in the meantime has showVideo false and is
    // left alone.
    if (video.showVideo && video.autoPlay && provider_.state().isWifiConnected == true) {
        QPointer<MachineExamPage> self(this);
        // The delay of 0 lets the tap on the guide and the rebuild finish before playback begins.
        services_.delays.schedule(std::chrono::milliseconds(0), this,
                                  [self] { self->introPlayerController_->play(); });
    }
}
