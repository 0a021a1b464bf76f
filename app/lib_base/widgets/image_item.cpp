#include "lib_base/widgets/image_item.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QUrl>

#include "config/size_extension.h"
#include "theme/kx_theme.h"

namespace {

QPointer<QNetworkAccessManager>& imageItemNetworkOverride() {
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

QNetworkAccessManager& imageItemNetwork() {
    if (imageItemNetworkOverride()) {
        return *imageItemNetworkOverride();
    }
    static QNetworkAccessManager* own = new QNetworkAccessManager();
    return *own;
}

QString imageItemCacheKey(const QString& address) {
    return QStringLiteral("ImageItem:") + address;
}

bool imageItemFetchable(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

ImageItem::Options sizedImageOptions(qreal width, qreal height) {
    ImageItem::Options options;
    options.width = width;
    options.height = height;
    return options;
}

}  // namespace

ImageSourceKind imageSourceKindOf(const QString& source) {
    if (source.isEmpty()) {
        return ImageSourceKind::empty;
    }
    if (source.startsWith(QLatin1String("http"))) {
        return ImageSourceKind::network;
    }
    if (QFileInfo(source).isFile()) {
        return ImageSourceKind::file;
    }
    return ImageSourceKind::asset;
}

QString assetResourcePath(const QString& assetPath) {
    return QStringLiteral(":/") + assetPath;
}

ImageItem::ImageItem(QString source, Options options, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), options_(options) {
    setAttribute(Qt::WA_TranslucentBackground);
    if (options_.width > 0 || options_.height > 0) {
        setFixedSize(sizeHint());
    }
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

void ImageItem::setNetworkAccessManager(QNetworkAccessManager* manager) {
    imageItemNetworkOverride() = manager;
}

QSize ImageItem::sizeHint() const {
    const QSizeF own = picture_.isNull() ? QSizeF(0, 0) : QSizeF(picture_.deviceIndependentSize());
    const qreal w = options_.width > 0 ? options_.width : own.width();
    const qreal h = options_.height > 0 ? options_.height : own.height();
    return QSizeF(w, h).toSize();
}

void ImageItem::load() {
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
            QImage image(source_);
            image.isNull() ? fail() : setPicture(std::move(image));
            return;
        }
        case ImageSourceKind::asset: {
            QImage image(assetResourcePath(source_));
            image.isNull() ? fail() : setPicture(std::move(image));
            return;
        }
    }
}

void ImageItem::loadNetwork() {
    QPixmap cached;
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    reply_ = imageItemNetwork().get(request);
    QNetworkReply* reply = reply_;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishNetwork(reply); });
}

void ImageItem::finishNetwork(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply != reply_) {
        return;  // replaced by a newer source
    }
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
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
    state_ = State::ready;
    loadedPending_ = true;
    if (options_.width <= 0 || options_.height <= 0) {
        updateGeometry();
    }
    update();
}

void ImageItem::fail() {
    state_ = State::failed;
    picture_ = QImage();
    update();
    emit failed();
}

QImage ImageItem::tinted() const {
    if (!options_.color) {
        return picture_;
    }
    QImage tint = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tint);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tint.rect(), *options_.color);
    return tint;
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
    if (picture_.isNull()) {
        return;
    }
    const qreal radius = SizeExtension::setWidth(options_.radius);
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        painter.setClipPath(clip);
    } else {
        painter.setClipRect(box);
    }
    painter.setOpacity(options_.opacity);
    painter.drawImage(fittedRect(options_.fit, picture_.deviceIndependentSize(), box), tinted());
    if (loadedPending_) {
        loadedPending_ = false;
        QMetaObject::invokeMethod(this, &ImageItem::loaded, Qt::QueuedConnection);
    }
}
