/*
 * Builds the word sections of the training result pages, where each section redraws itself from
 * the result provider. A section's constructor hands `watch` a comparison of the one list it
 * shows; `watch` registers the listener and calls the section's `build` at once, then again
 * whenever that list differs. Each `build` either calls `resetColumn` for a fresh body and fills
 * it, or `leaveEmpty` when it has nothing to show. The wrong-word and eliminated-word sections
 * share one frame of title, grid or empty message, while the free functions supply the legend,
 * title row, empty state and article grid.
 */
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"

#include <map>
#include <utility>

#include <QHBoxLayout>
#include <QPointer>
#include <QSizeF>
#include <QSizePolicy>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/article_widget.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kResultWordText = 0xFF203D40;
constexpr QRgb kResultWordTextHalf = 0x80203D40;
constexpr QRgb kResultWordInaccurate = 0xFFFFA501;
constexpr QRgb kResultWordWrong = 0xFFFF5259;

QWidget* resultLegendEntry(QRgb dotColor, const QString& text) {
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(sw(4)));
    BoxDecoration dot;
    dot.color = QColor::fromRgba(dotColor);
    dot.borderRadius = BorderRadius::circular(sw(4));
    auto* mark = new DecoratedBox(dot);
    mark->setFixedSize(qRound(sw(8)), qRound(sw(8)));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(text, 400, 12, kResultWordTextHalf), 0, Qt::AlignVCenter);
    return entry;
}

// Sets the options that the wrong and eliminated word grids have in common. `terms` is kept as a
// pointer, so it must outlive the widget; `pins` is taken by value, so passing the provider's list
// leaves that list untouched.
ChartWord* resultChartWord(const TermServices& terms, DyeWordPinList pins, const QString& type,
                           const QString& myAudioUrl = {}) {
    ChartWord::Options options;
    options.terms = &terms;
    options.dyeWordPins = std::move(pins);
    options.type = type;
    options.isShowDye = true;
    options.isShowWordDialog = true;
    options.showMyAudio = true;
    options.myAudioUrl = myAudioUrl;
    return new ChartWord(std::move(options));
}

// Puts the count straight between title and measure word, so a gap has to come with the title:
// "本次错字词 " and 3 give "本次错字词 3个".
QString resultCountTitle(const QString& title, int64_t count) {
    return title + QString::number(count) + QStringLiteral("个");
}

// The words of a grid with its title, legend and empty state: the common frame of the wrong and
// eliminated word sections.
struct ResultGridSection {
    QString title;
    // Takes effect only when there is a grid, since the colours explain nothing in an empty
    // section.
    bool legend = false;
    QString emptyMessage;
    qreal bottomGap = 12;
};

}  // namespace

QWidget* basicTrainResultLegend() {
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("basicTrainResultLegend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(sw(12)));
    row->addWidget(resultLegendEntry(kResultWordInaccurate, QStringLiteral("不准")));
    row->addWidget(resultLegendEntry(kResultWordWrong, QStringLiteral("错读/漏读")));
    // `Maximum` makes the size hint the widest the legend gets, so spare width in a title row goes
    // to the stretch and the legend stays compact at the right end.
    legend->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return legend;
}

QWidget* basicTrainResultSectionTitle(const QString& title, QWidget* trailing, bool desktop) {
    if (desktop) {
        if (!trailing) {
            return desktopCardTitle(title);
        }
        // The card title adds no flexible space: the trailing element takes the rest itself.
        auto* rest = new QWidget;
        auto* layout = new QHBoxLayout(rest);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        layout->addWidget(trailing);
        return desktopCardTitle(title, {}, rest);
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CustomText::styled(title, 600, 15, kResultWordText));
    layout->addStretch(1);
    if (trailing) {
        layout->addWidget(trailing);
    }
    return row;
}

QWidget* basicTrainResultEmptyState(const QString& message, bool desktop) {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("basicTrainResultEmptyState"));
    auto* column = new QVBoxLayout(empty);
    const int padding = qRound(sw(16));
    column->setContentsMargins(0, padding, 0, padding);
    column->setSpacing(qRound(sw(desktop ? 1 : 8)));
    const QString image = desktop ? QStringLiteral("assets/image/windows/pctest_img_notask@2x.png")
                                  : QStringLiteral("assets/image/home/xcointask_img_notask1.png");
    const QSizeF size = desktop ? QSizeF(sw(78), sw(60)) : QSizeF(sw(80), sw(100));
    column->addWidget(new ImageItem(image, size.width(), size.height()), 0, Qt::AlignHCenter);
    auto* text = CustomText::styled(message, 400, desktop ? 12 : 14, kResultWordTextHalf);
    text->setObjectName(QStringLiteral("basicTrainResultEmptyMessage"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    return empty;
}

// ---- the frame of every section ----

BasicTrainResultWordSection::BasicTrainResultWordSection(TrainAiPaper paper, bool desktop,
                                                         const TermServices& terms, QWidget* parent)
    : QWidget(parent),
      paper_(std::move(paper)),
      desktop_(desktop),
      terms_(terms),
      provider_(globalProvider().readNotifier(basicTrainResultProvider)),
      outer_(new QVBoxLayout(this)) {
    // The body is not built here: `build` is still pure virtual at this point, so each subclass
    // starts it through `watch` from its own constructor.
    outer_->setContentsMargins(0, 0, 0, 0);
}

BasicTrainResultWordSection::~BasicTrainResultWordSection() {
    // Unregisters before the base destructor deletes the child widgets, so that no provider change
    // reaches a section that is half gone.
    provider_.removeListener(listener_);
}

// Call it once, from the constructor of the class that overrides `build`: in that constructor's
// body the virtual call already resolves to its override. `listener_` holds a single id and the
// destructor removes just that one, so a second call would lose the first.
void BasicTrainResultWordSection::watch(
    std::function<bool(const BasicTrainResultModel& previous, const BasicTrainResultModel& next)>
        watched) {
    QPointer<BasicTrainResultWordSection> self(this);
    listener_ = provider_.addListener(
        [self, watched = std::move(watched)](const BasicTrainResultModel& previous,
                                             const BasicTrainResultModel& next) {
            // `self` is tested first, so neither `watched` nor `build` runs once the section has
            // been destroyed. A change outside the watched list ends here without a rebuild.
            if (self && watched(previous, next)) {
                self->build();
            }
        });
    build();
}

void BasicTrainResultWordSection::leaveEmpty() {
    // The old body stays a child until it goes, so that it never outlives the section and the
    // providers its word grids listen to.
    retireView(body_);
}

// Retires the old body before adding the new one. The returned column belongs to `body_` and is
// good only until the next rebuild, so a `build` fetches it anew each time and does not keep it.
QVBoxLayout* BasicTrainResultWordSection::resetColumn() {
    leaveEmpty();
    if (desktop_) {
        body_ = new QWidget;
    } else {
        BoxDecoration card;
        card.color = Qt::white;
        card.borderRadius = BorderRadius::circular(sw(12));
        body_ = new DecoratedBox(card);
    }
    body_->setObjectName(QStringLiteral("basicTrainResultSectionBody"));
    auto* column = new QVBoxLayout(body_);
    // On mobile the card pads 12 at the sides and 15 on top, but 0 at the bottom: the sections add
    // their own space there, as with `bottomGap`. The desktop body has no margins of its own.
    const int side = desktop_ ? 0 : qRound(sw(12));
    column->setContentsMargins(side, desktop_ ? 0 : qRound(sw(15)), side, 0);
    column->setSpacing(0);
    outer_->addWidget(body_);
    return column;
}

namespace {

// Title, legend, the grid or its empty state, as both word-grid sections draw them.
void buildResultGridSection(QVBoxLayout* column, const ResultGridSection& look, bool desktop,
                            QWidget* grid) {
    // A null `grid` stands for no words: it drops the legend and picks the empty message. The
    // legend is created only when it will be placed, so no widget is left without a parent.
    column->addWidget(basicTrainResultSectionTitle(
        look.title, grid && look.legend ? basicTrainResultLegend() : nullptr, desktop));
    if (grid) {
        column->addSpacing(qRound(sw(10)));
        column->addWidget(grid);
    } else {
        column->addWidget(basicTrainResultEmptyState(look.emptyMessage, desktop));
    }
    column->addSpacing(qRound(sw(look.bottomGap)));
}

}  // namespace

// ---- this run's wrong words ----

BasicTrainResultWrongWords::BasicTrainResultWrongWords(TrainAiPaper paper, bool desktop,
                                                       const TermServices& terms, QWidget* parent)
    : BasicTrainResultWordSection(std::move(paper), desktop, terms, parent) {
    setObjectName(QStringLiteral("basicTrainResultWrongWords"));
    watch([](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
        return previous.inaccurateWords != next.inaccurateWords;
    });
}

void BasicTrainResultWrongWords::build() {
    const DyeWordPinList& words = provider().state().inaccurateWords;
    // The desktop counts the words it lists, while mobile takes the number stored in the paper;
    // grid or empty message depends on the list alone in both cases.
    const int64_t count = isDesktop() ? static_cast<int64_t>(words.size()) : paper().wrongCount;
    ResultGridSection look{resultCountTitle(QStringLiteral("本次错字词 "), count), true,
                           QStringLiteral("没有错字哦~")};
    buildResultGridSection(
        resetColumn(), look, isDesktop(),
        words.empty() ? nullptr : resultChartWord(terms(), words, QStringLiteral("本次错字")));
}

// ---- eliminated wrong words ----

BasicTrainResultCorrectWords::BasicTrainResultCorrectWords(TrainAiPaper paper, bool desktop,
                                                           const TermServices& terms,
                                                           QWidget* parent)
    : BasicTrainResultWordSection(std::move(paper), desktop, terms, parent) {
    setObjectName(QStringLiteral("basicTrainResultCorrectWords"));
    watch([](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
        return previous.wrongOutWords != next.wrongOutWords;
    });
}

void BasicTrainResultCorrectWords::build() {
    const DyeWordPinList& words = provider().state().wrongOutWords;
    const int64_t count = isDesktop() ? static_cast<int64_t>(words.size()) : paper().correctCount;
    ResultGridSection look{resultCountTitle(QStringLiteral("消灭错字词数  "), count), false,
                           QStringLiteral("没有消灭的错字哦~")};
    QWidget* grid = nullptr;
    if (!words.empty() && !isDesktop()) {
        grid = resultChartWord(terms(), words, QStringLiteral("消灭错字"));
    } else if (!words.empty()) {
        // A word card plays the learner's recording of the group the word was read in.
        std::map<int64_t, DyeWordPinList> bySub;
        // Words are sorted into groups by `sub`, with 0 for a word that has none. `std::map` keeps
        // the groups in ascending order, and words keep their order within a group: words A to D
        // with `sub` 2, none, 1, 2 give 0: B, 1: C, 2: A and D.
        for (const auto& pin : words) {
            bySub[pin->sub.value_or(0)].push_back(pin);
        }
        grid = new QWidget;
        grid->setObjectName(QStringLiteral("basicTrainResultCorrectGroups"));
        auto* grids = new QVBoxLayout(grid);
        grids->setContentsMargins(0, 0, 0, 0);
        grids->setSpacing(0);
        for (auto& [sub, pins] : bySub) {
            // The local map is not read again, so each list can be moved out. `sub` is the group
            // key, so the words of one grid share the recording address of their group, and group
            // 0 also serves the words without a `sub`.
            grids->addWidget(
                resultChartWord(terms(), std::move(pins), QStringLiteral("消灭错字"),
                                BasicTrainResultProvider::ownRecordingUrl(paper(), sub)));
        }
    }
    buildResultGridSection(resetColumn(), look, isDesktop(), grid);
}

// ---- eliminated wrong words of an intensive run ----

BasicTrainResultIntensityWrongOutWords::BasicTrainResultIntensityWrongOutWords(
    TrainAiPaper paper, bool desktop, const TermServices& terms, QWidget* parent)
    : BasicTrainResultWordSection(std::move(paper), desktop, terms, parent) {
    setObjectName(QStringLiteral("basicTrainResultIntensityWrongOutWords"));
    watch([](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
        return previous.wrongOutWords != next.wrongOutWords;
    });
}

void BasicTrainResultIntensityWrongOutWords::build() {
    const DyeWordPinList& words = provider().state().wrongOutWords;
    const int64_t count = isDesktop() ? static_cast<int64_t>(words.size()) : paper().correctCount;
    // No legend and a bottom gap of 0, where the other grid sections take the default of 12.
    ResultGridSection look{resultCountTitle(QStringLiteral("消灭错字词数 "), count), false,
                           QStringLiteral("很遗憾，本次训练没有消灭字词"), 0};
    buildResultGridSection(
        resetColumn(), look, isDesktop(),
        words.empty() ? nullptr : resultChartWord(terms(), words, QStringLiteral("训练结果")));
}

// ---- every word of an intensive run ----

BasicTrainResultIntensityAllWords::BasicTrainResultIntensityAllWords(TrainAiPaper paper,
                                                                     bool desktop,
                                                                     const TermServices& terms,
                                                                     QWidget* parent)
    : BasicTrainResultWordSection(std::move(paper), desktop, terms, parent) {
    setObjectName(QStringLiteral("basicTrainResultIntensityAllWords"));
    watch([](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
        return previous.allWords != next.allWords;
    });
}

void BasicTrainResultIntensityAllWords::build() {
    const std::vector<ResultWordGroup>& groups = provider().state().allWords;
    // Without groups even the title goes, and a later change of `allWords` brings the section back
    // through `resetColumn`.
    if (groups.empty()) {
        leaveEmpty();
        return;
    }
    QVBoxLayout* column = resetColumn();
    column->addWidget(basicTrainResultSectionTitle(QStringLiteral("强化训练结果"),
                                                   isDesktop() ? nullptr : basicTrainResultLegend(),
                                                   isDesktop()));
    column->addSpacing(qRound(sw(10)));
    // The groups are joined in order into a single list, so the article shows one continuous grid:
    // groups of 3 and 2 words give 5 words, which fill one desktop row.
    DyeWordPinList words;
    for (const ResultWordGroup& group : groups) {
        words.insert(words.end(), group.pins.begin(), group.pins.end());
    }
    // An intensive run's one recording is named after the run.
    column->addWidget(basicTrainResultArticle(
        std::move(words), QStringLiteral("训练结果"),
        paper().urlPath + paper().getAuFilename(0) + u'.' + paper().auFormat, isDesktop(),
        terms()));
    column->addSpacing(qRound(sw(8)));
}

// Describes the grid once in `options`, then builds it directly or defers it. On the desktop the
// caller gets the wrapper of the deferred build, not the `ArticleWidget` itself. `terms` is kept
// by pointer, so it has to live past the deferred frame and as long as the grid.
QWidget* basicTrainResultArticle(DyeWordPinList pins, const QString& sheetTitle,
                                 const QString& myAudioUrl, bool desktop,
                                 const TermServices& terms) {
    ArticleWidget::Options options;
    options.wordPins = std::move(pins);
    options.bottomSheetTitle = sheetTitle;
    options.isWordWord = true;
    options.isShowBorder = true;
    options.crossAxisCount = desktop ? 5 : 4;
    options.follow = false;
    options.enableDyePin = true;
    options.enableClickShowWordSheet = true;
    options.terms = &terms;
    options.myAudioUrl = myAudioUrl;
    if (!desktop) {
        return new ArticleWidget(std::move(options));
    }
    // The desktop builds its word grids a frame after the page, so the score card shows first.
    return FrameSeparateExtension::frameSeparate(
        [options = std::move(options)] { return new ArticleWidget(options); });
}
