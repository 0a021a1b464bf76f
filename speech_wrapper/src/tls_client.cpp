#include "tls_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>

namespace quillon {

boost::asio::ssl::context& tlsClientContext() {
    static boost::asio::ssl::context context = [] {
        boost::asio::ssl::context made(boost::asio::ssl::context::tls_client);
        made.set_default_verify_paths();
        made.set_verify_mode(boost::asio::ssl::verify_peer);
        return made;
    }();
    return context;
}

void expectPeer(SSL* ssl, const std::string& host) {
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (!notAnAddress) {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
        return;
    }
    SSL_set_tlsext_host_name(ssl, host.c_str());
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
}

}  // namespace quillon
