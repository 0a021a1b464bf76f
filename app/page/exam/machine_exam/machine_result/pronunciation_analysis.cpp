/*
 * Builds a block that rates each category of initials, finals or tones: a table of score bars,
 * cards with the words to practise and a link to the next aspect. PronunciationAnalysis listens to
 * the result provider and, on a change of the state or of its own tab, replaces its whole content
 * with one built from the current tab's list. The smaller widgets are therefore filled once, in
 * their constructors. Taps on the tab buttons and on the link all end in refresh, which switches
 * the tab itself or leaves that to the host.
 */
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/scoring_param_snapshot.h"
#include "framework/global_providers.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "theme/kx_theme.h"
#include "utils/common_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;

namespace {

// Unscaled width of the score column. The AnalysisItem constructor and barLength both pass it
// through setWidth, so a change here moves the laid-out cell and the computed bar together.
constexpr qreal kAnalysisScoreCellWidth = 51;
using machine_result_text::kInexactOrange;
using machine_result_text::kWrongRed;

CustomText* analysisText(const QString& text, qreal size, QColor color, int weight = 400,
                         bool wrap = false, std::optional<int> maxLines = std::nullopt) {
    return machine_result_text::text(text, size, color, {weight, wrap, maxLines, QString()});
}

QColor analysisDark(qreal opacity = 1) {
    return machine_result_text::dark(opacity);
}

QColor analysisPale(QRgb rgb) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(0.12);
    return color;
}

// The bar cell of a table row: the bands on the header row, the score bar on a category row.
class AnalysisBarCell : public QWidget {
public:
    AnalysisBarCell(bool isHeader, std::optional<int64_t> score)
        : isHeader_(isHeader), score_(score) {
        setMinimumHeight(qRound(setWidth(isHeader ? 22 : 12)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHeader_) {
            paintBands(painter);
            return;
        }
        // The bar takes `score` hundredths of the cell: 75 in a cell 200 wide gives 150. A missing
        // score counts as 0 and paints nothing.
        const qreal length = score_.value_or(0) * width() / 100.0;
        if (length <= 0) {
            return;
        }
        const qreal barHeight = 8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(AnalysisItem::barColor(score_));
        painter.drawRoundedRect(QRectF(0, (height() - barHeight) / 2, length, barHeight),
                                barHeight / 2, barHeight / 2);
    }

private:
    void paintBands(QPainter& painter) {
        // The shares add up to 1 and follow the limits 60 and 80 in barColor, so a bar in a row
        // below ends under the band of its own colour. In a cell 200 wide the bands run from 0 to
        // 120, 120 to 160 and 160 to 200.
        const struct {
            double share;
            const char* label;
            QRgb color;
        } bands[] = {{0.6, "错误", kWrongRed},
                     {0.2, "不准", kInexactOrange},
                     {0.2, "标准", KXTheme::kAccentColor}};
        QFont font{QString(font_config::kDefaultFontFamily)};
        font.setPixelSize(qRound(setWidth(10)));
        painter.setFont(font);
        qreal left = 0;
        for (const auto& band : bands) {
            const QRectF box(left, 0, width() * band.share, height());
            painter.fillRect(box, analysisPale(band.color));
            painter.setPen(QColor::fromRgba(band.color));
            painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(band.label));
            left += box.width();
        }
    }

    bool isHeader_;
    std::optional<int64_t> score_;
};

QWidget* analysisNameRepTarget(const QString& nameRep) {
    CustomText* text = analysisText(nameRep, 10, analysisDark(0.5));
    // The tap handler holds the label through a QPointer, so a tap handled after the label is gone
    // shows nothing.
    QPointer<CustomText> anchor(text);
    return ActionX::onClick(text, [anchor, nameRep] {
        if (anchor) {
            QToolTip::showText(anchor->mapToGlobal(QPoint(0, 0)), nameRep, anchor);
        }
    });
}

// Builds the card of one category and writes the text of its number to `title`, which must not be
// null. `position` counts from 0 and is shown one higher. The layouts make the inner widgets
// children of the card; the card itself is returned for the caller to place in a layout.
QWidget* questionItem(const AiPaperPhonemeSubClass& category, int position, const AiPaper& aiPaper,
                      const KtOnlineParamModel& engine, const TermServices* terms, QString* title) {
    BoxDecoration look;
    look.color = analysisPale(KXTheme::kAccentColor);
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* card = new DecoratedBox(look);
    auto* column = new QVBoxLayout(card);
    const int inset = qRound(setWidth(12));
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(qRound(setWidth(8)));

    auto* heading = new QHBoxLayout;
    heading->setSpacing(qRound(setWidth(6)));
    *title = QStringLiteral("问题") + common_utils::numberToChinese(position + 1) + ' ';
    heading->addWidget(analysisText(*title, 14, analysisDark(), 500));
    BoxDecoration badgeLook;
    badgeLook.color = analysisDark();
    badgeLook.borderRadius = BorderRadius::circular(setWidth(4));
    auto* badge = new DecoratedBox(badgeLook);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(qRound(setWidth(4)), 0, qRound(setWidth(4)), 0);
    badgeRow->addWidget(
        analysisText(QString::number(category.averageScore) + QStringLiteral("分"), 11, Qt::white));
    heading->addWidget(badge);
    heading->addWidget(
        analysisText(category.name + ' ' + category.nameRep, 14, analysisDark(), 500, true, 2), 1);
    column->addLayout(heading);

    auto* separator = new QWidget;
    separator->setFixedHeight(1);
    // A plain child widget does not paint its palette's window colour unless this is on, so the
    // line would not show without it.
    separator->setAutoFillBackground(true);
    QPalette white = separator->palette();
    white.setColor(QPalette::Window, Qt::white);
    separator->setPalette(white);
    column->addWidget(separator);

    column->addWidget(
        analysisText(PhonemeUtils::getPhonemeEvaluate(category.averageScore, category.name, engine),
                     13, analysisDark(0.75), 400, true));

    ChartWord::Options words;
    words.dyeWordPins = category.dyes;
    words.auFormat = aiPaper.auFormat.value_or(QString());
    words.urlPath = aiPaper.urlPath.value_or(QString());
    words.showMyAudio = true;
    words.myAudioUrl = QuestionWidget::myAudioUrl(aiPaper);
    words.type = QuestionWidget::wordDialogType(category.name, category.nameRep);
    words.terms = terms;
    column->addWidget(new ChartWord(std::move(words)));
    return card;
}

}  // namespace

QString pronunciationTabTitle(int tabIndex) {
    switch (tabIndex) {
        case 0:
            return QStringLiteral("声母");
        case 1:
            return QStringLiteral("韵母");
        case 2:
            return QStringLiteral("声调");
        default:
            return QString();
    }
}

// The selection is fixed at construction: a tap only reports its index, and the new look comes
// from building another instance with the new `selectedIndex`. An index outside 0 to 2 leaves all
// three buttons unselected.
SegmentedButton::SegmentedButton(std::function<void(int)> onChanged, int selectedIndex,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(8)));
    row->addStretch(1);
    for (int index = 0; index < 3; ++index) {
        const bool selected = index == selectedIndex;
        BoxDecoration look;
        look.color = selected ? QColor::fromRgba(KXTheme::kAccentColor) : QColor(Qt::white);
        look.borderColor = selected ? QColor(Qt::transparent) : analysisDark(0.15);
        look.borderWidth = selected ? 0 : 1;
        look.borderRadius = BorderRadius::circular(setWidth(14));
        auto* box = new DecoratedBox(look);
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(qRound(setWidth(14)), qRound(setWidth(4)), qRound(setWidth(14)),
                                  qRound(setWidth(4)));
        inner->addWidget(analysisText(pronunciationTabTitle(index), 13,
                                      selected ? QColor(Qt::white) : analysisDark()));
        QWidget* button = ActionX::onClick(box, [onChanged, index] {
            // Calling an empty std::function would throw std::bad_function_call.
            if (onChanged) {
                onChanged(index);
            }
        });
        buttons_ << button;
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
}

PronunciationAnalysisHeader::PronunciationAnalysisHeader(int tabIndex,
                                                         std::function<void(int)> onTabChanged,
                                                         QWidget* parent)
    : QWidget(parent), buttons_(new SegmentedButton(std::move(onTabChanged), tabIndex)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(analysisText(QStringLiteral("声韵母发音分析"), 16, analysisDark(), 500));
    row->addWidget(buttons_, 1, Qt::AlignVCenter);
}

// The score cell has a fixed width, and the label and the bar share the rest 5 to 11. The header
// row goes through the same steps with empty label and score cells, because only equal columns
// keep its bands above the bars of the rows below.
AnalysisItem::AnalysisItem(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, qRound(setWidth(6)), 0, qRound(setWidth(6)));
    row->setSpacing(0);
    auto* label = new QWidget;
    auto* labelColumn = new QVBoxLayout(label);
    labelColumn->setContentsMargins(qRound(setWidth(12)), 0, qRound(setWidth(4)), 0);
    labelColumn->setSpacing(0);
    if (!options_.isHeader) {
        labelColumn->addWidget(analysisText(options_.name, 13, analysisDark()));
        nameRepTarget_ = analysisNameRepTarget(options_.nameRep);
        labelColumn->addWidget(nameRepTarget_);
    }
    row->addWidget(label, 5);
    row->addWidget(new AnalysisBarCell(options_.isHeader, options_.score), 11);
    auto* score = new QWidget;
    score->setFixedWidth(qRound(setWidth(kAnalysisScoreCellWidth)));
    auto* scoreColumn = new QVBoxLayout(score);
    scoreColumn->setContentsMargins(0, 0, 0, 0);
    scoreColumn->setAlignment(Qt::AlignVCenter);
    if (!options_.isHeader) {
        CustomText::Options look;
        look.color = analysisDark();
        look.alignment = Qt::AlignCenter;
        scoreColumn->addWidget(new CustomText(QString::number(options_.score.value_or(0)),
                                              {{QString(font_config::kFontSizeKey), setWidth(13)}},
                                              look));
    }
    row->addWidget(score);
}

// Repeats by calculation what the constructor's layout yields, 11 / (5 + 11) = 0.6875, so the
// stretch factors there and this constant have to change together. If the score cell scales to 51,
// a row 371 wide leaves 320; the bar cell gets 220 of that, and a score of 50 fills 110.
qreal AnalysisItem::barLength(qreal rowWidth, std::optional<int64_t> score) {
    return (rowWidth - setWidth(kAnalysisScoreCellWidth)) * 0.6875 * score.value_or(0) / 100;
}

// The limits belong to the higher band: 80 gives the accent colour, 79 and 60 give orange, 59
// gives red. A missing score counts as 0 and is red.
QColor AnalysisItem::barColor(std::optional<int64_t> score) {
    const int64_t value = score.value_or(0);
    if (value >= 80) {
        return QColor::fromRgba(KXTheme::kAccentColor);
    }
    return QColor::fromRgba(value >= 60 ? kInexactOrange : kWrongRed);
}

QuestionWidget::QuestionWidget(const std::vector<AiPaperPhonemeSubClass>& categories,
                               const AiPaper& aiPaper, const TermServices* terms, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(12)));
    // The local shared_ptr keeps the engine parameters alive until the last card is built.
    const std::shared_ptr<const KtOnlineParamModel> engine =
        scoringParamSnapshot().current().engine;
    int position = 0;
    for (const AiPaperPhonemeSubClass& category : categories) {
        // A category without words to practise gets no card and uses up no number: if only the
        // second and fourth of four have words, their cards are numbered 1 and 2.
        if (category.dyes.empty()) {
            continue;
        }
        QString title;
        column->addWidget(questionItem(category, position++, aiPaper, *engine, terms, &title));
        cardTitles_ << title;
    }
}

QString QuestionWidget::wordDialogType(const QString& name, const QString& nameRep) {
    QString members = nameRep;
    // The blanks go first so that the replacement can leave exactly one after each comma: "b,p"
    // and "b , p" both end as "b, p".
    members.remove(' ');
    return name + ' ' + members.replace(',', QStringLiteral(", "));
}

// The parts are joined as they are, with no slash added between path and id. A missing path or
// format adds nothing, but the dot before the format stays.
QString QuestionWidget::myAudioUrl(const AiPaper& aiPaper) {
    return aiPaper.urlPath.value_or(QString()) + aiPaper.id + AiPaper::getSubAuNameLine2(0) + '.' +
           aiPaper.auFormat.value_or(QString());
}

PronunciationAnalysis::PronunciationAnalysis(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last because rebuild inserts the content at index 0; it takes the spare
    // height, which keeps the content at the top.
    layout_->addStretch(1);
    QPointer<PronunciationAnalysis> self(this);
    // The direct call below makes the first build, and this listener triggers a new one when the
    // result state changes. The destructor removes it by the stored id, and the QPointer turns a
    // call that comes after destruction into nothing.
    listener_ = globalProvider().listen(
        machineResultProvider, [self](const MachineResultModel&, const MachineResultModel&) {
            if (self) {
                self->rebuild();
            }
        });
    rebuild();
}

PronunciationAnalysis::~PronunciationAnalysis() {
    globalProvider().readNotifier(machineResultProvider).removeListener(listener_);
}

// Uses the same test by which QuestionWidget skips categories, so the caption shows exactly when
// there is at least one card.
bool PronunciationAnalysis::hasProblem(const std::vector<AiPaperPhonemeSubClass>& categories) {
    return std::any_of(
        categories.begin(), categories.end(),
        [](const AiPaperPhonemeSubClass& category) { return !category.dyes.empty(); });
}

// With a tabIndex in the options the host decides the tab: the tap is only reported and nothing is
// rebuilt here. Without one, the tap is reported first, then the widget's own tab is set and the
// content rebuilt, even when that tab was already current.
void PronunciationAnalysis::refresh(int tabIndex) {
    if (options_.onTabChanged) {
        options_.onTabChanged(tabIndex);
    }
    if (!options_.tabIndex) {
        currentTab_ = tabIndex;
        rebuild();
    }
}

// The header row is an AnalysisItem too, so a table of 20 categories returns 21 items.
QList<AnalysisItem*> PronunciationAnalysis::rows() const {
    return tableCard_ ? tableCard_->findChildren<AnalysisItem*>() : QList<AnalysisItem*>();
}

void PronunciationAnalysis::rebuild() {
    // A rebuild can start from a tap on a button inside the content being replaced, whose click is
    // then still being handled. A plain delete here would destroy that button under its own
    // handler.
    retireView(content_);
    // The header and the caption are built only under conditions, so a pointer kept from the last
    // build would name a widget of the retired content. The table card and the link are assigned
    // anew by each build.
    header_ = nullptr;
    questions_ = nullptr;
    caption_ = nullptr;

    const MachineResultModel& state = globalProvider().read(machineResultProvider);
    // A named empty list keeps each branch below an lvalue of one type, so the reference binds
    // without copying a list. It serves a tab index outside 0 to 2, which leaves the header row
    // alone in the table.
    static const std::vector<AiPaperPhonemeSubClass> none;
    const std::vector<AiPaperPhonemeSubClass>& categories =
        currentTabIndex() == 0   ? state.smPronounceAnalysis
        : currentTabIndex() == 1 ? state.ymPronounceAnalysis
        : currentTabIndex() == 2 ? state.tonePronounceAnalysis
                                 : none;

    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(12)));
    if (options_.showHeader) {
        column->addSpacing(qRound(setWidth(10)));
        QPointer<PronunciationAnalysis> self(this);
        header_ = new PronunciationAnalysisHeader(currentTabIndex(), [self](int index) {
            if (self) {
                self->refresh(index);
            }
        });
        column->addWidget(header_);
    }

    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(10));
    white.borderColor = analysisDark(0.06);
    white.borderWidth = 1;
    auto* card = new DecoratedBox(white);
    card->setObjectName(options_.analysisKey);
    auto* table = new QVBoxLayout(card);
    table->setContentsMargins(0, qRound(setWidth(6)), 0, qRound(setWidth(6)));
    table->setSpacing(0);
    table->addWidget(new AnalysisItem({QString(), QString(), std::nullopt, true}));
    for (const AiPaperPhonemeSubClass& category : categories) {
        table->addWidget(
            new AnalysisItem({category.name, category.nameRep, category.averageScore, false}));
    }
    tableCard_ = card;
    column->addWidget(card);

    if (hasProblem(categories)) {
        caption_ = analysisText(QStringLiteral("以下问题为单音节/多音节的薄弱错误字词"), 12,
                                analysisDark(0.5));
        column->addWidget(caption_);
    }
    questions_ = new QuestionWidget(categories, *state.aiPaper, options_.terms);
    column->addWidget(questions_);
    nextEntry_ = buildNextAnalysisEntry();
    column->addWidget(nextEntry_, 0, Qt::AlignHCenter);
    layout_->insertWidget(0, content_);
}

QWidget* PronunciationAnalysis::buildNextAnalysisEntry() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, qRound(setWidth(8)), 0, qRound(setWidth(8)));
    row->setSpacing(qRound(setWidth(4)));
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    row->addWidget(analysisText(
        QStringLiteral("继续查看") + nextTabTitle() + QStringLiteral("发音分析"), 13, accent));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/exam/score_ic_next.png"),
                                 setWidth(12), setWidth(12)),
                   0, Qt::AlignVCenter);
    QPointer<PronunciationAnalysis> self(this);
    // Fixed at build time, like the title in the text, so both name the same tab. The index wraps
    // after the last one: (2 + 1) % 3 = 0 leads from the tones back to the initials.
    const int next = nextTabIndex();
    return ActionX::onClick(line, [self, next] {
        if (self) {
            self->refresh(next);
        }
    });
}
