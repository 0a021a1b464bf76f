/*
 * Lays out a row of page buttons between two arrows and reports the page a tap asks for. The page
 * and the total are captured by value when the row is built, so a tap changes nothing on screen:
 * the owner reacts to the callback by building a new paginator. The window of page numbers is
 * worked out by a pure static function, apart from any widget.
 */
#include "widget/desktop/desktop_paginator.h"

#include <QHBoxLayout>
#include <algorithm>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kPaginatorBorder = 0xFFE1E4E6;

// A box 23 by 23 with corner radius 6: accent-filled, or white with a border.
QWidget* paginatorBox(QWidget* child, bool filled) {
    auto* box =
        filled ? new DesktopBox(child, 6, QColor::fromRgba(KXTheme::kAccentColor), std::nullopt)
               : new DesktopBox(child, 6, Qt::white, QColor::fromRgba(kPaginatorBorder));
    box->setFixedSize(desktopLength(23), desktopLength(23));
    return box;
}

QWidget* paginatorArrow(const QString& icon, std::function<void()> onTap) {
    const qreal side = SizeExtension::setWidth(13);
    return onCustomClick(paginatorBox(new ImageItem(icon, side, side), false), std::move(onTap));
}

}  // namespace

// Works for any input: page 5 of 10 starts at 4 and gives 4, 5, 6; page 10 is clamped to start at
// 8 and gives 8, 9, 10; page 0 gives 1, 2, 3. A total of zero or less gives an empty list.
std::vector<int> DesktopPaginator::pageWindow(int currentPage, int totalPages) {
    std::vector<int> pages;
    if (totalPages <= 3) {
        for (int page = 1; page <= totalPages; ++page) {
            pages.push_back(page);
        }
        return pages;
    }
    // The early return above ensures at least four pages here, so the upper bound is at least 2
    // and std::clamp never gets a range with its ends reversed.
    int start = std::clamp(currentPage - 1, 1, totalPages - 2);
    const int end = std::clamp(start + 2, 1, totalPages);
    start = std::clamp(end - 2, 1, totalPages - 2);
    return {start, start + 1, start + 2};
}

DesktopPaginator::DesktopPaginator(int currentPage, int totalPages,
                                   std::function<void(int)> onPageChanged, QWidget* parent)
    : QWidget(parent) {
    // One wrapper for the arrows and the page buttons, so an empty callback is tested in a single
    // place.
    auto change = [onPageChanged](int page) {
        if (onPageChanged) {
            onPageChanged(page);
        }
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(desktopLength(6));
    row->addStretch(1);
    previous_ = paginatorArrow(
        QStringLiteral("assets/image/windows/comment_ic_previous@2x.png"), [currentPage, change] {
            // The arrow looks the same on the first page, so this test alone keeps page 0 from
            // being reported.
            if (currentPage <= 1) {
                return;
            }
            printToConsole(QStringLiteral("currentPage:") + QString::number(currentPage - 1));
            change(currentPage - 1);
        });
    row->addWidget(previous_);
    // A current page outside the range matches no number, so no button is filled and all of them
    // react to taps. With no pages, only the arrows remain.
    for (const int page : pageWindow(currentPage, totalPages)) {
        const bool current = page == currentPage;
        auto* number = new CustomText(
            QString::number(page), font_config::textStyle(font_config::kNormalWeight, 10),
            current ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor));
        QWidget* button = onCustomClick(paginatorBox(number, current), [current, page, change] {
            if (!current) {
                change(page);
            }
        });
        row->addWidget(button);
        pageButtons_.push_back(button);
    }
    next_ = paginatorArrow(
        QStringLiteral("assets/image/windows/comment_ic_next@2x.png"),
        [currentPage, totalPages, change] {
            if (currentPage >= totalPages) {
                return;
            }
            printToConsole(QStringLiteral("currentPage:") + QString::number(currentPage + 1));
            change(currentPage + 1);
        });
    row->addWidget(next_);
}
