#pragma once

class NetworkUtils {
public:
    // Whether the current connection is Wi-Fi; false when the platform cannot tell.
    static bool isWifiConnected();
};
