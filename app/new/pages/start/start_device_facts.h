#pragma once

class SpUtil;
struct DeviceInfo;

// Stores what the start page records of this machine: "isPad", "uuId" and "udId" when they are
// still empty (an earlier start's identifier is kept), and the "userAgent" rewritten each start.
void recordStartDeviceFacts(SpUtil& preferences, const DeviceInfo& device);
