#include "utils/network_utils.h"

#include <QNetworkInformation>

bool NetworkUtils::isWifiConnected() {
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadBackendByFeatures(
                                                QNetworkInformation::Feature::TransportMedium)) {
        return false;
    }
    return QNetworkInformation::instance()->transportMedium() ==
           QNetworkInformation::TransportMedium::WiFi;
}
