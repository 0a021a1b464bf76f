#pragma once

// The training pages ask to keep the screen on; start-up already keeps it awake for the whole
// run, so both calls do nothing here.
class WakelockUtils {
public:
    static void enable() {}
    static void disable() {}
};
