#pragma once

// Recording starts ask for the microphone first; the desktop grants it without a prompt.
class PermissionUtils {
public:
    static bool initAudioRecorderPermission() { return true; }
};
