/*
 * Draws the regional papers of one province as a header, a card that scrolls over it, and overlays
 * for the introduction and the random paper. The area, result record and exam providers each lead
 * to rebuild, which replaces header and card and then calls rebuildOverlays and layoutStage.
 * Scrolling goes through onScroll, which redoes just what crossed a threshold. countScrollHeight
 * works out contentTop_, from which card, tap area and hint take their places, so it has to run
 * again when the introduction becomes watched.
 */
#include "page/exam/machine_exam/area_paper/area_paper_page.h"

#include <algorithm>

#include <QCoroFuture>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_region_select.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/area_paper/area_paper_intro_page.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page_builder.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/common_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kHasWatchIntroKey = QStringLiteral("hasWatchIntro");
constexpr QRgb kAreaAccent = 0xFF2BC5D6;
constexpr QRgb kAreaText = 0xFF203D40;
constexpr QRgb kAreaCardGround = 0xFFF5F7F8;

QString areaImage(const QString& name) {
    return QStringLiteral("assets/image/areaPaper/") + name + QStringLiteral(".png");
}

// The colour carries its own alpha in the top byte: 0x80203D40 is the text colour at about half
// opacity. Without `wrap` the text stays on one line.
CustomText* areaText(const QString& text, int weight, qreal size, QRgb color, bool wrap = false) {
    CustomText::Options options;
    options.color = QColor::fromRgba(color);
    options.softWrap = wrap;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

// A text of the "regionParam" remote parameter, or `fallback` when it is absent or no text.
QString areaParamText(const char* key, const QString& fallback = QString()) {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).regionParam.json();
    // find is asked of an object only; a parameter of another kind goes straight to end() and so
    // to the fallback.
    const auto found = param.is_object() ? param.find(key) : param.end();
    // A key that holds an empty text gives that empty text, not the fallback.
    return found != param.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : fallback;
}

// The number 1 shows the introduction, although the key speaks of hiding. An absent key, another
// number, a boolean or the text "1" leaves it out.
bool areaIntroduceShown() {
    const nlohmann::ordered_json& param =
        globalProvider().read(onlineParamProvider).regionParam.json();
    const auto found = param.is_object() ? param.find("hiddenIntroduce") : param.end();
    return found != param.end() && found->is_number() && found->get<double>() == 1;
}

QWidget* areaTab(const QString& label, bool selected, const QString& name,
                 std::function<void()> onTap) {
    auto* cell = new QWidget();
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, setWidthPx(10), 0, 0);
    column->setSpacing(setWidthPx(4));
    column->addWidget(
        areaText(label, font_config::kBoldWeight, 16, selected ? kAreaText : 0x80203D40), 0,
        Qt::AlignHCenter);
    // The underline is made for an unselected tab as well, only transparent, so both labels keep
    // the same height when the selection moves.
    BoxDecoration bar;
    bar.color = selected ? QColor::fromRgba(kAreaAccent) : QColor(Qt::transparent);
    bar.borderRadius = BorderRadius::circular(setWidth(1.5));
    auto* underline = new DecoratedBox(bar);
    underline->setFixedSize(setWidthPx(16), setWidthPx(3));
    column->addWidget(underline, 0, Qt::AlignHCenter);
    QWidget* control = onCustomClick(cell, std::move(onTap));
    control->setObjectName(name);
    control->setFixedHeight(setWidthPx(44));
    return control;
}

}  // namespace

// contentTop_ and tapAreaHeight_ start with the values for a page without banner or introduction;
// countScrollHeight later corrects the first, onScroll the second.
AreaPaperPage::AreaPaperPage(QString region, const MockExamServices& services, AskRegion askRegion,
                             QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      provider_(globalProvider().readNotifier(areaPaperProvider)),
      askRegion_(std::move(askRegion)),
      region_(std::move(region)),
      contentTop_(setWidth(140)),
      tapAreaHeight_(setWidth(44)) {
    // Without a caller's own way of asking, the region dialog opens from the bottom. The lambda
    // keeps a reference to the task set, which therefore has to outlive the page.
    if (!askRegion_) {
        askRegion_ = [&tasks = services_.tasks] {
            return DialogUtil::showDialogBottom(new DialogRegionSelect(tasks));
        };
    }
    // Guards the three listeners below, which belong to notifiers that live apart from the page.
    QPointer<AreaPaperPage> self(this);
    areaListener_ = provider_.addListener([self](const AreaPaperModel&, const AreaPaperModel&) {
        if (self) {
            self->rebuild();
        }
    });
    // The exam cards take their average and their count from this provider's results, so a change
    // there has to redraw them.
    recordListener_ = globalProvider()
                          .readNotifier(machineExamResultRecordProvider)
                          .addListener([self](const MachineExamResultRecordModel&,
                                              const MachineExamResultRecordModel&) {
                              if (self) {
                                  self->rebuild();
                              }
                          });
    examListener_ = globalProvider()
                        .readNotifier(machineExamProvider)
                        .addListener([self](const MachineExamModel&, const MachineExamModel&) {
                            if (self) {
                                self->rebuild();
                            }
                        });
}

// Each id is valid for the notifier that gave it, so every listener is removed from the one it was
// added to.
AreaPaperPage::~AreaPaperPage() {
    provider_.removeListener(areaListener_);
    globalProvider().readNotifier(machineExamResultRecordProvider).removeListener(recordListener_);
    globalProvider().readNotifier(machineExamProvider).removeListener(examListener_);
}

QString AreaPaperPage::backgroundImage() const {
    return areaImage(QStringLiteral("regionpaper_bg_fullcover"));
}

// Both loads run as tasks that nobody waits for here; their results reach the page through the
// listeners. The layout is worked out at once from the parameters present now.
void AreaPaperPage::initStateAsync() {
    services_.tasks.start(provider_.initData(region_));
    services_.tasks.start(
        globalProvider().readNotifier(machineExamResultRecordProvider).getMachineListOnline());
    countScrollHeight();
}

// Adds up the height left free above the card in design units and scales the sum once. With region
// and banner and an unwatched introduction it is 140 + 31 + 85 = 256; once watched, 140 + 31 + 5 =
// 176.
void AreaPaperPage::countScrollHeight() {
    introWatched_ = sessionStore().getBool(kHasWatchIntroKey, false);
    qreal top = 140;
    // The condition has to match the one in header(), whose banner takes a margin of 7 and a
    // height of 24, together 31.
    if (!region_.isEmpty() && !areaParamText("studyHeaderADImg").isEmpty()) {
        top += 31;
    }
    if (areaIntroduceShown()) {
        // Less than the preview's height of 44 or 122, so the card covers its lower edge.
        // Unwatched and without banner, the preview spans 137 to 259 while the card starts at 225.
        top += introWatched_ ? 5 : 85;
    }
    contentTop_ = setWidth(top);
    rebuild();
}

QWidget* AreaPaperPage::setTitleWidget() {
    BoxDecoration look;
    look.borderColor = QColor(0, 0, 0, 128);
    look.borderWidth = 0.5;
    look.borderRadius = BorderRadius::circular(setWidth(14));
    auto* chip = new DecoratedBox(look);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(10), setWidthPx(4), setWidthPx(8), setWidthPx(4));
    row->setSpacing(setWidthPx(4));
    row->addWidget(new ImageItem(areaImage(QStringLiteral("regionpaper_ic_region")), setWidth(14),
                                 setWidth(14)));
    CustomText* name = areaText(common_utils::getProvinceFullName(region_),
                                font_config::kMediumWeight, 14, kAreaText);
    name->setObjectName(QStringLiteral("regionChipName"));
    row->addWidget(name);
    row->addWidget(new ImageItem(areaImage(QStringLiteral("regionpaper_ic_unfold")), setWidth(12),
                                 setWidth(12)));
    QPointer<AreaPaperPage> self(this);
    QWidget* control = onCustomClick(chip, [self] {
        if (self) {
            self->services_.tasks.start(self->askAndChangeRegion());
        }
    });
    control->setObjectName(QStringLiteral("regionChip"));
    // The wrapper fills the title's room and the chip keeps its own size in the middle, so a tap
    // beside the chip does nothing.
    auto* centred = new QWidget();
    auto* line = new QHBoxLayout(centred);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(control, 0, Qt::AlignCenter);
    return centred;
}

// Asks for a region and passes a valid choice on to onRegionChosen.
QCoro::Task<void> AreaPaperPage::askAndChangeRegion() {
    QPointer<AreaPaperPage> self(this);
    QFuture<QVariant> asked = askRegion_();
    const QVariant answer = co_await asked;
    const QString chosen = answer.toString();
    // The page can be closed while the question is open, so self is tested before any member is
    // used again. An invalid answer converts to an empty text and leaves the region as it was.
    if (!self || chosen.isEmpty()) {
        co_return;
    }
    co_await self->onRegionChosen(chosen);
}

QCoro::Task<void> AreaPaperPage::onRegionChosen(QString region) {
    // Copied, because the parameter itself is moved into changeRegion at the end.
    region_ = region;
    // The chip and the header follow the new region before the provider is awaited; the card's
    // papers follow when the provider reports its new state.
    refreshAppBar();
    rebuild();
    co_await provider_.changeRegion(std::move(region));
}

void AreaPaperPage::openIntroduction() {
    // This stores the flag but leaves introWatched_ alone; the page takes it over when
    // countScrollHeight next reads the store.
    sessionStore().putBool(kHasWatchIntroKey, true);
    ones().to([]() -> QWidget* { return new AreaPaperIntroPage(); });
}

// `chapterIndex` counts from 0, as the exam cards pass it; the random button passes none. The
// province goes along as the pinyin of the region chosen on this page.
void AreaPaperPage::openPractice(std::optional<int> chapterIndex, std::optional<int64_t> version) {
    ChapterPracticePageArgs args;
    args.chapterIndex = chapterIndex;
    args.provincePinyin = common_utils::getProvincePinyin(region_);
    args.version = version;
    ones().to(
        ChapterPracticePageBuilder::pageOf(std::move(args), QStringLiteral("ChapterPracticePage")));
}

QWidget* AreaPaperPage::buildUI() {
    stage_ = new QWidget();
    stage_->setObjectName(QStringLiteral("areaPaperStage"));
    // The parts of the stage are placed by hand, not by a layout, so its resize events have to be
    // caught to place them again.
    stage_->installEventFilter(this);
    // Starts with an empty child, which rebuild replaces by the holder of the card.
    scroll_ = new KXScrollView(new QWidget(), Qt::Vertical, ScrollPhysics::clamping, stage_);
    scroll_->setObjectName(QStringLiteral("areaPaperScroll"));
    scroll_->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    // The header lies behind the scroll view, so the viewport must not paint a ground over it.
    scroll_->viewport()->setAutoFillBackground(false);
    QPointer<AreaPaperPage> self(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int offset) {
        if (self) {
            self->onScroll(offset);
        }
    });
    // Comes last, since rebuild needs both the stage and the scroll view.
    rebuild();
    return stage_;
}

// Runs for every scroll step, so each of the three parts compares with its last value and acts
// only on a change.
void AreaPaperPage::onScroll(int offset) {
    if (!introWatched_) {
        // The hint leaves once the page has moved 25 design units and returns when it is scrolled
        // back.
        const bool shown = offset < setWidth(25);
        if (shown != hintShown_) {
            hintShown_ = shown;
            rebuildOverlays();
        }
    }
    // The bar turns white when the card's upper edge has reached the top of the stage: with
    // contentTop_ at 225, from offset 225 on.
    const QColor bar = offset >= contentTop_ ? QColor(Qt::white) : QColor(Qt::transparent);
    if (bar != appBarColor_) {
        appBarColor_ = bar;
        refresh();
    }
    // Shrinks the tap area by as much as the card has moved up, down to 0. At scale 1, offset 20
    // leaves 44 - 20 = 24, and offset 44 or more leaves nothing.
    const qreal tapHeight = setWidth(44) - std::min<qreal>(offset, setWidth(44));
    if (tapHeight != tapAreaHeight_) {
        tapAreaHeight_ = tapHeight;
        layoutStage();
    }
}

void AreaPaperPage::rebuild() {
    // The listeners and countScrollHeight can call this before buildUI has made the stage.
    if (!stage_) {
        return;
    }
    if (header_) {
        // Hidden at once, because deleteLater keeps the old header alive until the event loop runs
        // and it would show beside the new one.
        header_->hide();
        header_->deleteLater();
    }
    header_ = header();
    header_->setParent(stage_);
    auto* holder = new QWidget();
    // Keeps the holder's free upper part see-through, so the header shows above the card.
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(holder);
    // The scroll view covers the stage from the top, so this margin is what first puts the card
    // below the header; scrolling then draws it over the header.
    column->setContentsMargins(0, qRound(contentTop_), 0, 0);
    column->addWidget(card());
    scroll_->replaceChild(holder);
    // Has to follow the new header, since layoutStage places header_ and the overlays are raised
    // above it.
    rebuildOverlays();
}

void AreaPaperPage::rebuildOverlays() {
    for (QPointer<QWidget>* part : {&tapArea_, &hint_, &bottom_}) {
        if (*part) {
            (*part)->hide();
            (*part)->deleteLater();
        }
    }
    const bool introduce = areaIntroduceShown();
    // The tap area needs a watched introduction and the hint below an unwatched one, so a single
    // pass creates at most one of them.
    if (introWatched_ && introduce) {
        auto* area = new QWidget();
        QPointer<AreaPaperPage> self(this);
        tapArea_ = onClick(area, [self] {
            // A tap counts only while the area has some height left, that is, until the card has
            // slid over it completely.
            if (self && self->tapAreaHeight_ > 0) {
                self->openIntroduction();
            }
        });
        tapArea_->setObjectName(QStringLiteral("introTapArea"));
        tapArea_->setParent(stage_);
    }
    if (hintShown_ && !introWatched_ && introduce) {
        hint_ = hint();
        hint_->setParent(stage_);
    }
    if (provider_.state().currentTabIndex == 0) {
        bottom_ = bottomBar();
        bottom_->setParent(stage_);
    }
    layoutStage();
    // Qt leaves a child hidden when it joins a parent that is already visible, so a new part has
    // to be shown explicitly.
    for (QWidget* part : {header_.data(), tapArea_.data(), hint_.data(), bottom_.data()}) {
        if (part) {
            part->show();
        }
    }
}

void AreaPaperPage::layoutStage() {
    const int width = stage_->width();
    const int height = stage_->height();
    header_->setGeometry(0, 0, width, header_->sizeHint().height());
    // The stacking goes from back to front: header, scroll view, then the overlays, which are
    // raised below.
    header_->lower();
    const int bottomHeight = bottom_ ? setWidthPx(60) : 0;
    scroll_->setGeometry(0, 0, width, height - bottomHeight);
    if (tapArea_) {
        // The top stays fixed and the height shrinks, so the lower edge follows the card. At scale
        // 1 with contentTop_ 145 and offset 20 it spans 101 to 125, and the card starts at 145 -
        // 20 = 125.
        tapArea_->setGeometry(setWidthPx(14), qRound(contentTop_ - setWidth(44)), setWidthPx(328),
                              qRound(tapAreaHeight_));
        tapArea_->raise();
    }
    if (hint_) {
        const int hintHeight = setWidthPx(60);
        // Ends 12 design units above the card's resting place: with contentTop_ 225 the hint spans
        // 153 to 213, over the lower part of the big preview.
        hint_->setGeometry(setWidthPx(14), qRound(contentTop_ - setWidth(12)) - hintHeight,
                           width - 2 * setWidthPx(14), hintHeight);
        hint_->raise();
    }
    if (bottom_) {
        bottom_->setGeometry(0, height - bottomHeight, width, bottomHeight);
        bottom_->raise();
    }
}

// Only reacts to the resize and passes the event on, so the stage still handles it itself.
bool AreaPaperPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stage_ && event->type() == QEvent::Resize) {
        layoutStage();
    }
    return BasePageStateFit::eventFilter(watched, event);
}

// Builds a new header from the parameters, the region and the watched flag as they are now. Its
// heights and conditions go with the sums in countScrollHeight, so a change to one needs the other
// changed too.
QWidget* AreaPaperPage::header() {
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("areaPaperHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString ad = areaParamText("studyHeaderADImg");
    if (!region_.isEmpty() && !ad.isEmpty()) {
        auto* banner = new ImageItem(ad, setWidth(328), setWidth(24));
        banner->setObjectName(QStringLiteral("areaHeaderAd"));
        auto* row = new QHBoxLayout();
        row->setContentsMargins(setWidthPx(16), setWidthPx(7), 0, 0);
        row->addWidget(banner);
        row->addStretch(1);
        column->addLayout(row);
    }
    auto* title = new QWidget();
    title->setFixedHeight(setWidthPx(137));
    // Made a child of the title block but never added to its layout, which would otherwise take
    // over its position.
    auto* cover = new ImageItem(areaImage(QStringLiteral("regionpaper_img_fullcover")),
                                setWidth(150), setWidth(137), title);
    cover->setObjectName(QStringLiteral("areaCover"));
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(setWidthPx(16), setWidthPx(16), 0, 0);
    titleColumn->setSpacing(0);
    titleColumn->addWidget(
        new ImageItem(areaParamText("studyTitleImg"), setWidth(208), setWidth(31)));
    auto* line = new ImageItem(areaImage(QStringLiteral("regionpaper_img_lineation")),
                               setWidth(114), setWidth(14));
    auto* lineRow = new QHBoxLayout();
    lineRow->setContentsMargins(setWidthPx(103), 0, 0, 0);
    lineRow->addWidget(line);
    lineRow->addStretch(1);
    titleColumn->addLayout(lineRow);
    // A written backslash and "n" break the title's line.
    for (const QString& line : areaParamText("studyTitle").split(QStringLiteral("\\n"))) {
        // A title in two parts gives two labels under the same object name; an absent title still
        // gives one empty label, as splitting an empty text yields one empty part.
        CustomText* text = areaText(line, font_config::kMediumWeight, 13, kAreaText);
        text->setObjectName(QStringLiteral("studyTitle"));
        titleColumn->addWidget(text);
    }
    titleColumn->addStretch(1);
    column->addWidget(title);
    // The cover sits at the title block's right, behind the texts.
    cover->move(qMax(0, width() - cover->width()), 0);
    cover->lower();
    if (areaIntroduceShown()) {
        ImageItem::Options look;
        look.width = qMax(0, width() - 2 * setWidthPx(14));
        look.height = setWidth(introWatched_ ? 44 : 122);
        // The picture is stretched to the given size, so its proportions follow the page's width.
        look.fit = BoxFit::fill;
        const QString picture = introWatched_
                                    ? QStringLiteral("regionpaper_img_definitiongraph_small")
                                    : QStringLiteral("regionpaper_img_definitiongraph_big");
        auto* preview = new ImageItem(areaImage(picture), look);
        preview->setObjectName(introWatched_ ? QStringLiteral("introPreviewSmall")
                                             : QStringLiteral("introPreviewBig"));
        auto* row = new QHBoxLayout();
        row->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
        row->addWidget(preview);
        column->addLayout(row);
    }
    return header;
}

// Builds the tabs and under them either one exam card per paper or the three problem cards, taken
// from the provider's current region data.
QWidget* AreaPaperPage::card() {
    const AreaPaperModel& model = provider_.state();
    const RegionData& set = model.currentRegionData;
    BoxDecoration look;
    look.color = QColor::fromRgba(kAreaCardGround);
    look.borderRadius = BorderRadius{setWidth(16), setWidth(16), 0, 0};
    auto* card = new DecoratedBox(look);
    card->setObjectName(QStringLiteral("areaPaperCard"));
    // Gives the card a body even when the region data is still empty.
    card->setMinimumHeight(setWidthPx(450));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), setWidthPx(16));
    column->setSpacing(setWidthPx(10));
    auto* tabs = new QHBoxLayout();
    // The tab handlers need the provider alone; the redraw comes back to the page through its
    // listener.
    AreaPaperProvider* provider = &provider_;
    tabs->addWidget(areaTab(areaParamText("studyLeftTitle", QStringLiteral("地区考卷")),
                            model.currentTabIndex == 0, QStringLiteral("areaTab0"),
                            [provider] { provider->changeTabIndex(0); }),
                    1);
    tabs->addWidget(areaTab(areaParamText("studyRightTitle", QStringLiteral("考试要点")),
                            model.currentTabIndex == 1, QStringLiteral("areaTab1"),
                            [provider] { provider->changeTabIndex(1); }),
                    1);
    column->addLayout(tabs);
    const auto footer = [&](const QString& text) {
        column->addWidget(areaText(text, font_config::kNormalWeight, 12, 0x80203D40), 0,
                          Qt::AlignHCenter);
    };
    if (model.currentTabIndex == 0) {
        const QString listTitle = areaParamText("listTitle", QStringLiteral("考试模拟卷"));
        // An unset count is taken as 0, which leaves the tab with its closing line and no exam
        // cards.
        const int count = static_cast<int>(set.itemCount.value_or(0));
        for (int index = 0; index < count; ++index) {
            column->addWidget(_buildExamCard(set.province.value_or(QString()), index,
                                             set.version2.value_or(0), listTitle));
        }
        footer(QStringLiteral("-练好这些试卷，从容应考-"));
        column->addSpacing(setWidthPx(60));
    } else {
        // The number selects heading, icon and the way the text is shown, so the key points must
        // stay in this order.
        column->addWidget(_buildProblemCard(1, set.keyPoint1.value_or(QString())));
        column->addWidget(_buildProblemCard(2, set.keyPoint2.value_or(QString())));
        column->addWidget(_buildProblemCard(3, set.keyPoint3.value_or(QString())));
        footer(QStringLiteral("-定位发音问题，事半功倍-"));
    }
    // Takes what is left of the minimum height, so that few cards stay at the top instead of
    // spreading out.
    column->addStretch(1);
    return card;
}

QWidget* AreaPaperPage::_buildExamCard(const QString& province, int index, int64_t version,
                                       const QString& listTitle) {
    // The key joins the province's pinyin and the paper's number counted from 1, so index 0 ends
    // in "-1". Results are found by this exact text.
    const QString key =
        common_utils::getProvincePinyin(province) + '-' + QString::number(index + 1);
    std::vector<AiPaper> results;
    for (const AiPaper& paper :
         *globalProvider().read(machineExamResultRecordProvider).machineResultList) {
        // A result without a region index compares as an empty text and never matches, since the
        // key always holds a hyphen.
        if (paper.regionTestIndex.value_or(QString()) == key) {
            results.push_back(paper);
        }
    }
    // Stays 0 when no average comes back under this key, which the card then shows as "-".
    double average = 0;
    for (const auto& [paperKey, value] : AiPaperUtils::calculateAverageScores(results)) {
        if (paperKey == key) {
            average = value;
        }
    }
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(10));
    auto* card = new DecoratedBox(look);
    card->setObjectName(QStringLiteral("examCard%1").arg(index));
    card->setFixedHeight(setWidthPx(88));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(setWidthPx(16), setWidthPx(12), setWidthPx(16), setWidthPx(12));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(setWidthPx(8));
    CustomText* title = areaText(
        province + QStringLiteral("·") + listTitle + common_utils::numberToChinese(index + 1),
        font_config::kBoldWeight, 16, kAreaText);
    title->setObjectName(QStringLiteral("examCardTitle"));
    texts->addWidget(title);
    auto* figures = new QHBoxLayout();
    figures->setSpacing(setWidthPx(4));
    // Adds one label with its value to the row; the references it captures are good only within
    // this method, where it is called.
    const auto figure = [&](const QString& label, const QString& value, const QString& name) {
        figures->addWidget(areaText(label, font_config::kNormalWeight, 12, 0x99203D40));
        CustomText* number = areaText(value, font_config::kBoldWeight, 14, kAreaAccent);
        number->setObjectName(name);
        figures->addWidget(number);
        figures->addSpacing(setWidthPx(12));
    };
    // Two decimals are always written, so 87.5 appears as "87.50"; an average of 0 appears as "-".
    figure(QStringLiteral("平均分"),
           average > 0 ? QString::number(average, 'f', 2) : QStringLiteral("-"),
           QStringLiteral("examCardAverage"));
    figure(QStringLiteral("测试次数"),
           results.empty() ? QStringLiteral("-") : QString::number(results.size()),
           QStringLiteral("examCardCount"));
    figures->addStretch(1);
    texts->addLayout(figures);
    row->addLayout(texts, 1);
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(kAreaAccent);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(15));
    auto* button = new DecoratedBox(outline);
    auto* buttonRow = new QHBoxLayout(button);
    buttonRow->setContentsMargins(setWidthPx(14), setWidthPx(5), setWidthPx(14), setWidthPx(5));
    buttonRow->addWidget(
        areaText(QStringLiteral("去练习"), font_config::kMediumWeight, 14, kAreaAccent));
    QPointer<AreaPaperPage> self(this);
    // Index and version are copied into the handler, because the region data they come from can
    // change before the tap. The index still counts from 0, although the title shows it plus one.
    QWidget* practise = onCustomClick(button, [self, index, version] {
        if (self) {
            self->openPractice(index, version);
        }
    });
    practise->setObjectName(QStringLiteral("practisePaper%1").arg(index));
    row->addWidget(practise, 0, Qt::AlignVCenter);
    return card;
}

// `n` has to be 1, 2 or 3, as it picks the entry n - 1 of the table without a check.
QWidget* AreaPaperPage::_buildProblemCard(int n, const QString& text) {
    struct ProblemLook {
        const char* heading;
        const char* icon;
    };
    static const ProblemLook kLooks[] = {
        {"常见发音问题", "regionpaper_ic_explainproblem"},
        {"解决方法", "regionpaper_ic_explainway"},
        {"区域卷训练重点", "regionpaper_ic_explainpoint"},
    };
    const ProblemLook& look = kLooks[n - 1];
    BoxDecoration ground;
    ground.color = Qt::white;
    ground.borderRadius = BorderRadius::circular(setWidth(10));
    auto* card = new DecoratedBox(ground);
    card->setObjectName(QStringLiteral("problemCard%1").arg(n));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(setWidthPx(14), setWidthPx(14), setWidthPx(14), setWidthPx(14));
    row->setSpacing(setWidthPx(8));
    row->addWidget(
        new ImageItem(areaImage(QString::fromLatin1(look.icon)), setWidth(20), setWidth(20)), 0,
        Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(setWidthPx(8));
    column->addWidget(
        areaText(QString::fromUtf8(look.heading), font_config::kBoldWeight, 15, kAreaText));
    // The first two cards show their text as a wrapped paragraph; the third splits its text into
    // chips.
    if (n < 3) {
        CustomText* content = areaText(text, font_config::kNormalWeight, 14, kAreaText, true);
        // A wrapped text needs a definite width to break its lines and find its height.
        content->setFixedWidth(setWidthPx(280));
        column->addWidget(content);
    } else {
        auto* chips = new QWidget();
        chips->setFixedWidth(setWidthPx(280));
        auto* chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(setWidthPx(12));
        // Splits at real line breaks, unlike the study title with its written ones. Empty parts
        // are dropped, so two breaks in a row do not make an empty chip.
        for (const QString& point : text.split(u'\n', Qt::SkipEmptyParts)) {
            BoxDecoration chipLook;
            chipLook.color = QColor::fromRgba(0xFFF0F2F3);
            chipLook.borderRadius = BorderRadius::circular(setWidth(12));
            auto* chip = new DecoratedBox(chipLook);
            auto* inside = new QHBoxLayout(chip);
            inside->setContentsMargins(setWidthPx(10), setWidthPx(4), setWidthPx(10),
                                       setWidthPx(4));
            inside->addWidget(areaText(point, font_config::kNormalWeight, 13, kAreaText));
            chipRow->addWidget(chip);
        }
        // Keeps the chips at the left at their own width instead of stretching them across the
        // row.
        chipRow->addStretch(1);
        column->addWidget(chips);
    }
    row->addLayout(column, 1);
    return card;
}

QWidget* AreaPaperPage::hint() {
    // The fade to dark at the bottom of the big preview carries the white hint.
    BoxDecoration fade;
    fade.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 0), QColor(0, 0, 0, 140)}};
    auto* hint = new DecoratedBox(fade);
    hint->setFixedHeight(setWidthPx(60));
    auto* row = new QHBoxLayout(hint);
    // The upper margin takes half of the height of 60, which puts the white text on the darker
    // half of the fade.
    row->setContentsMargins(0, setWidthPx(30), 0, setWidthPx(8));
    row->setSpacing(setWidthPx(4));
    row->addStretch(1);
    row->addWidget(
        areaText(QStringLiteral("点击查看完整内容"), font_config::kNormalWeight, 12, 0xFFFFFFFF));
    row->addWidget(
        new ImageItem(areaImage(QStringLiteral("common_ic_slide")), setWidth(12), setWidth(12)));
    row->addStretch(1);
    QPointer<AreaPaperPage> self(this);
    QWidget* control = onCustomClick(hint, [self] {
        if (self) {
            // The order matters: openIntroduction stores the watched flag and countScrollHeight
            // reads it back. Reversed, the page would keep the big preview and its larger gap
            // until the next count.
            self->openIntroduction();
            self->countScrollHeight();
        }
    });
    control->setObjectName(QStringLiteral("introHint"));
    return control;
}

QWidget* AreaPaperPage::bottomBar() {
    BoxDecoration look;
    look.color = Qt::white;
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("areaPaperBottom"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    BoxDecoration buttonLook;
    buttonLook.color = QColor::fromRgba(kAreaAccent);
    // Half the button's height, for round ends: the bar's 60 less the margins of 8 above and below
    // leaves 44, and half of that is 22.
    buttonLook.borderRadius = BorderRadius::circular(setWidth(22));
    auto* button = new DecoratedBox(buttonLook);
    auto* inside = new QHBoxLayout(button);
    inside->addWidget(
        areaText(QStringLiteral("随机试题"), font_config::kBoldWeight, 16, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    QPointer<AreaPaperPage> self(this);
    QWidget* random = onCustomClick(button, [self] {
        if (self) {
            // The version is read at the moment of the tap, so it belongs to the region data then
            // current; an unset one is passed on as unset. No index means no particular paper.
            self->openPractice(std::nullopt, self->provider_.state().currentRegionData.version2);
        }
    });
    random->setObjectName(QStringLiteral("randomPaper"));
    row->addWidget(random, 1);
    return bar;
}
