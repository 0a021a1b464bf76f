/*
 * Carries volume calls to the host over a method channel and translates between Qt variants and
 * the channel's encodable values. call() encodes the arguments, awaits the reply, turns both kinds
 * of failure into exceptions and decodes what is left into a map.
 */
#include "platform_channel/host_volume_channel.h"

#include <stdexcept>
#include <string>

#include <QVariant>

namespace {

constexpr char kVolumeChannelName[] = "com.kavro.volume";

runtime::EncodableValue encodableOf(const QVariant& value) {
    // Booleans must be tested first: QVariant also converts true to the integer 1, which would
    // change the type the host receives.
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    bool whole = false;
    // Text that parses as a whole number is sent as one too, so "12" goes out as the integer 12.
    const qlonglong number = value.toLongLong(&whole);
    if (whole) {
        return runtime::EncodableValue::integer(number);
    }
    return value.toString().toStdString();
}

QVariant variantOf(const runtime::EncodableValue& value) {
    if (const auto* flag = value.getIf<bool>()) {
        return *flag;
    }
    if (const auto number = value.asInteger()) {
        return qlonglong(*number);
    }
    if (const auto* real = value.getIf<double>()) {
        return *real;
    }
    if (const auto* text = value.getIf<std::string>()) {
        return QString::fromStdString(*text);
    }
    return {};
}

}  // namespace

HostVolumeChannel::HostVolumeChannel(runtime::BinaryMessenger& messenger)
    : channel_(messenger, kVolumeChannelName) {}

QCoro::Task<QVariantMap> HostVolumeChannel::call(QString method, QVariantMap arguments) {
    runtime::EncodableMap encoded;
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        encoded.emplace(it.key().toStdString(), encodableOf(it.value()));
    }
    const std::string name = method.toStdString();
    const runtime::MethodResponse response = co_await channel_.invoke(name, std::move(encoded));
    if (response.isNotImplemented()) {
        throw std::runtime_error("the host has no volume method " + name);
    }
    if (response.isError()) {
        throw std::runtime_error(response.error.code + ": " + response.error.message.value_or(""));
    }
    // Entries with non-string keys are left out. A reply that is neither a map nor a boolean
    // leaves the map empty.
    QVariantMap reply;
    if (const auto* map = response.value.getIf<runtime::EncodableMap>()) {
        for (const auto& [key, value] : *map) {
            if (const auto* name = key.getIf<std::string>()) {
                reply.insert(QString::fromStdString(*name), variantOf(value));
            }
        }
    } else if (const auto* flag = response.value.getIf<bool>()) {
        reply.insert(QStringLiteral("result"), *flag);
    }
    co_return reply;
}
