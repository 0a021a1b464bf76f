// The loopback stand-in of the maker's services: fixture replies, test scripts, temporary
// storage credentials and a signature-checking object store.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/strand.hpp>

#include "exam_record_state.h"
#include "file_transcription.h"
#include "fixture_dates.h"
#include "soe_online_evaluation.h"
#include "soe_token_service.h"
#include "standin_accounts.h"
#include "standin_connection.h"
#include "standin_router.h"
#include "standin_state.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

struct Options {
    unsigned short port = 0;
    // The TLS listener runs when both are given.
    std::filesystem::path tlsCertificate;
    std::filesystem::path tlsKey;
    std::filesystem::path dataFolder = SONARA_STANDIN_DEFAULT_DATA;
    std::filesystem::path mediaFolder = SONARA_STANDIN_DEFAULT_MEDIA;
    long long credentialTtlSeconds = 3600;
    SoeTokenService::Settings soeTokens;
    ConnectionLimits limits;
    unsigned workers = 8;
    // The day the fixtures' dates are moved to; the system's day by default.
    std::optional<std::chrono::sys_days> today;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--port") {
                options.port = static_cast<unsigned short>(std::stoul(value));
            } else if (name == "--tls-cert") {
                options.tlsCertificate = value;
            } else if (name == "--tls-key") {
                options.tlsKey = value;
            } else if (name == "--data") {
                options.dataFolder = value;
            } else if (name == "--media") {
                options.mediaFolder = value;
            } else if (name == "--credential-ttl") {
                options.credentialTtlSeconds = std::stoll(value);
            } else if (name == "--soe-app-id") {
                options.soeTokens.appId = value;
            } else if (name == "--soe-app-secret") {
                options.soeTokens.appSecret = value;
            } else if (name == "--soe-token-ttl") {
                options.soeTokens.tokenTtlSeconds = std::stoll(value);
            } else if (name == "--read-timeout-ms") {
                options.limits.readTimeout = std::chrono::milliseconds(std::stoul(value));
            } else if (name == "--max-header-bytes") {
                options.limits.headerBytes = std::stoul(value);
            } else if (name == "--max-body-bytes") {
                options.limits.bodyBytes = std::stoull(value);
            } else if (name == "--today") {
                options.today = FixtureDates::parseDay(value);
                if (!options.today) {
                    return false;
                }
            } else if (name == "--workers") {
                options.workers = static_cast<unsigned>(std::stoul(value));
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.workers > 0 && options.limits.readTimeout.count() > 0 &&
           options.tlsCertificate.empty() == options.tlsKey.empty();
}

// Hands each connection to a strand of its own: the workers run its steps one at a time.
template <typename Serve>
void acceptNext(tcp::acceptor& acceptor, Serve serve) {
    acceptor.async_accept(asio::make_strand(acceptor.get_executor()),
                          [&acceptor, serve](boost::system::error_code error, tcp::socket socket) {
                              if (!error) {
                                  serve(std::move(socket));
                              }
                              acceptNext(acceptor, serve);
                          });
}

asio::ssl::context serverTlsContext(const Options& options) {
    asio::ssl::context tls(asio::ssl::context::tls_server);
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                    asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                    asio::ssl::context::no_tlsv1_1);
    // Whatever certificate a test gives it is served, a weak key or signature too: judging it
    // is the client's part.
    SSL_CTX_set_security_level(tls.native_handle(), 0);
    tls.use_certificate_chain_file(options.tlsCertificate.string());
    tls.use_private_key_file(options.tlsKey.string(), asio::ssl::context::pem);
    return tls;
}

// A worker of the fixed pool; whatever escapes a step is logged and the worker goes on.
void work(asio::io_context& context) {
    for (;;) {
        try {
            context.run();
            return;
        } catch (const std::exception& error) {
            logConnectionFailure("worker", error);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: sonara_standin_services [--port <n>] [--data <dir>] [--media <dir>]"
                     " [--tls-cert <pem> --tls-key <pem>]"
                     " [--credential-ttl <seconds>]"
                     " [--soe-app-id <id>] [--soe-app-secret <secret>]"
                     " [--soe-token-ttl <seconds>] [--read-timeout-ms <ms>]"
                     " [--max-header-bytes <n>] [--max-body-bytes <n>] [--workers <n>]"
                     " [--today <yyyy-mm-dd>]\n";
        return 2;
    }
    try {
        asio::io_context context(static_cast<int>(options.workers));
        tcp::acceptor acceptor(context, {asio::ip::make_address("127.0.0.1"), options.port});
        std::optional<asio::ssl::context> tls;
        std::optional<tcp::acceptor> tlsAcceptor;
        if (!options.tlsCertificate.empty()) {
            tls.emplace(serverTlsContext(options));
            tlsAcceptor.emplace(context, tcp::endpoint{asio::ip::make_address("127.0.0.1"), 0});
        }
        std::cout << "port " << acceptor.local_endpoint().port() << std::endl;
        if (tlsAcceptor) {
            std::cout << "tls-port " << tlsAcceptor->local_endpoint().port() << std::endl;
        }

        // The harness ends the server by closing our stdin.
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            std::_Exit(0);
        }).detach();

        StandinState state(options.credentialTtlSeconds);
        SoeTokenService soeTokens(options.soeTokens);
        SoeOnlineService online{soeTokens, state, SONARA_STANDIN_SOE_MODELS};
        FileTranscription transcription;
        const FixtureDates dates(options.today.value_or(FixtureDates::currentDay()));
        StandinAccounts accounts(options.dataFolder / "records" / "accounts.json");
        ExamRecordState examRecords(options.dataFolder / "records" / "exam_records.json", accounts,
                                    dates);
        const StandinListeners listeners{
            acceptor.local_endpoint().port(),
            tlsAcceptor ? std::optional(tlsAcceptor->local_endpoint().port()) : std::nullopt};
        StandinRouter router(state, options.dataFolder, options.mediaFolder, soeTokens,
                             transcription, examRecords, accounts, dates, listeners);
        const ConnectionLimits& limits = options.limits;
        acceptNext(acceptor, [&router, &online, &limits](tcp::socket socket) {
            serveConnection(std::move(socket), router, online, limits);
        });
        if (tlsAcceptor) {
            acceptNext(*tlsAcceptor, [&tls, &router, &online, &limits](tcp::socket socket) {
                serveTlsConnection(std::move(socket), *tls, router, online, limits);
            });
        }
        std::vector<std::thread> workers;
        for (unsigned i = 1; i < options.workers; ++i) {
            workers.emplace_back(work, std::ref(context));
        }
        work(context);
        for (std::thread& worker : workers) {
            worker.join();
        }
    } catch (const std::exception& error) {
        std::cerr << "sonara_standin_services: " << error.what() << "\n";
        return 1;
    }
}
