#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QThreadPool>
#include <optional>

// Pictures rasterised at one size, kept as files across starts, so that a later start draws a
// ready image instead of rasterising its vectors again. Each picture has one entry, named by the
// picture and holding its latest size; an entry is read through a file mapping (no decode, no
// copy) and written whole under a temporary name that then replaces the old one, so a half-written
// entry is never read.
class PictureRasterCache {
public:
    struct Key {
        QString name;       // the picture's path: one entry per picture
        QByteArray source;  // the bytes it is drawn from
        QSize pixels;
        qreal devicePixelRatio = 1;
        // The picture's own size, kept with the raster to lay it out before it is parsed.
        QSizeF pictureSize;
    };

    // Keeps nothing when `folder` is empty.
    explicit PictureRasterCache(QString folder);
    // Waits for the entries still being written.
    ~PictureRasterCache();
    PictureRasterCache(const PictureRasterCache&) = delete;
    PictureRasterCache& operator=(const PictureRasterCache&) = delete;

    // The kept raster of `key` over its mapped entry, premultiplied ARGB32; null when the entry is
    // missing, short, or kept for another size, ratio, format or source.
    QImage find(const Key& key) const;
    // The own size kept with the entry of the picture `name` drawn from `source`, whatever the
    // raster's size; none without an entry of that source.
    std::optional<QSizeF> keptPictureSize(const QString& name, const QByteArray& source) const;
    // Writes `raster` (of `key.pixels`) as the entry of `key` on a worker thread.
    void store(const Key& key, const QImage& raster);
    // Blocks until the entries being written are on disk.
    void waitForWrites();

    QString entryPath(const Key& key) const;

private:
    QString folder_;
    QThreadPool writers_;
};
