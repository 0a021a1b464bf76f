#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include "lib_base/widgets/decorated_box.h"
#include "theme/kx_theme.h"

class CustomText;
class QScrollArea;
class QWidget;

// The sections both training setup panels are built from. Their differences are named by the
// panel they sit in.
enum class TrainSetupTwin { dialog, sheet };

// The colours of the panels' sections.
namespace train_setup_look {
inline const QColor kSetupTeal = QColor::fromRgba(KXTheme::kAccentColor);
inline const QColor kSetupInk = QColor::fromRgba(KXTheme::kBaseTextColor);
inline const QColor kSetupInkHalf = QColor::fromRgba(0x80203D40);
inline const QColor kSetupInkThreeQuarters = QColor::fromRgba(0xBF203D40);
inline const QColor kSetupLightGrey = QColor::fromRgba(0xFFF0F3F5);
inline const QColor kSetupDisabled = QColor::fromRgba(0xFFC9D1D3);
inline const QColor kSetupYellow = QColor::fromRgba(KXTheme::kHighlightYellow);
inline const QColor kSetupNoticeRed = QColor::fromRgba(0xFFFF5259);
}  // namespace train_setup_look

// What the start button says when the chosen range offers no word.
extern const QString kTrainSetupNoWordsMessage;

// A one-line text of the panels, as high as its line so that a row centres it.
CustomText* trainSetupLabel(const QString& text, const QVariantMap& style, const QColor& color,
                            Qt::Alignment alignment = Qt::AlignLeft, const QString& family = {});

// A square picture `size` logical pixels wide.
QWidget* trainSetupPicture(const QString& source, qreal size);

// A white box with a one-pixel `border` and corners of `radius` logical pixels.
BoxDecoration trainSetupOutlinedLook(const QColor& border, qreal radius);

// One sideways-scrolling line of `strip`, `height` logical pixels high, without bars or a
// background of its own.
QScrollArea* trainSetupSidewaysScroll(QWidget* strip, qreal height);

// The check mark of a selected card or tile.
QWidget* trainSetupCheckMark(const QString& picture, qreal size, QWidget* parent);
