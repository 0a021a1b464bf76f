/*
 * Lays out the practice page: a block of four recommendation cards above a card of course tabs.
 * The constructor subscribes to the home, frequent-word, compare-course, practice and
 * remote-settings sources, and each listener rebuilds the smallest part that depends on its
 * source: the whole block, the frequent-word tiles or the training tiles. Rebuilding retires the
 * old view and puts a new one into a kept layout slot, and a slot that is still null makes the
 * rebuild a no-op, so a change that arrives before buildUI does no harm. Tap callbacks hold the
 * services or plain values, not the page.
 */
#include "page/windows/practice/page/practice_windows_page.h"

#include <iterator>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/compare_course_record.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/base/page_builders/compare_chapter_list_desk_top_page_builder.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "new/model/home_store.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/page/practice_tab/practice_sound_names.h"
#include "page/windows/practice/page/practice_tab/practice_train_items.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"
#include "page/windows/practice/page/train_record_desktop_page.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/mine_card_parts.h"
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"
#include "widget/text/exam_home_look.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The tiles from this position on carry no weak tag.
constexpr int kPracticeWeakTiles = 3;
constexpr qreal kPracticeCardGap = 12;

// One class of the frequent-word card.
struct PracticeFrequentClass {
    const char16_t* name;
    BasicTrainType type;
    QRgb color;
    std::vector<TestWord> FrequentWordModel::*words;
};

// The order here is the order of the tiles on the card. The member pointer names the word list
// that is counted for the class, so a new class needs only a new row.
const PracticeFrequentClass kPracticeFrequentClasses[] = {
    {u"平翘舌", BasicTrainType::flatTongue, 0xFF85EDFF, &FrequentWordModel::flatTongueWords},
    {u"前后鼻音", BasicTrainType::nasalSound, 0xFF87CBFF, &FrequentWordModel::noseWords},
    {u"nl/hf", BasicTrainType::nlhf, 0xFF87A8FF, &FrequentWordModel::nlhfWords},
    {u"jqx", BasicTrainType::jqx, 0xFFBC88FF, &FrequentWordModel::jqxWords},
    {u"其他", BasicTrainType::other, 0xFFFF9DCE, &FrequentWordModel::otherWords},
};

// The card itself leaves a gap under its body.
QVBoxLayout* practiceColumn(QWidget* owner, int margin = 0, int spacing = 0) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(margin, 0, margin, 0);
    column->setSpacing(spacing);
    return column;
}

// A bordered card of the recommendations, its header control at the far right.
QWidget* practiceRecommendCard(const QString& title, const QString& subtitle, QWidget* control,
                               QWidget* body) {
    DesktopCard::Options card;
    card.title = title;
    card.subtitle = subtitle;
    // A null control is passed on as no control, without wrapping it.
    card.targetWidget = control ? mineTitleControl(control) : nullptr;
    card.showBorder = true;
    auto* padded = new QWidget;
    practiceColumn(padded, setWidthPx(14))->addWidget(body);
    return new DesktopCard(std::move(card), padded);
}

void practiceOpen(PageBuilder builder) {
    ones().to(builder);
}

void practiceOpenFrequentWords(BasicTrainType type) {
    practiceOpen(FrequentWordWindowsPageBuilder::pageOf({type, 0},
                                                        QStringLiteral("FrequentWordWindowsPage")));
}

// The builder keeps a reference to the services, so they must outlive it; the tab index is copied.
void practiceOpenTrainRecords(const NormalExamServices& services, int tabIndex) {
    practiceOpen([&services, tabIndex]() -> QWidget* {
        return new TrainRecordDesktopPage(tabIndex, services);
    });
}

void practiceOpenPronunciation(int trainType, const QString& item) {
    practiceOpen(PronunciationTrainDesktopPageBuilder::pageOf(
        {trainType, item}, QStringLiteral("PronunciationTrainDesktopPage")));
}

// Every type but `single` goes straight to the settings dialog. `single` first asks for the sounds
// to train, and only its callback opens the settings dialog, with the chosen sounds added.
// `controls` is held by reference across that wait, so it must outlive the first dialog.
void practiceStartTraining(const ControlsServices& controls, BasicTrainType type) {
    if (type != BasicTrainType::single) {
        TrainSettingDialogOptions options;
        options.basicTrainType = type;
        showTrainSettingDialog(controls, TrainType::basic, std::move(options));
        return;
    }
    showSingleTrainDesktopDialog(
        controls, [&controls](int, std::vector<SelectSingleContent> chosen, QString combinePy) {
            TrainSettingDialogOptions options;
            options.basicTrainType = BasicTrainType::single;
            options.selectSingleContentList = std::move(chosen);
            options.combinePy = std::move(combinePy);
            showTrainSettingDialog(controls, TrainType::basic, std::move(options));
        });
}

// Finds tiles by object name as well as type, so the names set in the tile constructors must match
// those passed here. A root that is null gives an empty list.
template <class Tile>
QList<Tile*> practiceTilesUnder(const QWidget* root, const char* name) {
    return root ? root->findChildren<Tile*>(QString::fromLatin1(name)) : QList<Tile*>();
}

}  // namespace

// Registers all listeners, each of which is removed again in the destructor. They hold a guarded
// pointer to the page rather than `this`, and check it before use.
PracticeWindowsPage::PracticeWindowsPage(const NormalExamServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      practice_(services.practice.store()),
      tabController_(new TabController(int(std::size(kTabTypes)), this)) {
    connect(tabController_, &TabController::indexChanged, this, &PracticeWindowsPage::showTab);
    QPointer<PracticeWindowsPage> self(this);
    homeListener_ =
        homeStore().addListener([self](const HomeModel& previous, const HomeModel& next) {
            // The home store holds more than this page shows, so only a change in one of these
            // three lists is worth a rebuild. The initials matter because they decide the train
            // type that a sound's tile opens.
            if (self && (previous.trainPagePronunciationSort != next.trainPagePronunciationSort ||
                         previous.trainPageCompareCourseSort != next.trainPageCompareCourseSort ||
                         previous.pronunciationInitials != next.pronunciationInitials)) {
                self->rebuildRecommend();
            }
        });
    frequentListener_ = frequentWordStore().addListener(
        [self](const FrequentWordModel& previous, const FrequentWordModel& next) {
            if (!self) {
                return;
            }
            // When the loaded flag flips, the card's header changes between the loading text and
            // the two buttons, and the header lies outside the body. With the flag unchanged only
            // the counts can differ, so new tiles are enough.
            if (previous.isDataLoaded != next.isDataLoaded) {
                self->rebuildRecommend();
            } else {
                self->rebuildFrequentBody();
            }
        });
    // Tiles are left out while their course record cannot be found, so a change in the courses may
    // add some.
    compareListener_ = services_.compareCourses.listen([self] {
        if (self) {
            self->rebuildRecommend();
        }
    });
    // The training tiles are the only part built from the practice state here, so the other cards
    // are left alone.
    practiceListener_ = practice_.addListener([self](const PracticeModel&, const PracticeModel&) {
        if (self) {
            self->rebuildTrainBody();
        }
    });
    // The remote settings decide the weak and good tags, so the tiles are built again when they
    // change.
    remoteListener_ = globalProvider().listen(
        onlineParamProvider, [self](const OnlineParamModel&, const OnlineParamModel&) {
            if (self) {
                self->rebuildTrainBody();
            }
        });
}

// Removes every listener by the handle kept from the constructor. The services and the practice
// store are used here, so they must still exist when the page is destroyed.
PracticeWindowsPage::~PracticeWindowsPage() {
    homeStore().removeListener(homeListener_);
    frequentWordStore().removeListener(frequentListener_);
    services_.compareCourses.removeListener(compareListener_);
    globalProvider().readNotifier(onlineParamProvider).removeListener(remoteListener_);
    practice_.removeListener(practiceListener_);
}

QWidget* PracticeWindowsPage::buildUI() {
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    recommendSlot_ = new QVBoxLayout;
    recommendSlot_->setContentsMargins(0, 0, 0, 0);
    // The slot must be in the column's layout before rebuildRecommend runs. That makes the column
    // the parent of the new card; a card without a parent would open as a window of its own at its
    // show() call.
    columnLayout->addLayout(recommendSlot_);
    rebuildRecommend();

    auto* body = new QWidget;
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    DesktopCard::Options card;
    card.title = QStringLiteral("专项强化学习");
    // The tab control shares `tabController_` with the page, so a change of its index reaches
    // showTab through the connected signal.
    card.targetWidget = new ExamContentPage(practice_, tabController_);
    columnLayout->addWidget(new DesktopCard(card, body));
    columnLayout->addStretch(1);
    // No index change is signalled for the tab that is already selected, so the first tab page is
    // put in by hand. `body_` must be set by now, or the call would return without doing anything.
    showTab(tabController_->index());
    return column;
}

// Hands the loading of the courses to the shared task set and does not wait for it; the result
// reaches the page through the stores it listens to.
void PracticeWindowsPage::initStateAsync() {
    services_.tasks.start(practice_.getAllNormalExamBaseCourse());
}

// Ignores a call before the page is built and an index outside kTabTypes, which is also the source
// of the tab controller's length.
void PracticeWindowsPage::showTab(int index) {
    if (!body_ || index < 0 || index >= int(std::size(kTabTypes))) {
        return;
    }
    // A new tab starts from the practice state as it is; the old one goes on the next turn.
    if (tabPage_) {
        // Taken out of the layout first, so that the old page and the new one do not share the
        // space while the old one is waiting to go.
        body_->removeWidget(tabPage_);
    }
    retireView(tabPage_);
    tabPage_ = new ExamContentTabPage(kTabTypes[index], services_);
    body_->addWidget(tabPage_);
}

// Builds all four cards anew. The build functions also replace the pointers to the inner slots,
// bodies and buttons, so nothing may hold on to an earlier one across this call.
void PracticeWindowsPage::rebuildRecommend() {
    if (!recommendSlot_) {
        return;
    }
    retireView(recommend_);
    const HomeModel& home = homeStore().state();
    clog(QStringLiteral("buildUi123 --- ") +
         QString::number(home.trainPageCompareCourseSort.size()));
    auto* cards = new QWidget;
    QVBoxLayout* column = practiceColumn(cards, setWidthPx(14), setWidthPx(kPracticeCardGap));
    column->addWidget(buildPronunciationCard(home));
    column->addWidget(buildFrequentCard(frequentWordStore().state()));
    column->addWidget(buildCompareCard(home));
    column->addWidget(buildTrainCard());
    DesktopCard::Options card;
    card.title = QStringLiteral("推荐学习");
    recommend_ = new DesktopCard(std::move(card), cards);
    recommendSlot_->addWidget(recommend_);
    // A widget added under a parent that is already visible starts hidden, so it is shown here
    // explicitly. During the first build the parent is not visible yet and this has no visible
    // effect.
    recommend_->show();
}

// Shows one tile per ranked sound, or a single beginner's tile when the ranking is empty. The two
// never appear together.
QWidget* PracticeWindowsPage::buildPronunciationCard(const HomeModel& home) {
    pronunciationAllButton_ =
        practiceHeaderPill(QStringLiteral("全部"), [] { practiceOpenPronunciation(0, {}); });
    // Cleared on each build, because it is set again only if the ranking is empty.
    zeroBasisTile_ = nullptr;
    std::vector<QWidget*> tiles;
    if (home.trainPagePronunciationSort.isEmpty()) {
        auto* tile = new PracticeRecommendTile(
            {QStringLiteral("assets/image/train/train_img_zero_basis.png"),
             QStringLiteral("零基础教学"),
             QStringLiteral("声韵调发音详细解读，更有学习秘笈帮助提升"), false},
            [&services = services_] {
                practiceOpen([&services]() -> QWidget* {
                    return new PronunciationTableDesktopPage(services);
                });
            });
        // Its line is longer than a sound's tip.
        tile->setFixedWidth(setWidthPx(360));
        zeroBasisTile_ = tile;
        tiles.push_back(tile);
    }
    const QStringList& initials = home.pronunciationInitials;
    for (int i = 0; i < home.trainPagePronunciationSort.size(); ++i) {
        const QString item = home.trainPagePronunciationSort.at(i);
        // A sound found among the initials opens the trainer with type 0, any other with type 1.
        const int trainType = initials.contains(item) ? 0 : 1;
        // The list is already ranked, so the weak tag goes by position: with five sounds, those at
        // 0, 1 and 2 get it and those at 3 and 4 do not.
        tiles.push_back(new PracticeRecommendTile(
            {practiceSoundPicture(item), item, practiceSoundTip(item), i < kPracticeWeakTiles},
            [trainType, item] { practiceOpenPronunciation(trainType, item); }));
    }
    pronunciationBody_ = practiceTileRow(tiles);
    return practiceRecommendCard(QStringLiteral("易错音节学习"),
                                 QStringLiteral("完整发音表，视频详解声韵母发音"),
                                 pronunciationAllButton_, pronunciationBody_);
}

// The header shows the loading text or the two buttons, depending on the loaded flag. The pointers
// are cleared first, so those of the state not shown read as null. The tiles are built in both
// states.
QWidget* PracticeWindowsPage::buildFrequentCard(const FrequentWordModel& words) {
    frequentLoadingText_ = nullptr;
    frequentAllButton_ = nullptr;
    frequentRecordsButton_ = nullptr;
    QWidget* control = nullptr;
    if (!words.isDataLoaded) {
        frequentLoadingText_ = examHomeText(QStringLiteral("数据加载中"),
                                            font_config::kNormalWeight, 11, examHomeInk(0.5));
        control = frequentLoadingText_;
    } else {
        control = new QWidget;
        auto* row = new QHBoxLayout(control);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(setWidthPx(8));
        frequentAllButton_ = practiceHeaderPill(
            QStringLiteral("全部"), [] { practiceOpenFrequentWords(BasicTrainType::flatTongue); });
        frequentRecordsButton_ =
            practiceHeaderPill(QStringLiteral("错字强化训练记录"),
                               [&services = services_] { practiceOpenTrainRecords(services, 1); });
        row->addWidget(frequentAllButton_);
        row->addWidget(frequentRecordsButton_);
    }
    auto* holder = new QWidget;
    frequentSlot_ = practiceColumn(holder);
    // The previous body belongs to the previous card, which rebuildRecommend has already retired.
    // Clearing the pointer keeps rebuildFrequentBody from retiring it a second time.
    frequentBody_ = nullptr;
    rebuildFrequentBody();
    return practiceRecommendCard(QStringLiteral("常错字词学习"),
                                 QStringLiteral("针对易错字词，专项巩固学习"), control, holder);
}

// Swaps only the tiles and leaves the card and its header in place. It serves both the first fill
// from buildFrequentCard and later changes of the word lists.
void PracticeWindowsPage::rebuildFrequentBody() {
    if (!frequentSlot_) {
        return;
    }
    retireView(frequentBody_);
    frequentBody_ = buildFrequentBody(frequentWordStore().state());
    frequentSlot_->addWidget(frequentBody_);
    frequentBody_->show();
}

QWidget* PracticeWindowsPage::buildFrequentBody(const FrequentWordModel& words) {
    QStringList logged;
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kPracticeCardGap));
    for (const PracticeFrequentClass& kind : kPracticeFrequentClasses) {
        const int count = static_cast<int>((words.*kind.words).size());
        // Only the first three counts go into the log line: counts of 4, 0, 7, 2 and 1 are logged
        // as "4 ,0 ,7".
        if (logged.size() < 3) {
            logged << QString::number(count);
        }
        const BasicTrainType type = kind.type;
        // All tiles get the same stretch factor, so they share the card's width. A class without
        // words still gets its tile, with a count of 0.
        row->addWidget(
            new PracticeFrequentTile(QString::fromUtf16(kind.name), QColor::fromRgba(kind.color),
                                     count, [type] { practiceOpenFrequentWords(type); }),
            1);
    }
    clog(QStringLiteral("buildFrequentWord -- ") + logged.join(QStringLiteral(" ,")));
    return body;
}

// An empty ranking shows the panel that leads to the mock exam; otherwise there is a tile for each
// ranked title that has a course record.
QWidget* PracticeWindowsPage::buildCompareCard(const HomeModel& home) {
    compareAllButton_ = practiceHeaderPill(QStringLiteral("全部"), [] {
        practiceOpen(CompareChapterListDeskTopPageBuilder::pageOf(
            {}, QStringLiteral("CompareChapterListDeskTopPage")));
    });
    comparePanel_ = nullptr;
    mockExamButton_ = nullptr;
    QWidget* body = nullptr;
    if (home.trainPageCompareCourseSort.isEmpty()) {
        body = buildComparePanel();
    } else {
        std::vector<QWidget*> tiles;
        for (int i = 0; i < home.trainPageCompareCourseSort.size(); ++i) {
            const QString& title = home.trainPageCompareCourseSort.at(i);
            const CompareCourseRecord* entry = services_.compareCourses.recordOf(title);
            // A title without a record is logged and skipped, but its position still counts for
            // the weak tag. If the title at 1 has no record, the tiles from 0 and 2 are tagged and
            // the one from 3 is not.
            if (!entry) {
                clog(QStringLiteral("no compare course for ") + title);
                continue;
            }
            // Copied, so that a tap much later does not depend on the pointer still being valid.
            // The opener itself is captured by reference and must live as long as the tile.
            const CompareCourseRecord course = *entry;
            tiles.push_back(new PracticeRecommendTile(
                {course.img, title, course.desc, i < kPracticeWeakTiles},
                [&open = services_.compareCourses.open, course] { open(course); }));
        }
        body = practiceTileRow(tiles);
    }
    compareBody_ = body;
    return practiceRecommendCard(QStringLiteral("易错对比语音学习"),
                                 QStringLiteral("智能推荐薄弱发音，沉浸式发音讲解"),
                                 compareAllButton_, body);
}

// Stands in for the tiles until there is a ranking. Only the button reacts to a tap, not the panel
// around it.
QWidget* PracticeWindowsPage::buildComparePanel() {
    BoxDecoration look;
    look.color = QColor::fromRgba(0xFFF6F9FB);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* panel = new DecoratedBox(look);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(setWidthPx(20), setWidthPx(14), setWidthPx(20), setWidthPx(14));
    row->setSpacing(setWidthPx(16));
    auto* column = new QVBoxLayout;
    column->setSpacing(setWidthPx(6));
    column->addWidget(
        examHomeText(QStringLiteral("对比音专项"), font_config::kBoldWeight, 15, examHomeInk()));
    column->addWidget(examHomeText(QStringLiteral("测试后智能推荐薄弱发音，对比音发音视频讲解"),
                                   font_config::kNormalWeight, 12, examHomeInk(0.5)));
    column->addSpacing(setWidthPx(4));
    BoxDecoration fill;
    fill.color = QColor::fromRgba(KXTheme::kAccentColor);
    fill.borderRadius = BorderRadius::circular(setWidth(15));
    auto* button = new DecoratedBox(fill);
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(setWidthPx(18), setWidthPx(6), setWidthPx(18), setWidthPx(6));
    inside->addWidget(examHomeText(QStringLiteral("模拟机考， 测一测你的发音"),
                                   font_config::kMediumWeight, 13, Qt::white));
    // Matches the radius of the button's fill, so that the click area has the same rounded ends.
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(15);
    mockExamButton_ = onCustomClick(
        button,
        [] {
            MachineExamDesktopPageArgs args;
            args.fromTaskPage = false;
            practiceOpen(MachineExamDesktopPageBuilder::pageOf(
                std::move(args), QStringLiteral("MachineExamDesktopPage")));
        },
        rounded);
    // Aligned to the left, so the button keeps the width of its text instead of filling the
    // column.
    column->addWidget(mockExamButton_, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    row->addWidget(new ImageItem(QStringLiteral("assets/image/train/train_img_teacher.png"),
                                 setWidth(120), setWidth(96)),
                   0, Qt::AlignVCenter);
    comparePanel_ = panel;
    return panel;
}

QWidget* PracticeWindowsPage::buildTrainCard() {
    trainRecordsButton_ = practiceHeaderPill(QStringLiteral("训练记录"), [&services = services_] {
        practiceOpenTrainRecords(services, 0);
    });
    auto* holder = new QWidget;
    trainSlot_ = practiceColumn(holder);
    // As with the frequent words, the old body went with the old card, so the pointer is cleared
    // before the first fill.
    trainBody_ = nullptr;
    rebuildTrainBody();
    return practiceRecommendCard(QStringLiteral("基础训练"),
                                 QStringLiteral("字词发音评测，多种训练模式"), trainRecordsButton_,
                                 holder);
}

// Called when the practice state or the remote settings change. Does nothing until buildTrainCard
// has set the slot.
void PracticeWindowsPage::rebuildTrainBody() {
    if (!trainSlot_) {
        return;
    }
    retireView(trainBody_);
    trainBody_ = buildTrainBody();
    trainSlot_->addWidget(trainBody_);
    trainBody_->show();
}

QWidget* PracticeWindowsPage::buildTrainBody() {
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    // Missing settings are passed as null, which leaves the tiles untagged. The pointer leads into
    // the provider's state and is used during this call only.
    const std::vector<PracticeTrainItem> items = practiceTrainItems(
        practice_.state().trainData, remote.train_setting ? &*remote.train_setting : nullptr);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kPracticeCardGap));
    for (const PracticeTrainItem& item : items) {
        // The items live only as long as this function, so the callback copies the type instead of
        // referring to the item.
        const BasicTrainType type = item.type;
        row->addWidget(
            new PracticeTrainTile(item, [&controls = services_.controls,
                                         type] { practiceStartTraining(controls, type); }),
            1);
    }
    return body;
}

// The beginner's tile has the same type and object name as the sound tiles, so it is found too and
// must be taken out. When it is absent the pointer is null and nothing is removed.
QList<PracticeRecommendTile*> PracticeWindowsPage::pronunciationTiles() const {
    QList<PracticeRecommendTile*> tiles =
        practiceTilesUnder<PracticeRecommendTile>(pronunciationBody_, "practiceRecommendTile");
    tiles.removeAll(static_cast<PracticeRecommendTile*>(zeroBasisTile_.data()));
    return tiles;
}

QList<PracticeFrequentTile*> PracticeWindowsPage::frequentTiles() const {
    return practiceTilesUnder<PracticeFrequentTile>(frequentBody_, "practiceFrequentTile");
}

// Gives an empty list while the panel is shown, since the panel contains no recommendation tiles.
QList<PracticeRecommendTile*> PracticeWindowsPage::compareTiles() const {
    return practiceTilesUnder<PracticeRecommendTile>(compareBody_, "practiceRecommendTile");
}

QList<PracticeTrainTile*> PracticeWindowsPage::trainTiles() const {
    return practiceTilesUnder<PracticeTrainTile>(trainBody_, "practiceTrainTile");
}
