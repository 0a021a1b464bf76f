#pragma once

#include <string>

// Makes the certificate authorities of the PEM file `pemFile` the ones GLib's TLS (GStreamer's
// https sources) checks servers against, in place of the system's; an empty name gives the
// system's back. Returns the reason when the file cannot be used, and then changes nothing.
std::string trustGlibTlsAuthorities(const std::string& pemFile);
