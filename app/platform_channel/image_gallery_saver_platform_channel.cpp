/*
 * Packs the image bytes, quality and name into an argument map, sends it over the
 * "image_gallery_saver" channel and returns the awaited answer undecoded. The bytes are copied
 * into the channel's own buffer type.
 */
#include "platform_channel/image_gallery_saver_platform_channel.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

QCoro::Task<runtime::EncodableValue> ImageGallerySaverPlatformChannel::saveImage(
    runtime::BinaryMessenger& messenger, QByteArray imageBytes, int quality, QString name) {
    clog(QStringLiteral("invoke: saveImageToGallery name ") + name);
    runtime::EncodableMap arguments{
        {"imageBytes", runtime::ByteBuffer(imageBytes.begin(), imageBytes.end())},
        {"quality", runtime::EncodableValue::integer(quality)},
        {"name", name.toStdString()}};
    co_return co_await invokeValue(messenger, "image_gallery_saver", "saveImageToGallery",
                                   std::move(arguments));
}
