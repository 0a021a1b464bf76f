#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "lib_base/widgets/box_fit.h"

class ImageItem;
class QWidget;

// Named arguments of ImageUtil::image.
struct ImageUtilOptions {
    std::optional<QColor> color;  // tint
    std::optional<BoxFit> fit;    // scaled down to fit when absent
    // Keeps the previous picture visible while a changed one loads.
    bool gaplessPlayback = true;
    std::optional<qreal> height;
    std::optional<qreal> width;
};

// Pictures at the base library's 0.9 size rule: application assets named by a short name
// ("rkl/score_tx_robot" is "assets/image/rkl/score_tx_robot.png") and network pictures. Sizes
// are design sizes; absent ones take the picture's own. Corner radii are logical pixels.
class ImageUtil {
public:
    static QString assetPath(const QString& name);

    static ImageItem* image(const QString& name, const ImageUtilOptions& options = {});
    // An empty address gives an empty box of the scaled size.
    static QWidget* networkImage(const QString& address, BoxFit fit,
                                 std::optional<qreal> height = std::nullopt,
                                 std::optional<qreal> width = std::nullopt);
    // Covering its box, with all corners rounded by `radius`; the sizes are scaled once here
    // and once more by networkImage.
    static QWidget* networkImageFillet(const QString& address, std::optional<qreal> height,
                                       qreal radius, std::optional<qreal> width);
};

// The picture operations on a text that is an asset name or a network address.
namespace StringExtension {

struct ToImageOptions {
    std::optional<QColor> color;
    std::optional<BoxFit> fit;
    std::optional<qreal> height;
    std::optional<qreal> width;
};

// The asset, without keeping an old picture while a new one loads.
ImageItem* toImage(const QString& name, const ToImageOptions& options = {});
// An empty text is an empty box of exactly the size (unscaled); a text beginning with "http" a
// network picture (covering when no fit is given); anything else an asset.
QWidget* toNetworkImage(const QString& source, qreal width,
                        std::optional<BoxFit> fit = std::nullopt,
                        std::optional<qreal> height = std::nullopt);
// As toNetworkImage, a network picture rounded by `radius`; an asset covers its box unrounded.
QWidget* toNetworkImageFillet(const QString& source, qreal width,
                              std::optional<qreal> height = std::nullopt, qreal radius = 15);

}  // namespace StringExtension
