#pragma once

class SpUtil;
struct DeviceInfo;

// Stores what the start page records of this machine: "isPad", "uuId" and "udId" when they are
// still empty (an earlier start's identifier is kept; one of another kind is logged and
// replaced), and the "userAgent" rewritten each start.
void recordStartDeviceFacts(SpUtil& preferences, const DeviceInfo& device);
