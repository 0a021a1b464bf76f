/*
 * Gives the catalogue tiles their common parts: header pieces, score averages, the foldable
 * chapter and the tile base that rebuilds them. A derived tile supplies build(); rebuildNow() has
 * it fill a fresh column of rows, which then replaces the old one in the tile's layout or scroll
 * view. Because the rows are replaced each time, fold state has to be kept by the derived tile and
 * handed to every new CatalogueChapter. Requests made through scheduleRebuild() are merged into
 * one rebuild at a later turn of the event loop.
 */
#include "widget/expansion_tile/catalogue_tile.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/ai_paper.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::sw;

// Fills itself white in its own paint event, so the rows stay on white even with
// autoFillBackground off.
class WhiteBackground : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

}  // namespace

namespace catalogue_tile {

QString formatNumber(int64_t value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

LessonScores::LessonScores(const std::vector<AiPaper>& papers, bool onlyScored) {
    for (const AiPaper& paper : papers) {
        // An entry in sums_ is created only for a paper that counts, so a stored count is at least
        // 1 and average() never divides by zero.
        if (paper.contentId && !paper.contentId->isEmpty() && (!onlyScored || paper.score > 0)) {
            Sum& sum = sums_[*paper.contentId];
            sum.total += paper.score;
            ++sum.count;
        }
    }
}

std::optional<double> LessonScores::average(const std::optional<QString>& contentId) const {
    if (!contentId || contentId->isEmpty()) {
        return std::nullopt;
    }
    const auto found = sums_.constFind(*contentId);
    if (found == sums_.constEnd()) {
        return std::nullopt;
    }
    return found->total / found->count;
}

QString LessonScores::text(const std::optional<QString>& contentId,
                           const QString& noScoreText) const {
    // Papers scored 80 and 91 give 171 / 2 and read "85.50分". An average of 0 is still a value and
    // reads "0.00分"; only a missing average gives noScoreText.
    const std::optional<double> value = average(contentId);
    return value ? dart::toStringAsFixed(*value, 2) + QStringLiteral("分") : noScoreText;
}

QString arrowImage(bool expanded) {
    return expanded ? QStringLiteral("assets/image/normal_exam/list/common_ic_fold.png")
                    : QStringLiteral("assets/image/normal_exam/list/common_ic_arrow.png");
}

QWidget* trailing(const QString& countText, bool expanded, const TrailingLook& look) {
    auto* part = new QWidget;
    // The inset is added to the width and taken off again as the right margin, so the count and
    // arrow keep the full look.width whatever the inset is.
    part->setFixedSize(qRound(sw(look.width) + sw(look.rightInset)), qRound(sw(look.height)));
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, qRound(sw(look.rightInset)), 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(
        new CustomText(countText, font_config::textStyle(font_config::kNormalWeight, look.fontSize),
                       KXTheme::ff203d40With50()),
        0, Qt::AlignVCenter);
    auto* arrowBox = new QWidget;
    // The box is taller than the arrow by arrowTopInset and is itself centred, so the arrow drops
    // by half of it: with an inset of 4 the box starts 2 pixels higher and the arrow sits 4 down
    // in it, 2 lower in all.
    arrowBox->setFixedSize(qRound(sw(look.arrowSize)),
                           qRound(sw(look.arrowSize) + look.arrowTopInset));
    auto* arrow =
        new ImageItem(arrowImage(expanded), sw(look.arrowSize), sw(look.arrowSize), arrowBox);
    arrow->move(0, qRound(look.arrowTopInset));
    row->addWidget(arrowBox, 0, Qt::AlignVCenter);
    return part;
}

}  // namespace catalogue_tile

CatalogueChapter::CatalogueChapter(QWidget* title, QWidget* trailing,
                                   std::vector<QWidget*> children, bool expanded,
                                   std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), children_(std::move(children)), expanded_(expanded) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* headerRow = new QWidget;
    auto* row = new QHBoxLayout(headerRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(title, 1, Qt::AlignVCenter);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
    // A tap only runs onToggle. The chapter does not fold itself: expanded_ stays as built, and
    // the owner flips its own flag and builds a new chapter.
    header_ = onClick(headerRow, std::move(onToggle));
    column->addWidget(header_);
    for (QWidget* child : children_) {
        column->addWidget(child);
        // Visibility is set after addWidget has given the child its parent; showing a widget
        // without a parent would open it as a window of its own.
        child->setVisible(expanded);
    }
}

CatalogueTile::CatalogueTile(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

CatalogueTile::~CatalogueTile() {
    // The listeners capture this tile, so they must go before it does. Each unwatch function
    // refers to its notifier, which therefore has to outlive the tile.
    for (const auto& unwatch : unwatch_) {
        unwatch();
    }
}

void CatalogueTile::scheduleRebuild() {
    if (rebuildPending_) {
        return;
    }
    rebuildPending_ = true;
    // With this tile as the timer's context, the call is dropped if the tile is destroyed first.
    // The flag is checked again because a direct rebuildNow() in between clears it and has already
    // done the work.
    QTimer::singleShot(0, this, [this] {
        if (rebuildPending_) {
            rebuildNow();
        }
    });
}

void CatalogueTile::enableScrolling() {
    scrollArea_ = new QScrollArea;
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // Lets the rows follow the width of the view, as there is no horizontal scroll bar to reach
    // anything wider.
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows paint their own white. A view that fills its background counts as opaque, and
    // under a tip's opacity effect Qt then leaves its place on the screen unpainted.
    scrollArea_->viewport()->setAutoFillBackground(false);
    layout()->addWidget(scrollArea_);
}

void CatalogueTile::rebuildNow() {
    rebuildPending_ = false;
    // Without a scroll view the old rows are deleted here, which also takes them out of the
    // layout; on the first build this deletes null, which does nothing. With one, setWidget below
    // deletes them, so deleting here as well is not needed.
    if (!scrollArea_) {
        delete content_;
    }
    content_ = new WhiteBackground;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    build(column);
    // As high as its rows: extra height stays below the last one.
    column->addStretch(1);
    if (scrollArea_) {
        scrollArea_->setWidget(content_);        // drops the rows before
        content_->setAutoFillBackground(false);  // set by setWidget; see enableScrolling
    } else {
        layout()->addWidget(content_);
    }
    afterBuild();
}

void CatalogueTile::animateScrollTo(QWidget* row, qreal alignment, QVariantAnimation& animation) {
    // A row in a folded chapter, or in a tile not on screen yet, is not visible and is left alone.
    if (!scrollArea_ || !scrollArea_->widget() || !row->isVisible()) {
        return;
    }
    const int rowTop = row->mapTo(scrollArea_->widget(), QPoint(0, 0)).y();
    QScrollBar* bar = scrollArea_->verticalScrollBar();
    // A row 600 down in a view 400 high with alignment 0.2 wants 600 - 80 = 520; if the bar ends
    // at 450, it goes to 450.
    const int wanted = std::clamp(rowTop - qRound(alignment * scrollArea_->viewport()->height()),
                                  bar->minimum(), bar->maximum());
    // Stopped first so that a scroll still running gives way and the new one starts from where the
    // bar is now. The animation only produces values; its owner must connect them to the scroll
    // bar.
    animation.stop();
    animation.setStartValue(bar->value());
    animation.setEndValue(wanted);
    animation.start();
}
