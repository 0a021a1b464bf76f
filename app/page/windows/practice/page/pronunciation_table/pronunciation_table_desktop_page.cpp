/*
 * Builds a card around the syllable table, with a link in its title row that opens the trainer.
 * The table's content and preferences come from the shared services, and the page adds only layout
 * and the media environment. Taps on the link are handled here, while taps inside the table are
 * left to ScrollableTable.
 */
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_card.h"
#include "widget/scrollable_table/scrollable_table.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kTableTonesType = 2;

}  // namespace

PronunciationTableDesktopPage::PronunciationTableDesktopPage(const NormalExamServices& services,
                                                             QWidget* parent,
                                                             MediaEnvironment media)
    : DeskTopBasePageStateFit(parent), services_(services), media_(std::move(media)) {}

void PronunciationTableDesktopPage::initStateAsync() {
    // The table state belongs to the services and outlives the page, so a selection from an
    // earlier visit would otherwise still be there.
    services_.pronunciation.clearTable();
}

QWidget* PronunciationTableDesktopPage::buildUI() {
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(4));
    auto* box = new DecoratedBox(outline);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(10), setWidthPx(3), setWidthPx(8), setWidthPx(3));
    row->setSpacing(setWidthPx(4));
    row->addWidget(new CustomText(QStringLiteral("声韵母视频讲解"), font_config::normal13(),
                                  QColor::fromRgba(KXTheme::kAccentColor)));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_fold@2x.png"),
                                 setWidth(12), setWidth(12)));
    // The click wrapper, not the box, is what gets stored and laid out. Its handler captures
    // nothing, so it does not depend on the page's lifetime.
    tonesLink_ = onCustomClick(box, [] {
        ones().to(PronunciationTrainDesktopPageBuilder::pageOf(
            {kTableTonesType, QString()}, QStringLiteral("PronunciationTrainDesktopPage")));
    });
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, setWidthPx(14), 0);
    // The leading stretch pushes the link to the right end of the title row.
    headerRow->addStretch(1);
    headerRow->addWidget(tonesLink_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int padding = setWidthPx(16);
    column->setContentsMargins(padding, 0, padding, padding);
    // Created without a parent; adding it to the column below gives it to the body widget, which
    // then owns it.
    table_ = new ScrollableTable(services_.preferences, services_.pronunciation.table(), nullptr,
                                 media_);
    column->addWidget(table_, 1);

    DesktopCard::Options options;
    options.title = QStringLiteral("声韵母视频讲解");
    options.targetWidget = header;
    return new DesktopCard(std::move(options), body);
}
