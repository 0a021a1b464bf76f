#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "lib_base/widgets/box_fit.h"

class PictureRasterCache;
class QNetworkReply;
class VectorPicture;

// Where an image view's picture comes from.
enum class ImageSourceKind { empty, network, file, asset };

// An empty text is empty, a text beginning with "http" is a network address, the path of an
// existing local file is a file, anything else an application asset ("assets/..." read from the
// packaged resources).
ImageSourceKind imageSourceKindOf(const QString& source);
// The packaged file of an asset path. Assets are drawn as vectors, one file per picture:
// "assets/image/x.png" and "assets/image/x@3x.png" are both ":/assets/image/x.svg".
QString assetResourcePath(const QString& assetPath);

// The shared image view: a picture from the network, a local file or the assets, drawn at a fixed
// size with a fit, corner radius, opacity and optional tint. Asset pictures are rendered from
// their vectors at the drawn size and device pixel ratio. Nothing shows while a network picture
// loads; a failed network picture shows "---", a failed asset or file "error", in the base text
// colour. Network pictures are kept in memory by address; only http and https are fetched.
class ImageItem : public QWidget {
    Q_OBJECT
public:
    struct Options {
        qreal width = 0;   // logical pixels; 0 takes the picture's own
        qreal height = 0;  // logical pixels; 0 takes the picture's own
        // Design size. Network and file pictures scale it twice (1.44), assets once (1.2).
        qreal radius = 0;
        qreal opacity = 1;
        BoxFit fit = BoxFit::contain;
        std::optional<QColor> color{};  // tint
        bool gaplessPlayback = false;   // keep the old picture while a new source loads
        // A vector asset drawn anew at every paint instead of kept as a picture of its box: for
        // backgrounds as large as the window, whose picture would cost megabytes, and pictures
        // that show for a moment, whose first paint would draw them twice (not tinted).
        bool drawnEachPaint = false;
        // A vector asset whose raster of its box is kept here across starts: drawn as without it
        // until the raster is kept (after that first paint), then from the raster, which the
        // vectors are parsed for only when it is not kept (not tinted).
        PictureRasterCache* rasterCache = nullptr;
    };

    enum class State { empty, loading, ready, failed };

    explicit ImageItem(QString source, Options options, QWidget* parent = nullptr);
    ImageItem(QString source, qreal width, qreal height, QWidget* parent = nullptr);
    ~ImageItem() override;

    const QString& source() const { return source_; }
    const Options& options() const { return options_; }
    State state() const { return state_; }
    // The picture as drawn (an asset: rendered for its box at the device pixel ratio).
    const QImage& picture() const;
    // The text drawn in place of a picture that failed: "---" or "error"; empty otherwise.
    QString failureText() const;
    // The corner radius the picture is clipped with, in logical pixels.
    qreal clipRadius() const;
    void setSource(const QString& source);

    QSize sizeHint() const override;

signals:
    // After each frame that shows a network picture.
    void loaded();
    void failed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void loadAsset();
    void loadNetwork();
    void finishNetwork(QNetworkReply* reply);
    void setPicture(QImage picture);
    void fail();
    QSizeF ownSize() const;
    bool isVector() const;
    VectorPicture& vectors() const;
    void renderVectorFor(const QRectF& box) const;
    const QImage& drawnPicture() const;
    bool keepsRaster() const;
    QSize keptPixels() const;
    void paintPicture(QPainter& painter, const QRectF& box, const QRectF& target) const;
    void paintKept(QPainter& painter, const QRectF& box, const QRectF& target);
    void keepRaster();

    QString source_;
    Options options_;
    State state_ = State::empty;
    // An asset's picture is rendered when first needed, for the box it is drawn in, and again
    // only when that box or the device pixel ratio changes; the tinted form is kept with it.
    mutable QImage picture_;
    mutable QImage drawn_;
    // An asset's picture and its own size: its view box, or, while it is drawn from its kept
    // raster, the size kept with that, so the vectors are parsed only when first drawn from.
    mutable std::unique_ptr<VectorPicture> vector_;
    QSizeF vectorSize_;
    // With a raster cache: the asset's bytes, which its entry is kept for, and the raster of
    // the box drawn, mapped from the entry or rasterised after a paint from the vectors.
    QByteArray vectorSource_;
    QImage kept_;
    bool keeping_ = false;
    QPointer<QNetworkReply> reply_;
};
