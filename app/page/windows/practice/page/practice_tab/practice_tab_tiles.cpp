/*
 * Builds the header pill, the sideways row and the three kinds of tile shown on the recommendation
 * cards. Each tile constructor makes a decorated box, fills it with icons and text, and hands it
 * to practiceTapInto, which wraps the box in a click area that fills the tile. The tile keeps its
 * data and a guarded pointer to that area, so a caller can read both later. The tiles decide
 * nothing about where a tap leads; the callback comes from the caller and is moved into the click
 * area.
 */
#include "page/windows/practice/page/practice_tab/practice_tab_tiles.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"
#include "widget/text/exam_home_look.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kPracticeTileLine = 0xFFE1E4E6;
constexpr QRgb kPracticeTileShade = 0xFFF6F9FB;
constexpr QRgb kPracticeWeakRed = 0xFFFF5259;
constexpr qreal kPracticeTagShade = 0.12;
const QString kPracticeWeakTag =
    QStringLiteral("assets/image/compare_course/contrast_tag_weak.png");

QColor practiceAccent() {
    return QColor::fromRgba(KXTheme::kAccentColor);
}

// Gives the shared look of the tiles. The border is set only for `outlined`, so the shaded tiles
// stay without a line and the white ones get one.
DecoratedBox* practiceTileBox(QRgb fill, qreal radius, bool outlined) {
    BoxDecoration look;
    look.color = QColor::fromRgba(fill);
    if (outlined) {
        look.borderColor = QColor::fromRgba(kPracticeTileLine);
        look.borderWidth = 1;
    }
    look.borderRadius = BorderRadius::circular(setWidth(radius));
    return new DecoratedBox(look);
}

// `box` fills `owner`, behind the guarded tap area.
QWidget* practiceTapInto(QWidget* owner, QWidget* box, std::function<void()> onTap, qreal radius) {
    // The click area takes the same radius as the box, so that its shape follows the box's
    // corners. The caller passes 8 to both.
    CustomClickOptions options;
    options.borderRadius = setWidth(radius);
    QWidget* area = onCustomClick(box, std::move(onTap), options);
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

// Wraps the text but stops at two lines, so a long tip cannot make one tile much taller than its
// neighbours.
CustomText* practiceTwoLines(const QString& text) {
    CustomText::Options look;
    look.color = examHomeInk(0.5);
    look.softWrap = true;
    look.maxLines = 2;
    return new CustomText(text, font_config::textStyle(font_config::kNormalWeight, 11), look);
}

}  // namespace

QWidget* practiceHeaderPill(const QString& label, std::function<void()> onTap) {
    BoxDecoration look;
    look.borderColor = practiceAccent();
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(11));
    auto* pill = new DecoratedBox(look);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(setWidthPx(10), setWidthPx(3), setWidthPx(6), setWidthPx(3));
    row->setSpacing(setWidthPx(2));
    row->addWidget(examHomeText(label, font_config::kNormalWeight, 11, practiceAccent()), 0,
                   Qt::AlignVCenter);
    row->addWidget(new ImageItem(QStringLiteral("assets/image/machine_exam/pctest_ic_fold.png"),
                                 setWidth(12), setWidth(12)),
                   0, Qt::AlignVCenter);
    // The click radius repeats the border's 11, so the two shapes agree; change them together.
    CustomClickOptions options;
    options.borderRadius = setWidth(11);
    return onCustomClick(pill, std::move(onTap), options);
}

QWidget* practiceTileRow(const std::vector<QWidget*>& tiles) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(12));
    for (QWidget* tile : tiles) {
        row->addWidget(tile);
    }
    // The stretch takes up the spare width, so a few tiles stay at the left at their own size
    // instead of spreading over the card.
    row->addStretch(1);
    auto* scroll = new KXScrollView(strip, Qt::Horizontal);
    scroll->setFrameShape(QFrame::NoFrame);
    // The height is taken from the strip's size hint once, here, so the tiles must already be in
    // the row and filled. A tile that grows later would not make the scroll view taller.
    scroll->setFixedHeight(strip->sizeHint().height());
    return scroll;
}

// `content` is moved into the member first, so the body must read `content_`; the parameter no
// longer holds the texts. The fixed width of 240 is a default that a caller may replace after
// construction.
PracticeRecommendTile::PracticeRecommendTile(Content content, std::function<void()> onTap,
                                             QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    setObjectName(QStringLiteral("practiceRecommendTile"));
    setFixedWidth(setWidthPx(240));
    DecoratedBox* box = practiceTileBox(kPracticeTileShade, 8, false);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(10), setWidthPx(10), setWidthPx(10), setWidthPx(10));
    row->setSpacing(setWidthPx(10));
    row->addWidget(new ImageItem(content_.picture, setWidth(96), setWidth(54)), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(setWidthPx(4));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(setWidthPx(6));
    titleRow->addWidget(examHomeText(content_.title, font_config::kBoldWeight, 14, examHomeInk()));
    // The tag view exists only for a weak tile; otherwise `weakTag_` stays null, which is how a
    // caller tells the two apart.
    if (content_.weak) {
        weakTag_ = new ImageItem(kPracticeWeakTag, setWidth(30), setWidth(12));
        weakTag_->setObjectName(QStringLiteral("practiceWeakTag"));
        titleRow->addWidget(weakTag_, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    column->addWidget(practiceTwoLines(content_.text));
    // Keeps the title and text at the top when the picture is taller than they are.
    column->addStretch(1);
    row->addLayout(column, 1);
    tapArea_ = practiceTapInto(this, box, std::move(onTap), 8);
}

// Sets no width of its own, so the row that holds it decides how wide it gets. The colour is used
// for the small square only and is not kept.
PracticeFrequentTile::PracticeFrequentTile(const QString& name, QColor color, int count,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), name_(name), count_(count) {
    setObjectName(QStringLiteral("practiceFrequentTile"));
    DecoratedBox* box = practiceTileBox(kPracticeTileShade, 8, false);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    row->setSpacing(setWidthPx(8));
    BoxDecoration square;
    square.color = color;
    square.borderRadius = BorderRadius::circular(setWidth(2));
    auto* mark = new DecoratedBox(square);
    mark->setFixedSize(setWidthPx(10), setWidthPx(10));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    row->addWidget(examHomeText(name_, font_config::kMediumWeight, 13, examHomeInk()), 0,
                   Qt::AlignVCenter);
    // Pushes the count to the right edge, away from the name.
    row->addStretch(1);
    row->addWidget(examHomeText(QString::number(count_) + QStringLiteral("个"),
                                font_config::kNormalWeight, 12, examHomeInk(0.5)),
                   0, Qt::AlignVCenter);
    tapArea_ = practiceTapInto(this, box, std::move(onTap), 8);
}

PracticeTrainTile::PracticeTrainTile(PracticeTrainItem item, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent), item_(std::move(item)) {
    setObjectName(QStringLiteral("practiceTrainTile"));
    DecoratedBox* box = practiceTileBox(Qt::white, 8, true);
    box->setMinimumHeight(setWidthPx(88));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, setWidthPx(16), 0, setWidthPx(12));
    column->setSpacing(setWidthPx(6));
    column->addWidget(new ImageItem(item_.icon, setWidth(36), setWidth(36)), 0, Qt::AlignHCenter);
    column->addWidget(examHomeText(item_.name, font_config::kNormalWeight, 12, examHomeInk()), 0,
                      Qt::AlignHCenter);
    // The tap area is set up before the early return below, so an untagged tile can be tapped as
    // well.
    tapArea_ = practiceTapInto(this, box, std::move(onTap), 8);
    if (item_.tag == 0) {
        return;
    }
    // The chip sits over the tile's corner, outside the layout.
    const QColor ink = item_.tag > 0 ? practiceAccent() : QColor::fromRgba(kPracticeWeakRed);
    // The chip's background is the text colour at 12 percent opacity, so a good tag gives a pale
    // accent chip and a weak tag a pale red one.
    QColor shade = ink;
    shade.setAlphaF(kPracticeTagShade);
    BoxDecoration look;
    look.color = shade;
    look.borderRadius = {setWidth(8), 0, setWidth(8), 0};
    // Created as a child of the box after the icon and name, so it is stacked above them.
    auto* chip = new DecoratedBox(look, box);
    auto* inside = new QHBoxLayout(chip);
    inside->setContentsMargins(setWidthPx(6), setWidthPx(1), setWidthPx(6), setWidthPx(1));
    inside->addWidget(examHomeText(item_.tagText, font_config::kNormalWeight, 10, ink));
    // Without this the chip would take the clicks on its corner and the tile would not react
    // there.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // No layout sizes the chip, so it must be fitted to its text by hand, after the text has been
    // added.
    chip->adjustSize();
    chip->move(0, 0);
    tagChip_ = chip;
}
