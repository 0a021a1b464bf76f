#pragma once

#include <string>

namespace host {

// The computer's identifier: product UUID, machine id, product serial number and board serial
// number, in that order, joined by "-". A part that cannot be read stays empty and keeps its
// place, so the three separators are always there. Read afresh at every call.
// `rootFolder` is where the system's files are looked for ("/" on a running system).
std::string GetHardwareDeviceId(const std::string& rootFolder = "/");

// One identifying property: the file's text as the system gives it, without the line end the
// kernel appends; empty when the file cannot be read or holds more than a short line would
// (4096 bytes).
std::string ReadDeviceProperty(const std::string& path);

}  // namespace host
