/*
 * Shows the stored papers of one content as a two-column grid of cards, or an empty view when
 * there are none. papers_ drives the display: _initData reloads it from the database and rebuild
 * replaces the whole card from it. A deletion runs from the dialog to the database and then back
 * through _initData, so the grid is redrawn from what is stored rather than edited in place.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page.h"

#include <exception>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/ai_paper_dao.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_card_look.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page_builder.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/desktop_card.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/record_empty_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kRklRecordStateHeight = 360;
constexpr qreal kRklRecordSpacing = 11;
constexpr QRgb kRklDetailsFill = 0xFFF6F9FB;
constexpr QRgb kRklHalfDark = 0x80203D40;
const QString kRklDeleteName = QStringLiteral("rklRecordDelete");
const QString kRklDetailsName = QStringLiteral("rklRecordDetails");

CustomText* rklRecordText(const QString& text, int weight, qreal size, QRgb color) {
    return CustomText::styled(text, weight, size, color);
}

}  // namespace

RklrecordDeskTopPage::RklrecordDeskTopPage(RklrecordDeskTopPageArgs args,
                                           const CoursesServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent), args_(std::move(args)), services_(services) {
    setObjectName(QStringLiteral("RklrecordDeskTopPage"));
}

void RklrecordDeskTopPage::initStateAsync() {
    _initData();
}

void RklrecordDeskTopPage::_initData() {
    papers_.clear();
    papers_ = getPageList();
    rebuild();
}

std::vector<AiPaper> RklrecordDeskTopPage::getPageList() const {
    // A failed query is logged and gives an empty list, so the page then shows the same empty view
    // as a content without papers.
    try {
        return AiPaperDao(services_.database).getNormalExamAiPaperByContentId(args_.contentId);
    } catch (const std::exception& error) {
        clog(QStringLiteral("Failed to get data: '") + QString::fromUtf8(error.what()) +
             QStringLiteral("'."));
        return {};
    }
}

QWidget* RklrecordDeskTopPage::buildUI() {
    auto* holder = new QWidget;
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    // Draws whatever papers_ holds by now. Loading and building may come in either order: a load
    // before this point only fills papers_, and a later one redraws through _initData.
    rebuild();
    return holder;
}

void RklrecordDeskTopPage::rebuild() {
    // Until buildUI has made the column there is nowhere to put a card.
    if (!root_) {
        return;
    }
    retireView(card_);
    // These point into the card just retired. Only one of _emptyView and _paperView runs below and
    // sets its own again, so after a rebuild either the grid or the empty view is set, not both.
    emptyView_ = nullptr;
    trainNowButton_ = nullptr;
    grid_ = nullptr;
    DesktopCard::Options options;
    options.title = QStringLiteral("训练记录");
    card_ = new DesktopCard(options, papers_.empty() ? _emptyView() : _paperView());
    root_->addWidget(card_);
    // A widget added to a parent already on screen is not visible right away; on a redraw after a
    // deletion this shows the new card at once.
    card_->show();
}

QWidget* RklrecordDeskTopPage::_emptyView() {
    RecordEmptyLook look;
    look.picture = QStringLiteral("assets/image/rkl/xcointask_img_notask1.png");
    look.pictureWidth = 107;
    look.pictureHeight = 85;
    look.textSize = 11;
    look.textColor = 0x40203D40;
    look.buttonTextSize = 12;
    look.buttonTextColor = kRklHalfDark;
    // The callback handed to the empty view goes back one page; it opens nothing itself.
    const RecordEmptyView empty = RecordEmptyView::build(
        kRklRecordStateHeight, [] { ones().back(); }, look);
    emptyView_ = empty.view;
    trainNowButton_ = empty.trainNowButton;
    return empty.view;
}

QWidget* RklrecordDeskTopPage::_paperView() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = setWidthPx(14);
    column->setContentsMargins(side, 0, side, side);
    column->setSpacing(setWidthPx(kRklRecordSpacing));
    QPointer<RklrecordDeskTopPage> self(this);
    // The builder keeps its own copy, and itemCount comes from that same copy. Its indices
    // therefore stay in range even if papers_ is reloaded while the old grid still exists.
    const std::vector<AiPaper> papers = papers_;
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(papers.size());
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(kRklRecordSpacing);
    grid.mainAxisSpacing = setWidth(kRklRecordSpacing);
    // The grid is always given a widget, a blank one if the page is gone by the time an item is
    // asked for.
    grid.itemBuilder = [self, papers](QWidget*, int index) -> QWidget* {
        return self ? self->_recordItem(papers[static_cast<size_t>(index)]) : new QWidget;
    };
    grid_ = new CustomGridView(std::move(grid));
    column->addWidget(grid_);
    column->addWidget(
        rklRecordText(QStringLiteral("没有更多了"), font_config::kNormalWeight, 11, kRklHalfDark),
        0, Qt::AlignHCenter);
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget* RklrecordDeskTopPage::_recordItem(const AiPaper& paper) {
    auto* card = new DecoratedBox(rklCardLook());
    // The card carries its paper's id as object name, which tells the cards apart, while the
    // buttons inside share the same two names on every card.
    card->setObjectName(paper.id);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(14), setWidthPx(10));
    row->setSpacing(setWidthPx(10));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/exam_icn_default.png"),
                                 setWidth(56), setWidth(56)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(6));
    texts->addStretch(1);
    // A duration of 0 is shown as "--"; other values are formatted as a time.
    const QString used =
        paper.duration == 0 ? QStringLiteral("--") : DateTimeUtils::formatTime(paper.duration);
    texts->addWidget(rklRecordText(QStringLiteral("用时") + used, font_config::kMediumWeight, 12,
                                   KXTheme::kBaseTextColor));
    texts->addWidget(rklRecordText(DateTimeUtils::getDateTimeStringFromTimeStamp(QVariant(
                                       static_cast<qlonglong>(paper.timeStamp.value_or(0)))),
                                   font_config::kNormalWeight, 11, kRklHalfDark));
    texts->addStretch(1);
    row->addLayout(texts, 1);

    // A click comes long after this method has returned, so the handler holds a guarded page
    // pointer and a copy of the id, not the paper reference.
    QPointer<RklrecordDeskTopPage> self(this);
    const QString id = paper.id;
    QWidget* remove = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/machine_exam/pctest_ic_delete@2x.png"),
                      setWidth(23), setWidth(23)),
        [self, id] {
            if (self) {
                self->deletePaper(id);
            }
        });
    remove->setObjectName(kRklDeleteName);
    row->addWidget(remove, 0, Qt::AlignVCenter);

    const QMargins padding(setWidthPx(10), setWidthPx(5), setWidthPx(10), setWidthPx(5));
    auto* face =
        new DesktopBox(rklRecordText(QStringLiteral("查看详情"), font_config::kNormalWeight, 10,
                                     KXTheme::kBaseTextColor),
                       12, QColor::fromRgba(kRklDetailsFill), std::nullopt, padding);
    CustomClickOptions options;
    options.borderRadius = setWidth(12);
    // The result page receives shared ownership of this copy, so it keeps the paper even after a
    // rebuild has replaced the card. Repeated clicks on one card hand over the same object, so a
    // change made through it would be seen by the next opening.
    auto shown = std::make_shared<AiPaper>(paper);
    QWidget* details = onCustomClick(
        face,
        [shown] {
            RklResultDeskTopPageArgs args;
            args.aiPaper = shown;
            args.fromTest = false;
            ones().to(RklResultDeskTopPageBuilder::pageOf(std::move(args),
                                                          QStringLiteral("RklResultDeskTopPage")));
        },
        options);
    details->setObjectName(kRklDetailsName);
    row->addWidget(details, 0, Qt::AlignVCenter);
    return card;
}

void RklrecordDeskTopPage::deletePaper(const QString& id) {
    QPointer<RklrecordDeskTopPage> self(this);
    // The dialog's answer comes later, when the page may be gone. The deletion therefore uses the
    // captured database reference and id without touching self, and only the refresh needs the
    // page. The referenced database must still exist at that moment.
    showDeleteRecordDialog([self, id, &database = services_.database] {
        try {
            AiPaperDao(database).deleteAiPaperByPaperId(id);
        } catch (const std::exception&) {
            // The store has logged it; the card stays.
            return;
        }
        // Reached only after a successful deletion. Removing the last paper leaves papers_ empty
        // after the reload, so rebuild switches from the grid to the empty view.
        if (self) {
            self->_initData();
        }
    });
}

QList<QWidget*> RklrecordDeskTopPage::recordCards() const {
    QList<QWidget*> cards;
    // With the empty view showing, grid_ is null and the list comes back empty. Otherwise the
    // cards follow the order of papers_.
    if (grid_) {
        // The cast holds because _paperView, the one place that gives grid_ a widget, always
        // stores a CustomGridView.
        auto* grid = static_cast<CustomGridView*>(grid_.data());
        for (int i = 0; i < grid->itemCount(); ++i) {
            cards << grid->itemAt(i);
        }
    }
    return cards;
}

QWidget* RklrecordDeskTopPage::deleteButtonOf(const QWidget* card) {
    // findChild searches the whole subtree, and each card has a button of this name, so the search
    // has to start at the card; from the page it would find just one of them.
    return card ? card->findChild<QWidget*>(kRklDeleteName) : nullptr;
}

QWidget* RklrecordDeskTopPage::detailsButtonOf(const QWidget* card) {
    return card ? card->findChild<QWidget*>(kRklDetailsName) : nullptr;
}
