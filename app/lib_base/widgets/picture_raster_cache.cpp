/*
 * Keeps one raster file per picture: an 80-byte header followed by the raw pixels. Both store and
 * find build the header from the key with rasterEntryHeader, so an entry is valid for a key when
 * its leading bytes equal that header. store checks the raster on the calling thread and queues
 * the write, while find maps the file and wraps the mapping in an image. keptPictureSize reads
 * just the header and accepts any raster size.
 */
#include "lib_base/widgets/picture_raster_cache.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <memory>

namespace {

constexpr QImage::Format kRasterFormat = QImage::Format_ARGB32_Premultiplied;

// The entry's first bytes. Its size keeps the pixels that follow 32-bit aligned in the mapping.
struct RasterEntryHeader {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format;
    double devicePixelRatio;
    double pictureWidth;
    double pictureHeight;
    // The picture's bytes and the renderer's version: a new Qt may draw the same vectors anew.
    char sourceDigest[32];
};
// 8 + 4 * 4 + 3 * 8 + 32 = 80, so there is no padding and the whole header can be compared with
// memcmp. Changing a field makes the entries already on disk unreadable to this layout, so the
// magic should change with it.
static_assert(sizeof(RasterEntryHeader) == 80);

RasterEntryHeader rasterEntryHeader(const PictureRasterCache::Key& key) {
    RasterEntryHeader header{};
    std::memcpy(header.magic, "SNRPXL2", 8);
    header.width = quint32(key.pixels.width());
    header.height = quint32(key.pixels.height());
    // Four bytes a pixel with no row padding; store refuses rasters laid out otherwise.
    header.bytesPerLine = header.width * 4;
    header.format = quint32(kRasterFormat);
    header.devicePixelRatio = key.devicePixelRatio;
    header.pictureWidth = key.pictureSize.width();
    header.pictureHeight = key.pictureSize.height();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(key.source);
    digest.addData(QByteArrayView(qVersion()));
    const QByteArray sum = digest.result();
    std::memcpy(header.sourceDigest, sum.constData(), sizeof header.sourceDigest);
    return header;
}

// A raster of 100 x 50 pixels takes 80 + 400 * 50 = 20080 bytes. The sum is done in 64 bits so
// that large sizes do not wrap.
qint64 rasterEntrySize(const RasterEntryHeader& header) {
    return qint64(sizeof header) + qint64(header.bytesPerLine) * header.height;
}

void writeRasterEntry(const QString& path, const RasterEntryHeader& header, const QImage& raster) {
    QSaveFile file(path);
    const auto pixels = reinterpret_cast<const char*>(raster.constBits());
    // The chain stops at the first failure, and without commit the QSaveFile drops its temporary
    // file and leaves the earlier entry in place.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(&header), sizeof header) ==
                             qint64(sizeof header) &&
                         file.write(pixels, raster.sizeInBytes()) == raster.sizeInBytes() &&
                         file.commit();
    if (!written) {
        // On the writer thread: the next start draws from the vectors again.
        qWarning() << "The picture raster cache could not write" << path << file.errorString();
    }
}

}  // namespace

PictureRasterCache::PictureRasterCache(QString folder) : folder_(std::move(folder)) {
    // One thread runs the writes in the order they were queued, so two writes of the same picture
    // never overlap and the later one stays.
    writers_.setMaxThreadCount(1);
}

PictureRasterCache::~PictureRasterCache() {
    waitForWrites();
}

// The hash turns a path with slashes into a flat file name. Size and source are not part of it, so
// a new size replaces the picture's old entry.
QString PictureRasterCache::entryPath(const Key& key) const {
    const QByteArray name =
        QCryptographicHash::hash(key.name.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(folder_).filePath(QString::fromLatin1(name) + QStringLiteral(".raster"));
}

QImage PictureRasterCache::find(const Key& key) const {
    if (folder_.isEmpty() || key.pixels.isEmpty()) {
        return {};
    }
    auto file = std::make_unique<QFile>(entryPath(key));
    const RasterEntryHeader header = rasterEntryHeader(key);
    const qint64 size = rasterEntrySize(header);
    // The exact length is checked before mapping, so that the image never reaches past the end of
    // the file.
    if (!file->open(QIODevice::ReadOnly) || file->size() != size) {
        return {};
    }
    const uchar* entry = file->map(0, size);
    if (!entry || std::memcmp(entry, &header, sizeof header) != 0) {
        return {};
    }
    // The image owns the file, and with it the mapping, until its last copy goes.
    QFile* owner = file.release();
    // Built over const bytes, the image is read-only on the mapping; changing it makes a deep copy
    // first.
    QImage raster(
        entry + sizeof header, int(header.width), int(header.height),
        qsizetype(header.bytesPerLine), kRasterFormat,
        [](void* held) { delete static_cast<QFile*>(held); }, owner);
    raster.setDevicePixelRatio(key.devicePixelRatio);
    return raster;
}

std::optional<QSizeF> PictureRasterCache::keptPictureSize(const QString& name,
                                                          const QByteArray& source) const {
    if (folder_.isEmpty()) {
        return std::nullopt;
    }
    // The pixels and picture size are left empty because the entry path uses the name alone, and
    // the digest needs only the source.
    const Key key{name, source, {}, 1, {}};
    QFile file(entryPath(key));
    RasterEntryHeader kept{};
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char*>(&kept), sizeof kept) != qint64(sizeof kept)) {
        return std::nullopt;
    }
    const RasterEntryHeader expected = rasterEntryHeader(key);
    const QSizeF size(kept.pictureWidth, kept.pictureHeight);
    if (std::memcmp(kept.magic, expected.magic, sizeof kept.magic) != 0 ||
        kept.format != expected.format ||
        std::memcmp(kept.sourceDigest, expected.sourceDigest, sizeof kept.sourceDigest) != 0 ||
        file.size() != rasterEntrySize(kept) || !qIsFinite(size.width()) ||
        !qIsFinite(size.height()) || size.isEmpty()) {
        return std::nullopt;
    }
    return size;
}

void PictureRasterCache::store(const Key& key, const QImage& raster) {
    // The writer copies sizeInBytes() from constBits() as they are, so the raster must already
    // have the format and row length that the header states.
    if (folder_.isEmpty() || raster.size() != key.pixels || raster.format() != kRasterFormat ||
        raster.bytesPerLine() != qsizetype(key.pixels.width()) * 4) {
        return;
    }
    const QString path = entryPath(key);
    const RasterEntryHeader header = rasterEntryHeader(key);
    QDir().mkpath(folder_);
    // The captured image shares its pixels with the caller's; if the caller changes its own, that
    // copy detaches and the write is unaffected.
    writers_.start([path, header, raster] { writeRasterEntry(path, header, raster); });
}

void PictureRasterCache::waitForWrites() {
    writers_.waitForDone();
}
