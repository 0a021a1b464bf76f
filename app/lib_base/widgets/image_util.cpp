/*
 * Builds image views from design sizes and from sources that may be empty, a network address or an
 * asset name. An empty source gives a blank box, one beginning with "http" a network picture, and
 * the rest an asset picture. The string helpers choose the route and hand over to ImageUtil, which
 * sets up the ImageItem. The widgets are created without a parent, so the caller has to place or
 * delete them.
 */
#include "lib_base/widgets/image_util.h"

#include "config/size_extension.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/image_item.h"

namespace {

qreal imageUtilScaled(std::optional<qreal> designSize) {
    // 0 tells ImageItem to take the picture's own size.
    return designSize ? *designSize * SizeExtension::kBaseLibraryScale : 0;
}

// Unlike imageUtilScaled(), leaves a missing size missing, so the function that receives it can
// still tell that none was given.
std::optional<qreal> imageUtilScaledOptional(std::optional<qreal> designSize) {
    if (!designSize) {
        return std::nullopt;
    }
    return *designSize * SizeExtension::kBaseLibraryScale;
}

// Takes its sizes as they come, with no scaling of its own, and passes a missing side as 0.
QWidget* imageUtilEmptyBox(std::optional<qreal> width, std::optional<qreal> height) {
    ContainerBox::Options box;
    box.width = width.value_or(0);
    box.height = height.value_or(0);
    return new ContainerBox(nullptr, box);
}

ImageItem::Options imageUtilNetworkOptions(BoxFit fit, std::optional<qreal> height,
                                           std::optional<qreal> width) {
    ImageItem::Options picture;
    picture.width = imageUtilScaled(width);
    picture.height = imageUtilScaled(height);
    picture.fit = fit;
    return picture;
}

// The same case-sensitive prefix test as in imageSourceKindOf(), so a source sent down the network
// route here is also a network source to ImageItem. Change both together.
bool imageUtilIsNetwork(const QString& source) {
    return source.startsWith(QLatin1String("http"));
}

}  // namespace

QString ImageUtil::assetPath(const QString& name) {
    // The name has no folder or ending: "task/a" becomes "assets/image/task/a.png", which
    // ImageItem reads from ":/assets/image/task/a.svg".
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}

ImageItem* ImageUtil::image(const QString& name, const ImageUtilOptions& options) {
    ImageItem::Options picture;
    picture.width = imageUtilScaled(options.width);
    picture.height = imageUtilScaled(options.height);
    // Scaling down only is the default, so a small picture is not enlarged to fill its box.
    picture.fit = options.fit.value_or(BoxFit::scaleDown);
    picture.color = options.color;
    picture.gaplessPlayback = options.gaplessPlayback;
    return new ImageItem(assetPath(name), picture);
}

// Height comes before width here, and both have the same type, so a swapped call still compiles.
QWidget* ImageUtil::networkImage(const QString& address, BoxFit fit, std::optional<qreal> height,
                                 std::optional<qreal> width) {
    if (address.isEmpty()) {
        return imageUtilEmptyBox(imageUtilScaledOptional(width), imageUtilScaledOptional(height));
    }
    return new ImageItem(address, imageUtilNetworkOptions(fit, height, width));
}

QWidget* ImageUtil::networkImageFillet(const QString& address, std::optional<qreal> height,
                                       qreal radius, std::optional<qreal> width) {
    const std::optional<qreal> scaledHeight = imageUtilScaledOptional(height);
    const std::optional<qreal> scaledWidth = imageUtilScaledOptional(width);
    if (address.isEmpty()) {
        return networkImage(address, BoxFit::cover, scaledHeight, scaledWidth);
    }
    ImageItem::Options picture = imageUtilNetworkOptions(BoxFit::cover, scaledHeight, scaledWidth);
    // ImageItem scales its corner radius by the application's factor; this one is exact.
    picture.radius = radius / SizeExtension::kAppScale;
    return new ImageItem(address, picture);
}

namespace StringExtension {

// Copies field by field, so an option added to ToImageOptions has no effect until it is passed on
// here.
ImageItem* toImage(const QString& name, const ToImageOptions& options) {
    ImageUtilOptions image;
    image.color = options.color;
    image.fit = options.fit;
    image.gaplessPlayback = false;
    image.height = options.height;
    image.width = options.width;
    return ImageUtil::image(name, image);
}

// The default fit depends on the route: a network picture covers its box, while an asset keeps the
// fit unset and gets scaleDown from ImageUtil::image().
QWidget* toNetworkImage(const QString& source, qreal width, std::optional<BoxFit> fit,
                        std::optional<qreal> height) {
    if (source.isEmpty()) {
        return imageUtilEmptyBox(width, height);
    }
    if (imageUtilIsNetwork(source)) {
        return ImageUtil::networkImage(source, fit.value_or(BoxFit::cover), height, width);
    }
    ToImageOptions asset;
    asset.fit = fit;
    asset.height = height;
    asset.width = width;
    // What is left is taken as an asset name, to which the folder and ending are added, so a full
    // asset path does not belong here.
    return toImage(source, asset);
}

QWidget* toNetworkImageFillet(const QString& source, qreal width, std::optional<qreal> height,
                              qreal radius) {
    if (source.isEmpty()) {
        return imageUtilEmptyBox(width, height);
    }
    if (imageUtilIsNetwork(source)) {
        return ImageUtil::networkImageFillet(source, height, radius, width);
    }
    ToImageOptions asset;
    // Cover matches the network route, so both kinds fill the box alike.
    asset.fit = BoxFit::cover;
    asset.height = height;
    asset.width = width;
    return toImage(source, asset);
}

}  // namespace StringExtension
