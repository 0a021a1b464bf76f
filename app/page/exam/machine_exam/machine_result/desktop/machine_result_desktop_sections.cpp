/*
 * Builds the sections of the desktop result page from the result model: the problem summary, the
 * two practice cards and the speed analysis. The builder functions return new widgets without a
 * parent, which the layout they are added to takes over. MachineResultModelSection holds such
 * content and builds it anew when the shared result provider reports a change. Taps leave through
 * the callbacks in ResultSectionActions, so the builders don't open dialogs themselves; desktop()
 * fills those callbacks with the desktop dialogs.
 */
#include "page/exam/machine_exam/machine_result/desktop/machine_result_desktop_sections.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_result_weak_sound_dialog.h"
#include "page/exam/machine_exam/machine_result/desktop/teacher_demo_dialog.h"
#include "page/exam/machine_exam/machine_result/machine_result_model.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_practice_cards.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_speed_analysis.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/audio_player/compare/compare_audio_services.h"
#include "widget/dialog/desktop_dialog/word_dialog.h"
#include "widget/machine_result_page_look.h"
#include "widget/machine_result_problem_summary.h"
#include "widget/text/custom_colored_text.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
namespace look = machine_result_page_look;
namespace mrt = machine_result_text;
namespace practice = machine_result_practice;

namespace {

constexpr qreal kSpeedCircleRadius = 30;  // unscaled, as the line width
constexpr qreal kSpeedCircleLineWidth = 11;
constexpr QRgb kSpeedCircleTrack = 0xFFD8D8D8;
constexpr QRgb kResultSectionBorder = 0xFFE1E4E6;
constexpr qreal kSectionTopGap = 20;

struct DesktopPracticeCardLook {
    QString background;
    QString icon;
    QString title;
    QRgb chipColor;
};

DesktopPracticeCardLook desktopPracticeCardLook(bool isWordCard) {
    if (isWordCard) {
        return {QStringLiteral("assets/image/machine_exam/result/score_bg_qhxl.png"),
                QStringLiteral("assets/image/machine_exam/result/score_ic_qhxl.png"),
                QStringLiteral("字词纠音"), 0xFF3F62CC};
    }
    return {QStringLiteral("assets/image/machine_exam/result/score_bg_jcfy.png"),
            QStringLiteral("assets/image/machine_exam/result/score_ic_jcfy.png"),
            QStringLiteral("基础发音"), 0xFF9D67FF};
}

// A rounded button of one colour with its label in white.
QWidget* desktopPracticeButton(const QString& label, QRgb color, std::function<void()> onTap,
                               qreal width = 0) {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(color);
    fill.borderRadius = BorderRadius::circular(setWidth(18));
    auto* button = new DecoratedBox(fill);
    button->setFixedHeight(setWidthPx(36));
    // A width of 0 or less leaves the button as wide as its label and side padding need.
    if (width > 0) {
        button->setFixedWidth(setWidthPx(width));
    }
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    row->addWidget(mrt::text(label, 14, Qt::white, {.weight = 500}), 0, Qt::AlignCenter);
    // The widget returned by onClick is the one callers put in their layout, so the object name
    // and accessible name are set on it and not on the box.
    QWidget* target = ActionX::onClick(button, std::move(onTap));
    target->setObjectName(QStringLiteral("practiceButton"));
    target->setAccessibleName(label);
    return target;
}

}  // namespace

// The callbacks keep references to `compare` and `preferences`, so both must outlive the returned
// actions and every copy of them. The media environment is captured by value and has no such
// condition.
ResultSectionActions ResultSectionActions::desktop(MediaEnvironment environment,
                                                   const CompareAudioServices& compare,
                                                   SpUtil& preferences) {
    ResultSectionActions actions;
    actions.showWordDialog = [&compare](WordDialogRequest request) {
        ::showWordDialog(std::move(request), compare);
    };
    actions.showTeacherDemo = [environment] { showTeacherDemoDialog(environment); };
    actions.showWeakSounds = [environment, &preferences](QStringList letters) {
        machine_result_desktop_sections::showWeakSoundDialog(preferences, std::move(letters),
                                                             environment);
    };
    return actions;
}

MachineResultModelSection::MachineResultModelSection(Builder build, QWidget* parent)
    : QWidget(parent), build_(std::move(build)) {
    // The layout has to exist before the first rebuild(), which adds the content to it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<MachineResultModelSection> self(this);
    listener_ = globalProvider().listen(
        machineResultProvider,
        [self](const MachineResultModel& previous, const MachineResultModel& next) {
            // A tab switch leaves the analysis as it is.
            if (self && previous.currentTabIndex == next.currentTabIndex) {
                self->rebuild();
            }
        });
    // The first content is built directly from the current model, without waiting for a change.
    rebuild();
}

// Takes the listener off the provider, which is global and outlives the section. Otherwise each
// closed page would leave one more callback behind.
MachineResultModelSection::~MachineResultModelSection() {
    globalProvider().readNotifier(machineResultProvider).removeListener(listener_);
}

// Retires the old content, then asks the builder for a new one from the provider's current model.
// The builder may return null: the section is then empty, and the next rebuild tries again.
void MachineResultModelSection::rebuild() {
    retireView(content_);
    content_ = build_(globalProvider().read(machineResultProvider));
    if (content_) {
        layout()->addWidget(content_);
    }
}

// Share and colour are worked out once from the level, so a different level needs a new indicator.
SpeedCircleIndicator::SpeedCircleIndicator(int level, QWidget* parent)
    : QWidget(parent),
      share_(machine_result_desktop_sections::speedShare(level)),
      color_(machine_result_desktop_sections::speedColor(level)) {
    const int side = qRound(2 * kSpeedCircleRadius);
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

void SpeedCircleIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen covers half its width on either side of the path. With radius 30 and width 11 the
    // path runs at 24.5 and the stroke spans 19 to 30, just inside the 60 by 60 widget; a path at
    // 30 would be clipped at the edges.
    const qreal radius = kSpeedCircleRadius - kSpeedCircleLineWidth / 2;
    const QPointF center(width() / 2.0, height() / 2.0);
    const QRectF ring(center - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    painter.setPen(QPen(QColor::fromRgba(kSpeedCircleTrack), kSpeedCircleLineWidth, Qt::SolidLine,
                        Qt::FlatCap));
    painter.drawEllipse(ring);
    // From the top, clockwise: Qt counts sixteenths of a degree counter-clockwise from 3 o'clock.
    painter.setPen(QPen(color_, kSpeedCircleLineWidth, Qt::SolidLine, Qt::FlatCap));
    // The start of 90 degrees is the top, and the negative span turns clockwise. Level 2 has share
    // 0.5, which gives -2880 sixteenths, the right half of the ring.
    painter.drawArc(ring, 90 * 16, -qRound(share_ * 360 * 16));
}

namespace machine_result_desktop_sections {

// Turns a level into the filled part of the ring in steps of a sixth: level 0 gives 1/6, level 2
// gives 0.5 and level 5 the full ring. Levels below 0 give an empty ring, and those above 5 stay
// at full.
double speedShare(int level) {
    return std::clamp((level + 1) / 6.0, 0.0, 1.0);
}

// Level 2 alone is green. Higher levels are red and lower ones orange, including any below 0.
QColor speedColor(int level) {
    if (level == 2) {
        return QColor::fromRgba(0xFF22D77D);
    }
    return QColor::fromRgba(level > 2 ? 0xFFFF6168 : 0xFFFFA501);
}

// Puts the letters of the given model first and appends the extra ones the provider returns for
// the score. The practice card shows just the first group as chips, so the dialog can list more
// sounds than the card.
QStringList weakSoundLetters(const MachineResultModel& model, double score) {
    const MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    return practice::letterChipTexts(model) + provider.getExtraLetters(score);
}

QWidget* _buildProblemSummary(SpUtil& preferences, const MachineResultModel& model) {
    auto* card = new look::PictureCard(
        QStringLiteral("assets/image/machine_exam/result/PCscore_bg_problem@2x.png"), 12);
    card->setObjectName(QStringLiteral("problemSummary"));
    auto* column = new QVBoxLayout(card);
    const int margin = setWidthPx(16);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(setWidthPx(10));
    column->addWidget(mrt::text(QStringLiteral("发音问题总结"), 14, mrt::dark(), {.weight = 500}));

    BoxDecoration white;
    white.color = look::color(0xFFFFFFFF, 0.8);
    white.borderRadius = BorderRadius::circular(setWidth(3));
    auto* box = new DecoratedBox(white);
    auto* entries = new QVBoxLayout(box);
    const int inner = setWidthPx(12);
    entries->setContentsMargins(inner, inner, inner, inner);
    entries->setSpacing(setWidthPx(8));
    for (int index = 0; index < model.problemSummaries.size(); ++index) {
        // The row number comes from the position in the model's list, and empty texts are skipped
        // after counting. With the second of three texts empty, the rows are built with indexes 0
        // and 2.
        const QString& text = model.problemSummaries.at(index);
        if (text.isEmpty()) {
            continue;
        }
        CustomColoredTextOptions options;
        options.fontFamily = QStringLiteral("NotoSansSC");
        auto* entry = new CustomColoredText(text, preferences, std::move(options));
        entry->setObjectName(QStringLiteral("problemSummaryEntry"));
        entries->addLayout(machine_result_summary::numberedSummaryRow(index, entry));
    }
    column->addWidget(box);
    return card;
}

// Builds the word card or the sound card, which share their frame, heading and chip row and differ
// in texts, colours and buttons. Returns null when there are no chip texts, so the caller must be
// ready for a missing card.
QWidget* _buildCorrectPronounceItem(const MachineResultModel& model, bool isWordCard, double score,
                                    const ResultSectionActions& actions) {
    const QStringList texts = isWordCard
                                  ? practice::wordChipTexts(model.weaknessWords, model.wrongWords)
                                  : practice::letterChipTexts(model);
    if (texts.isEmpty()) {
        return nullptr;
    }
    const DesktopPracticeCardLook card = desktopPracticeCardLook(isWordCard);
    auto* box = new look::PictureCard(card.background, 12);
    box->setObjectName(isWordCard ? QStringLiteral("wordPracticeCard")
                                  : QStringLiteral("letterPracticeCard"));
    auto* column = new QVBoxLayout(box);
    const int margin = setWidthPx(16);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);

    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(6));
    title->addWidget(new ImageItem(card.icon, setWidth(20), setWidth(20)), 0, Qt::AlignBottom);
    title->addWidget(mrt::text(card.title, 15, mrt::dark(), {.weight = 700}), 0, Qt::AlignBottom);
    const QString description =
        isWordCard ? practice::weaknessAndWrongWordsDesc(model.weaknessWords, model.wrongWords)
                   : QStringLiteral("声韵母存在以下问题，视频详解发音技巧");
    CustomText* describe = mrt::text(description, 13, mrt::dark(0.75), {.wrap = true});
    describe->setObjectName(QStringLiteral("practiceDescription"));
    describe->setFixedWidth(setWidthPx(260));
    title->addWidget(describe, 0, Qt::AlignBottom);
    title->addStretch(1);
    column->addLayout(title);
    column->addSpacing(setWidthPx(15));

    auto* chips = new QHBoxLayout;
    chips->setSpacing(setWidthPx(10));
    // The row doesn't wrap, so the helper decides how many chips are shown. If it allows 5 of 8
    // texts, five chips appear and a "..." chip stands for the other three.
    const int shown = practice::shownChipCount(texts, isWordCard);
    for (int index = 0; index < shown; ++index) {
        chips->addWidget(practice::practiceChip(texts.at(index), card.chipColor, 3, 4));
    }
    if (shown < texts.size()) {
        chips->addWidget(practice::practiceChip(QStringLiteral("..."), card.chipColor, 3, 4));
    }
    chips->addStretch(1);
    column->addLayout(chips);
    column->addSpacing(setWidthPx(16));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(setWidthPx(11));
    buttons->addStretch(1);
    if (isWordCard) {
        // The table points at the model's own lists, which is fine because it is read only inside
        // this loop. The order here is the order of the buttons.
        const std::array<std::tuple<const DyeWordPinList*, QString, QString, QRgb>, 2> lists{{
            {&model.weaknessWords, QStringLiteral("薄弱字词练习"), QStringLiteral("薄弱字词"),
             0xFF5B9DFF},
            {&model.wrongWords, QStringLiteral("错误字词练习"), QStringLiteral("错误字词"),
             0xFFFF7876},
        }};
        for (const auto& [words, label, dialogTitle, color] : lists) {
            // An empty list gets no button, so the card may show just one of the two.
            if (words->empty()) {
                continue;
            }
            WordDialogRequest request;
            request.words = *words;
            request.title = dialogTitle;
            // The handler captures the request and the callback by value, since it runs long after
            // this function has returned and the model reference may no longer be valid. The test
            // inside matters because calling an empty std::function throws.
            buttons->addWidget(
                desktopPracticeButton(label, color, [open = actions.showWordDialog, request] {
                    if (open) {
                        open(request);
                    }
                }));
        }
    } else {
        // The letters are gathered when the card is built, not on the tap, so the dialog shows the
        // sounds that belong to this card's model and score.
        const QStringList letters = weakSoundLetters(model, score);
        buttons->addWidget(desktopPracticeButton(
            QStringLiteral("提升声韵母发音技巧"), 0xFFAB7CFF,
            [open = actions.showWeakSounds, letters] {
                if (open) {
                    open(letters);
                }
            },
            162));
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

// Returns the section with its heading strip even when neither card has anything to show, so a
// caller that wants it hidden must decide that beforehand.
QWidget* _buildCorrectPronounce(const MachineResultModel& model, double score,
                                const ResultSectionActions& actions) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("correctPronounce"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, setWidthPx(kSectionTopGap), 0, 0);
    column->setSpacing(setWidthPx(12));

    BoxDecoration mint;
    mint.color = QColor::fromRgba(0xFFBCF6E7);
    mint.borderRadius = BorderRadius::circular(setWidth(20));
    auto* strip = new DecoratedBox(mint);
    strip->setFixedHeight(setWidthPx(40));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(setWidthPx(4), 0, setWidthPx(16), 0);
    stripRow->setSpacing(setWidthPx(6));
    stripRow->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/result/score_tx_suggest.png"),
                      setWidth(34), setWidth(34)));
    stripRow->addWidget(mrt::text(QStringLiteral("下面这些发音需要及时练习~"), 14, mrt::dark()), 0,
                        Qt::AlignVCenter);
    column->addWidget(strip, 0, Qt::AlignHCenter);

    auto* cards = new QHBoxLayout;
    cards->setSpacing(setWidthPx(11));
    for (const bool isWordCard : {true, false}) {
        // Both halves have the same stretch, and an empty widget stands in for a missing card.
        // Without it the other card would spread over the full width.
        QWidget* card = _buildCorrectPronounceItem(model, isWordCard, score, actions);
        // A card without chips leaves its half empty.
        cards->addWidget(card ? card : new QWidget, 1);
    }
    column->addLayout(cards);
    return section;
}

// `part` picks the name by position, while `level` sets the ring and the speed label. A part
// outside 0 to 3 gets an empty name instead of reading past the array.
QWidget* _buildSpeedCircleIndicator(int part, int level) {
    static const std::array<QString, 4> partNames{
        QStringLiteral("单音节"), QStringLiteral("多音节"), QStringLiteral("短文朗读"),
        QStringLiteral("命题说话")};
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("speedCircle"));
    auto* column = new QVBoxLayout(item);
    const int free = setWidthPx(17);
    column->setContentsMargins(free, free, free, free);
    column->setSpacing(setWidthPx(4));
    column->addWidget(new SpeedCircleIndicator(level), 0, Qt::AlignHCenter);
    const QString partName = part >= 0 && part < 4 ? partNames.at(part) : QString();
    column->addWidget(mrt::text(partName, 12, mrt::dark()), 0, Qt::AlignHCenter);
    column->addWidget(mrt::text(PhonemeUtils::getSpeedLabelByLevel(level), 12, mrt::dark(0.75)), 0,
                      Qt::AlignHCenter);
    return item;
}

// Puts the speed comment and one ring per scored part into a framed box, with the teacher
// demonstration button below it. The model must carry its paper, which decides whether a fourth
// ring appears.
QWidget* _buildVolumeSpeedAnalysis(const MachineResultModel& model,
                                   const ResultSectionActions& actions) {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("speedAnalysis"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, setWidthPx(kSectionTopGap), 0, 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(mrt::text(QStringLiteral("语速分析"), 16, mrt::dark(), {.weight = 500}));

    BoxDecoration framed;
    framed.borderColor = QColor::fromRgba(kResultSectionBorder);
    framed.borderWidth = 1;
    framed.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(framed);
    auto* inner = new QVBoxLayout(box);
    const int margin = setWidthPx(12);
    // No bottom margin here, because each ring item already brings free space of its own on all
    // sides.
    inner->setContentsMargins(margin, margin, margin, 0);
    inner->setSpacing(setWidthPx(12));
    inner->addWidget(mrt::text(model.speedEvaluate, 13, mrt::dark(), {.wrap = true}));
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E1E4E6;"));
    inner->addWidget(divider);
    auto* rings = new QHBoxLayout;
    rings->setSpacing(0);
    // The position in this list becomes the `part` of the ring, so the order must match the part
    // names in _buildSpeedCircleIndicator. The fourth speed may therefore only be appended at the
    // end.
    std::vector<int> levels{model.speed1, model.speed2, model.speed3};
    // Proposition speaking has a speed only when the paper scored its topic.
    if (model.aiPaper->topicChoose != 0 && model.aiPaper->estimateType == 4) {
        levels.push_back(model.speed4);
    }
    for (size_t part = 0; part < levels.size(); ++part) {
        // One stretch before each ring and one after the last give equal gaps: three rings share
        // the free width in four parts, four rings in five.
        rings->addStretch(1);
        rings->addWidget(_buildSpeedCircleIndicator(static_cast<int>(part), levels[part]));
    }
    rings->addStretch(1);
    inner->addLayout(rings);
    column->addWidget(box);

    machine_result_speed::TeacherDemoLook demo;
    demo.height = 40;
    demo.leftPadding = 6;
    demo.teacherSize = 31;
    demo.iconSize = 24;
    demo.textSize = 14;
    demo.textWeight = 400;
    // As with the practice buttons, the callback is copied into the handler and tested on the tap,
    // so without one the button is still shown but does nothing.
    column->addWidget(machine_result_speed::teacherDemoButton(demo,
                                                              [open = actions.showTeacherDemo] {
                                                                  if (open) {
                                                                      open();
                                                                  }
                                                              }),
                      0, Qt::AlignHCenter);
    return section;
}

}  // namespace machine_result_desktop_sections
