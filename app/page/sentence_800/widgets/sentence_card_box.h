#pragma once

#include <optional>

#include <QColor>

class DecoratedBox;

// The white rounded box the feature's cards, panels and figures lie on, with a thin line in
// `lineColor` around it when one is given. `radius` is in design units.
DecoratedBox* sentenceCardBox(qreal radius, std::optional<QRgb> lineColor = std::nullopt);

// The short teal bar before a heading; sizes in design units.
DecoratedBox* sentenceAccentBar(qreal width, qreal height);
