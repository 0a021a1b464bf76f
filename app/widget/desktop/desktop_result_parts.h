#pragma once

#include <QColor>

class DecoratedBox;
class QVBoxLayout;
class QWidget;

// The parts the desktop result pages build alike.
namespace desktop_result {

// The white card a result page sits on, its corners rounded `radius`.
DecoratedBox* card(qreal radius);
// Lays out `scrolled` as the card's column: 17 inside on every side, `spacing` between sections.
QVBoxLayout* column(QWidget* scrolled, qreal spacing);
// A slot added to `column` that a section is rebuilt into.
QVBoxLayout* addSlot(QVBoxLayout* column);
// A rule one pixel high.
QWidget* rule(QRgb color);
// A white box outlined one pixel in `border`, its corners rounded 6.
DecoratedBox* outlinedBox(QRgb border);
// The accent pill "老师点评详情", 228 by 40; the page makes it clickable.
DecoratedBox* teacherCommentPill();

}  // namespace desktop_result
