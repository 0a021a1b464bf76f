// The loopback stand-in of the maker's services: fixture replies, test scripts, temporary
// storage credentials and a signature-checking object store.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "soe_online_evaluation.h"
#include "soe_token_service.h"
#include "standin_router.h"
#include "standin_state.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

struct Options {
    unsigned short port = 0;
    std::filesystem::path dataFolder = SONARA_STANDIN_DEFAULT_DATA;
    long long credentialTtlSeconds = 3600;
    SoeTokenService::Settings soeTokens;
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
            } else if (name == "--data") {
                options.dataFolder = value;
            } else if (name == "--credential-ttl") {
                options.credentialTtlSeconds = std::stoll(value);
            } else if (name == "--soe-app-id") {
                options.soeTokens.appId = value;
            } else if (name == "--soe-app-secret") {
                options.soeTokens.appSecret = value;
            } else if (name == "--soe-token-ttl") {
                options.soeTokens.tokenTtlSeconds = std::stoll(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

IncomingRequest toIncoming(const http::request<http::string_body>& request) {
    IncomingRequest incoming{
        std::string(request.method_string()), std::string(request.target()), {}, request.body()};
    for (const auto& field : request) {
        std::string name(field.name_string());
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        incoming.headers[name] = std::string(field.value());
    }
    return incoming;
}

void serve(tcp::socket socket, StandinRouter& router, SoeOnlineService& online) {
    beast::flat_buffer buffer;
    beast::error_code error;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(256 * 1024 * 1024);
        http::read(socket, buffer, parser, error);
        if (error) {
            return;
        }
        const http::request<http::string_body>& request = parser.get();
        if (beast::websocket::is_upgrade(request) &&
            SoeOnlineService::handles(std::string(request.target()))) {
            online.serve(std::move(socket), request);
            return;
        }
        const StandinReply reply = router.handle(toIncoming(request));
        if (reply.delayMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        }
        if (reply.closeWithoutReply) {
            socket.shutdown(tcp::socket::shutdown_both, error);
            return;
        }
        http::response<http::string_body> response{static_cast<http::status>(reply.status),
                                                   request.version()};
        response.set(http::field::server, "sonara-standin");
        response.set(http::field::content_type, reply.contentType);
        for (const auto& [name, value] : reply.headers) {
            response.set(name, value);
        }
        response.body() = reply.body;
        response.keep_alive(request.keep_alive());
        response.prepare_payload();
        http::write(socket, response, error);
        if (error || !response.keep_alive()) {
            socket.shutdown(tcp::socket::shutdown_send, error);
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: sonara_standin_services [--port <n>] [--data <dir>]"
                     " [--credential-ttl <seconds>]"
                     " [--soe-app-id <id>] [--soe-app-secret <secret>]"
                     " [--soe-token-ttl <seconds>]\n";
        return 2;
    }
    try {
        asio::io_context context;
        tcp::acceptor acceptor(context, {asio::ip::make_address("127.0.0.1"), options.port});
        std::cout << "port " << acceptor.local_endpoint().port() << std::endl;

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
        StandinRouter router(state, options.dataFolder, soeTokens);
        for (;;) {
            tcp::socket socket = acceptor.accept();
            std::thread(serve, std::move(socket), std::ref(router), std::ref(online)).detach();
        }
    } catch (const std::exception& error) {
        std::cerr << "sonara_standin_services: " << error.what() << "\n";
        return 1;
    }
}
