#include "tls_client.h"

#include <cstdlib>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/address.hpp>

#include "wrapper_log.h"

namespace quillon {

boost::asio::ssl::context& tlsClientContext() {
    static boost::asio::ssl::context context = [] {
        boost::asio::ssl::context made(boost::asio::ssl::context::tls_client);
        made.set_default_verify_paths();
        // The program's extra authority (the loopback stand-in's), beside the system's.
        if (const char* extra = std::getenv("SONARA_EXTRA_CA_FILE"); extra && *extra) {
            boost::system::error_code error;
            made.load_verify_file(extra, error);
            if (error) {
                console(std::string("SONARA_EXTRA_CA_FILE ") + extra +
                        " is not trusted: " + error.message());
            }
        }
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
