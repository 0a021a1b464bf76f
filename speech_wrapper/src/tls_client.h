#pragma once

#include <string>

#include <boost/asio/ssl/context.hpp>

namespace quillon {

// The one TLS client context of the library: peers are verified against the system's trust
// store (or SSL_CERT_FILE / SSL_CERT_DIR when set), and against the authorities of the PEM file
// SONARA_EXTRA_CA_FILE names, when set.
boost::asio::ssl::context& tlsClientContext();

// Names the peer for the handshake (SNI) and requires its certificate to match that host name
// or IP address.
void expectPeer(SSL* ssl, const std::string& host);

}  // namespace quillon
