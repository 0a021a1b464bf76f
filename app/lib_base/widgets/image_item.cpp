/*
 * Loads a picture by the kind of its source and paints it fitted into the widget. Each load ends
 * in setPicture() or fail(), at once or when a network reply finishes, and both set the state and
 * ask for a repaint. An asset is marked as a vector by a non-empty vectorSize_, and its pixels are
 * made only when a paint or picture() needs them. With a raster cache, painting looks for a kept
 * raster first, else draws the vectors and has keepRaster() store one afterwards.
 */
#include "lib_base/widgets/image_item.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPixmapCache>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "config/size_extension.h"
#include "lib_base/widgets/image_widget.h"
#include "lib_base/widgets/picture_raster_cache.h"
#include "lib_base/widgets/vector_picture.h"
#include "theme/kx_theme.h"
#include "utils/plain_http_client.h"

namespace {

// QPixmapCache is shared by the whole application, so the prefix keeps these entries apart from
// others.
QString imageItemCacheKey(const QString& address) {
    return QStringLiteral("ImageItem:") + address;
}

bool imageItemFetchable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The device pixels an asset is rendered into for a box of `size` logical pixels.
QSize imageItemPixels(const QSizeF& size, qreal devicePixelRatio) {
    // Rounded up so that a part of a pixel still gets a whole one: 33.5 at a ratio of 1.5 is 50.25
    // and becomes 51.
    return QSize(int(std::ceil(size.width() * devicePixelRatio)),
                 int(std::ceil(size.height() * devicePixelRatio)));
}

ImageItem::Options sizedImageOptions(qreal width, qreal height) {
    ImageItem::Options options;
    options.width = width;
    options.height = height;
    return options;
}

// The length of the density suffix ("@2x", "@1.5x") that ends a picture's name, or 0.
qsizetype imageItemDensitySuffix(QStringView name) {
    const qsizetype at = name.lastIndexOf(u'@');
    if (at < 0 || !name.endsWith(u'x', Qt::CaseInsensitive)) {
        return 0;
    }
    const QStringView scale = name.sliced(at + 1).chopped(1);
    const auto isNumber = [](QStringView digits) {
        return !digits.isEmpty() &&
               std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    };
    const qsizetype point = scale.indexOf(u'.');
    const bool readable = point < 0
                              ? isNumber(scale)
                              : isNumber(scale.first(point)) && isNumber(scale.sliced(point + 1));
    return readable ? name.size() - at : 0;
}

}  // namespace

ImageSourceKind imageSourceKindOf(const QString& source) {
    if (source.isEmpty()) {
        return ImageSourceKind::empty;
    }
    // Tested before the disk is looked at, so an address costs no file lookup, and a local file
    // whose path begins with "http" counts as network.
    if (source.startsWith(QLatin1String("http"))) {
        return ImageSourceKind::network;
    }
    if (QFileInfo(source).isFile()) {
        return ImageSourceKind::file;
    }
    return ImageSourceKind::asset;
}

QString assetResourcePath(const QString& assetPath) {
    // A vector has no density, so "@2x"/"@3x" names share the one file of their picture. Read
    // without a pattern: compiling one cost the start's first picture a third of a millisecond.
    static const QLatin1String kRasterTypes[] = {QLatin1String("png"), QLatin1String("jpg"),
                                                 QLatin1String("jpeg"), QLatin1String("webp"),
                                                 QLatin1String("gif")};
    QStringView name(assetPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    QString path = QStringLiteral(":/");
    // A name without a dot or with another ending keeps its path: "assets/a.svg" becomes
    // ":/assets/a.svg".
    if (dot < 0 || std::none_of(std::begin(kRasterTypes), std::end(kRasterTypes),
                                [type = name.sliced(dot + 1)](QLatin1String raster) {
                                    return type.compare(raster, Qt::CaseInsensitive) == 0;
                                })) {
        return path + assetPath;
    }
    // The ending has to go first, because the density suffix is looked for at the very end of the
    // name.
    name.truncate(dot);
    name.chop(imageItemDensitySuffix(name));
    path += name;
    return path + QStringLiteral(".svg");
}

ImageItem::ImageItem(QString source, Options options, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), options_(options) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (options_.width > 0 || options_.height > 0) {
        setFixedSize(sizeHint());
    }
    // A file or asset that cannot be read fails right here, before a caller can connect to
    // failed(), so check state() after construction.
    load();
}

ImageItem::ImageItem(QString source, qreal width, qreal height, QWidget* parent)
    : ImageItem(std::move(source), sizedImageOptions(width, height), parent) {}

ImageItem::~ImageItem() {
    if (reply_) {
        reply_->abort();
    }
}

QString ImageItem::failureText() const {
    if (state_ != State::failed) {
        return {};
    }
    return imageSourceKindOf(source_) == ImageSourceKind::network ? QStringLiteral("---")
                                                                  : QStringLiteral("error");
}

qreal ImageItem::clipRadius() const {
    // The picture's own view scales the radius once more, except for an asset, which is handed
    // over as it is.
    const qreal handed = imageSourceKindOf(source_) == ImageSourceKind::asset
                             ? options_.radius
                             : SizeExtension::setWidth(options_.radius);
    return ImageWidget::clipRadius(handed);
}

void ImageItem::setSource(const QString& source) {
    if (source == source_) {
        return;
    }
    source_ = source;
    if (reply_) {
        reply_->abort();
    }
    if (!options_.gaplessPlayback) {
        picture_ = QImage();
    }
    load();
}

QSize ImageItem::sizeHint() const {
    const QSizeF own = ownSize();
    const qreal w = options_.width > 0 ? options_.width : own.width();
    const qreal h = options_.height > 0 ? options_.height : own.height();
    return QSizeF(w, h).toSize();
}

void ImageItem::load() {
    // Without a vector size isVector() is false, so nothing of an earlier asset is drawn as
    // vectors for the new source.
    vector_.reset();
    vectorSize_ = QSizeF();
    switch (imageSourceKindOf(source_)) {
        case ImageSourceKind::empty:
            state_ = State::empty;
            picture_ = QImage();
            update();
            return;
        case ImageSourceKind::network:
            loadNetwork();
            return;
        case ImageSourceKind::file: {
            // Decoded at once on the calling thread, unlike a network picture, so the state is
            // settled when load() returns.
            QImage image(source_);
            image.isNull() ? fail() : setPicture(std::move(image));
            return;
        }
        case ImageSourceKind::asset:
            loadAsset();
            return;
    }
}

void ImageItem::loadAsset() {
    QFile file(assetResourcePath(source_));
    // A file that cannot be opened and an empty one both end as empty bytes, and so in fail()
    // below.
    vectorSource_ = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    kept_ = QImage();
    // A raster is kept only of a picture that parsed, so its entry vouches for these bytes.
    const std::optional<QSizeF> keptSize =
        options_.rasterCache && !options_.color && !vectorSource_.isEmpty()
            ? options_.rasterCache->keptPictureSize(source_, vectorSource_)
            : std::nullopt;
    if (keptSize) {
        vectorSize_ = *keptSize;
        // The null image is no failure: the kept size alone makes this a ready vector, and
        // vectors() parses the bytes later if they must be drawn after all.
        setPicture(QImage());
        return;
    }
    auto vector =
        vectorSource_.isEmpty() ? nullptr : std::make_unique<VectorPicture>(vectorSource_);
    if (!vector || !vector->isValid() || vector->viewBox().isEmpty()) {
        vectorSource_.clear();
        fail();
        return;
    }
    // The bytes are needed later only as part of the cache key and for parsing after a cache hit;
    // here the vectors are already parsed.
    if (!options_.rasterCache) {
        vectorSource_.clear();
    }
    vectorSize_ = vector->viewBox().size();
    vector_ = std::move(vector);
    setPicture(QImage());
}

void ImageItem::loadNetwork() {
    QPixmap cached;
    // A hit makes the item ready within this call, with no request and no loading state.
    if (QPixmapCache::find(imageItemCacheKey(source_), &cached)) {
        setPicture(cached.toImage());
        return;
    }
    const QUrl url(source_);
    if (!imageItemFetchable(url)) {
        fail();
        return;
    }
    state_ = State::loading;
    update();
    QNetworkRequest request(url);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    reply_ = plainHttpClient().get(request);
    QNetworkReply* reply = reply_;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishNetwork(reply); });
}

void ImageItem::finishNetwork(QNetworkReply* reply) {
    // This runs inside the reply's own signal, so the reply may only be deleted later.
    reply->deleteLater();
    if (reply != reply_) {
        return;  // replaced by a newer source
    }
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
    // Only a plain 200 counts. Another status, or a body that does not decode, leaves the image
    // null and fails.
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        image.loadFromData(reply->readAll());
    }
    if (image.isNull()) {
        fail();
        return;
    }
    QPixmapCache::insert(imageItemCacheKey(source_), QPixmap::fromImage(image));
    setPicture(std::move(image));
}

void ImageItem::setPicture(QImage picture) {
    picture_ = std::move(picture);
    // The tinted copy belongs to the picture before, so it goes with it and drawnPicture() makes a
    // new one.
    drawn_ = QImage();
    state_ = State::ready;
    // Only a side left open follows the picture's own size; with both given, the layout need not
    // be asked again.
    if (options_.width <= 0 || options_.height <= 0) {
        updateGeometry();
    }
    update();
}

void ImageItem::fail() {
    state_ = State::failed;
    picture_ = QImage();
    drawn_ = QImage();
    update();
    // Emitted last, so that a slot which sets another source finds this failure fully recorded.
    emit failed();
}

QSizeF ImageItem::ownSize() const {
    if (isVector()) {
        return vectorSize_;
    }
    return picture_.isNull() ? QSizeF(0, 0) : picture_.deviceIndependentSize();
}

bool ImageItem::isVector() const {
    return !vectorSize_.isEmpty();
}

// Parses on first use after a cache hit, which skipped it. This relies on loadAsset() holding on
// to the bytes whenever it leaves vector_ empty for a valid asset.
VectorPicture& ImageItem::vectors() const {
    if (!vector_) {
        vector_ = std::make_unique<VectorPicture>(vectorSource_);
    }
    return *vector_;
}

// Renders for the current box first. The reference is to a member that a later rendering or load
// replaces, so copy the image to keep it.
const QImage& ImageItem::picture() const {
    if (isVector()) {
        renderVectorFor(QRectF(rect()));
    }
    return picture_;
}

void ImageItem::renderVectorFor(const QRectF& box) const {
    const QSizeF size = fittedRect(options_.fit, ownSize(), box).size();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = imageItemPixels(size, ratio);
    // The ratio is compared as well as the pixels, because the same pixels at another ratio stand
    // for another logical size.
    if (picture_.size() == pixels && picture_.devicePixelRatio() == ratio) {
        return;
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that it works in logical pixels; the fill is needed because
    // a new QImage holds undefined pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    vectors().render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    picture_ = std::move(image);
    drawn_ = QImage();
}

const QImage& ImageItem::drawnPicture() const {
    if (!options_.color) {
        return picture_;
    }
    if (!drawn_.isNull()) {
        return drawn_;
    }
    drawn_ = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&drawn_);
    // SourceIn takes the colour from the fill and the coverage from the picture: an opaque tint
    // over a pixel of alpha 0.5 ends as the tint at 0.5.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(drawn_.rect(), *options_.color);
    return drawn_;
}

void ImageItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (state_ == State::failed) {
        painter.setPen(QColor::fromRgba(KXTheme::kBaseTextColor));
        painter.drawText(box, Qt::AlignCenter, failureText());
        return;
    }
    const QSizeF own = ownSize();
    // Nothing is drawn for an empty source or a first load; a picture left by gapless playback has
    // a size and goes on showing.
    if (own.isEmpty()) {
        return;
    }
    const QRectF target = fittedRect(options_.fit, own, box);
    ImageWidget::clipTo(painter, box, clipRadius());
    painter.setOpacity(options_.opacity);
    if (keepsRaster()) {
        paintKept(painter, box, target);
    } else {
        paintPicture(painter, box, target);
    }
    if (imageSourceKindOf(source_) == ImageSourceKind::network) {
        // Queued, so that a slot which changes the item runs after the paint and not in the middle
        // of it.
        QMetaObject::invokeMethod(this, &ImageItem::loaded, Qt::QueuedConnection);
    }
}

void ImageItem::paintPicture(QPainter& painter, const QRectF& box, const QRectF& target) const {
    // Drawn straight to the screen with no image held. A tint is applied to pixels, so a tinted
    // picture takes the raster way below.
    if (isVector() && options_.drawnEachPaint && !options_.color) {
        vectors().render(&painter, target);
        return;
    }
    if (isVector()) {
        renderVectorFor(box);  // first shown, resized or moved to another screen
    }
    painter.drawImage(target, drawnPicture());
}

bool ImageItem::keepsRaster() const {
    // The cache key carries no colour, so a tinted picture must stay out of the cache.
    return isVector() && options_.rasterCache && !options_.color;
}

QSize ImageItem::keptPixels() const {
    return imageItemPixels(size(), devicePixelRatioF());
}

// The raster covers the whole box and holds what the item draws there without it, so that it is
// drawn pixel for pixel where the vectors or their picture were.
void ImageItem::paintKept(QPainter& painter, const QRectF& box, const QRectF& target) {
    const QSize pixels = keptPixels();
    const qreal ratio = devicePixelRatioF();
    // A null raster never matches a box with pixels, so the cache is asked at each paint until one
    // is found or made.
    if (kept_.size() != pixels || kept_.devicePixelRatio() != ratio) {
        kept_ = options_.rasterCache->find({source_, vectorSource_, pixels, ratio, vectorSize_});
    }
    if (!kept_.isNull()) {
        // Drawn at the origin and not at the target, since the raster includes the empty margins
        // around the fitted picture.
        painter.drawImage(QPointF(0, 0), kept_);
        return;
    }
    paintPicture(painter, box, target);
    // Several paints may come before the timer fires; the flag lets them share one keepRaster().
    if (!keeping_) {
        // After this paint: rasterising now would make this frame draw the picture twice.
        keeping_ = true;
        QTimer::singleShot(0, this, &ImageItem::keepRaster);
    }
}

void ImageItem::keepRaster() {
    // Cleared before the checks, so that a later paint can ask again if this call gives up. The
    // source or the size may have changed since the timer was set, hence the tests.
    keeping_ = false;
    const QSize pixels = keptPixels();
    const qreal ratio = devicePixelRatioF();
    if (!keepsRaster() || pixels.isEmpty() ||
        (kept_.size() == pixels && kept_.devicePixelRatio() == ratio)) {
        return;
    }
    QImage raster(pixels, QImage::Format_ARGB32_Premultiplied);
    raster.setDevicePixelRatio(ratio);
    raster.fill(Qt::transparent);
    QPainter painter(&raster);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // Corner clip and opacity are left out here, because paintEvent() sets them on the painter
    // that draws the raster and they would otherwise apply twice.
    paintPicture(painter, box, fittedRect(options_.fit, ownSize(), box));
    painter.end();
    options_.rasterCache->store({source_, vectorSource_, pixels, ratio, vectorSize_}, raster);
    kept_ = std::move(raster);
}
