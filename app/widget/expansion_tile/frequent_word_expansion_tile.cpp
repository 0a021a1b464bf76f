/*
 * Shows the frequent or collected words of the frequent-word store as foldable groups, each with a
 * count and a word grid. A change in the store or a tap on a header schedules a rebuild, which
 * reads the groups from the store again and makes new chapters, while the fold flags stay in the
 * tile. The group of other words gets a block that swaps its grid by chip without rebuilding the
 * whole tile. The word services are passed down by reference to each grid, so they must outlive
 * the tile.
 */
#include "widget/expansion_tile/frequent_word_expansion_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "new/model/frequent_word_store.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kGroupDotColors[] = {0xFF85EDFF, 0xFF87CBFF, 0xFF87A8FF, 0xFFBC88FF, 0xFFFF9DCE};
// These names are titles and keys at once: build() picks the chip block by kOtherWords, and
// _titleWidget() gives the accent dot to the two syllable groups. Each comparison must use the
// same constant as groupsOfMode().
const QString kOtherWords = QStringLiteral("其他字词");
const QString kSingleSyllable = QStringLiteral("单音节字词");
const QString kMultiSyllable = QStringLiteral("多音节字词");

class Dot : public QWidget {
public:
    explicit Dot(QColor color) : color_(color) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(rect());
    }

private:
    QColor color_;
};

QWidget* chip(const QString& label, bool selected, std::function<void()> onTap) {
    BoxDecoration look;
    look.color = selected ? QColor::fromRgba(KXTheme::kAccentColor) : QColor(Qt::transparent);
    // The border keeps its width of 1 in both states and only turns transparent when the chip is
    // filled.
    look.borderColor = selected ? QColor(Qt::transparent) : KXTheme::ff203d40With25();
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(4);
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(desktopLength(12), desktopLength(5), desktopLength(12),
                               desktopLength(5));
    TextSpan text;
    text.text = label;
    text.style.fontSize = sw(12);
    text.style.fontWeight = selected ? font_config::kMediumWeight : font_config::kNormalWeight;
    text.style.color = selected ? QColor(Qt::white) : KXTheme::ff203d40With75();
    layout->addWidget(new TextView(std::move(text)));
    return onClick(box, std::move(onTap));
}

}  // namespace

TitleItem::TitleItem(std::vector<TestWord> words, std::optional<QString> type,
                     IntensiveTrainType trainType, const TermServices& terms, QWidget* parent)
    : QWidget(parent) {
    // The size is logged before the words are moved into the grid options below.
    clog(QStringLiteral("start build TitleItem ") + QString::number(words.size()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(desktopLength(16), 0, desktopLength(16), 0);
    ChartWord::Options grid;
    grid.testWords = std::move(words);
    // Collected words share one fixed type whatever group they come from; otherwise the group or
    // chip name is the type, or an empty string when there is none.
    grid.type = trainType == IntensiveTrainType::collect ? QStringLiteral("收藏字词")
                                                         : type.value_or(QString());
    grid.isShowDye = false;
    grid.showMastered = trainType == IntensiveTrainType::frequent;
    grid.showMyAudio = true;
    // The grid receives a pointer to the caller's object, not a copy.
    grid.terms = &terms;
    row->addWidget(new ChartWord(std::move(grid)));
}

OtherWordsBlock::OtherWordsBlock(QStringList labels, std::vector<std::vector<TestWord>> categories,
                                 const TermServices& terms, QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      categories_(std::move(categories)),
      terms_(terms) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The grid is made after the constructor returns. The block is the timer's context, so nothing
    // is filled if it is deleted before that, as a rebuild of the tile may do.
    QTimer::singleShot(0, this, &OtherWordsBlock::fill);
}

void OtherWordsBlock::fill() {
    // The chip pointers are dropped together with the widgets they point to. Chips and grid are
    // children of content_, so one delete removes both, and the first call deletes null.
    chips_.clear();
    delete content_;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(desktopLength(16), 0, 0, 0);
    column->setSpacing(desktopLength(10));
    auto* chipRow = new QWidget;
    auto* wrap = new WrapLayout(desktopLength(10), desktopLength(8), chipRow);
    for (int i = 0; i < labels_.size(); ++i) {
        QWidget* view = chip(labels_[i], i == selected_, [this, i] {
            // The choice lasts as long as this block. A rebuild of the whole tile makes a new
            // block, which starts on chip 0 again.
            selected_ = i;
            // Not inside the tap on the chip this deletes.
            QTimer::singleShot(0, this, &OtherWordsBlock::fill);
        });
        wrap->addWidget(view);
        chips_.push_back(view);
    }
    column->addWidget(chipRow);
    const size_t category = static_cast<size_t>(selected_);
    column->addWidget(new TitleItem(
        category < categories_.size() ? categories_[category] : std::vector<TestWord>{},
        labels_.value(selected_), IntensiveTrainType::frequent, terms_));
    layout()->addWidget(content_);
}

FrequentWordExpansionTile::FrequentWordExpansionTile(QStringList chipLabels, int mode,
                                                     const TermServices& terms, QWidget* parent)
    : CatalogueTile(parent),
      chipLabels_(std::move(chipLabels)),
      frequentMode_(mode == 0),
      terms_(terms) {
    // The fold flags are set once, before the first build, because build() reads one per group.
    // The mode never changes, so the number of groups stays at five or two and the flags keep
    // matching. If the first group is empty in frequent mode, all groups start folded.
    const std::vector<Group> groups = groupsOfMode();
    for (size_t i = 0; i < groups.size(); ++i) {
        // Frequent mode opens only its first group; collected mode every group with words.
        expanded_.push_back((!frequentMode_ || i == 0) && !groups[i].words->empty());
    }
    watch(frequentWordStore());
    // Called here and not in the base constructor, where the virtual build() could not yet reach
    // this class.
    rebuildNow();
}

// The groups point at lists inside the store's state and copy no words. They are meant for use at
// once: the constructor and each build() fetch their own and keep none, as a later state change
// may leave the pointers stale.
std::vector<FrequentWordExpansionTile::Group> FrequentWordExpansionTile::groupsOfMode() const {
    const FrequentWordModel& words = frequentWordStore().state();
    if (!frequentMode_) {
        return {{kSingleSyllable, &words.collectWords}, {kMultiSyllable, &words.collectTerms}};
    }
    return {{QStringLiteral("平翘舌字词"), &words.flatTongueWords},
            {QStringLiteral("前后鼻音字词"), &words.noseWords},
            {QStringLiteral("nl/hf字词"), &words.nlhfWords},
            {QStringLiteral("jqx字词"), &words.jqxWords},
            {kOtherWords, &words.otherWords}};
}

QWidget* FrequentWordExpansionTile::_titleWidget(const QString& name, int index) const {
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(desktopLength(16), 0, 0, 0);
    row->setSpacing(0);
    const bool collected = name == kSingleSyllable || name == kMultiSyllable;
    auto* dotBox = new QWidget;
    // The dot is 10 by 10 and sits at (0, 2) in a box of 20 by 12. That leaves 10 pixels before
    // the name and puts the dot one pixel below the middle of the row.
    dotBox->setFixedSize(10 + 10, 10 + 2);
    auto* dot = new Dot(QColor::fromRgba(
        collected ? KXTheme::kAccentColor : kGroupDotColors[index % std::size(kGroupDotColors)]));
    dot->setParent(dotBox);
    dot->move(0, 2);
    row->addWidget(dotBox, 0, Qt::AlignVCenter);
    row->addWidget(new CustomText(name, font_config::textStyle(font_config::kMediumWeight, 14),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)),
                   1, Qt::AlignVCenter);
    return title;
}

void FrequentWordExpansionTile::build(QVBoxLayout* column) {
    clog(QStringLiteral("start build ---"));
    // The chapters of the previous build are already deleted when this runs, so their pointers
    // must not be used.
    groups_.clear();
    const FrequentWordModel& words = frequentWordStore().state();
    const std::vector<Group> groups = groupsOfMode();
    catalogue_tile::TrailingLook look;
    look.rightInset = 16;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& group = groups[i];
        std::vector<QWidget*> children;
        if (!group.words->empty()) {
            if (frequentMode_ && group.name == kOtherWords) {
                // These eight lists are in chip order: the first label shows velarWords, the last
                // backDiphthongWords. A change to the order here needs the same change in the
                // labels given to the tile.
                children.push_back(new OtherWordsBlock(
                    chipLabels_,
                    {words.velarWords, words.bilabialWords, words.apicalWords,
                     words.noConsonantWords, words.singleVowelWords, words.frontDiphthongWords,
                     words.middleDiphthongWords, words.backDiphthongWords},
                    terms_));
            } else {
                children.push_back(new TitleItem(
                    *group.words, group.name,
                    frequentMode_ ? IntensiveTrainType::frequent : IntensiveTrainType::collect,
                    terms_));
            }
        }
        // An empty group has no children, so its header stands alone whatever the flag says.
        const bool expanded = expanded_[i];
        const bool empty = group.words->empty();
        auto* chapter = new CatalogueChapter(
            _titleWidget(group.name, static_cast<int>(i)),
            catalogue_tile::trailing(QString::number(group.words->size()) + QStringLiteral("个"),
                                     expanded, look),
            children, expanded, [this, i, empty] {
                // The flag is the one from this build; a store change brings a rebuild and with it
                // a new callback. A tap on an empty group shows the toast and leaves the fold flag
                // as it was.
                if (empty) {
                    toastUtils().show(QStringLiteral("暂无可强化训练的字词"));
                    return;
                }
                // Only the flag changes during the tap. The header that was tapped is deleted by
                // the rebuild, which therefore waits for the event loop.
                expanded_[i] = !expanded_[i];
                scheduleRebuild();
            });
        groups_.push_back(chapter);
        column->addWidget(chapter);
    }
}

QWidget* frequentWordExpansionTile(const QStringList& chipLabels, int mode,
                                   const TermServices& terms) {
    // Created without a parent, so the caller has to put it in a layout or delete it.
    return new FrequentWordExpansionTile(chipLabels, mode, terms);
}
