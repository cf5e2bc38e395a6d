#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct MHD_Daemon;

// An HTTP server on libmicrohttpd: a few threads, each watching many
// connections with epoll, so idle or slow clients cost a socket, not a
// thread. Every request is capped in size and every connection in idle
// time; the handler sees a whole request and returns a whole answer.
// Requests that may wait (on a disk, a lock) are answered by workers of
// their own while their connection is set aside, so the polling threads
// never wait and a quick request is never held up behind a slow one.
class HttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string peer;  // the client's address, for the rate limits only
        std::string header(const std::string& name) const {
            auto found = headers.find(name);
            return found == headers.end() ? "" : found->second;
        }
    };

    struct Response {
        int status = 200;
        std::string type = "application/json";
        std::string body;
        // A body that outlives the server's answers (a site's file), sent
        // without a copy in place of `body`.
        const std::string* lasting = nullptr;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    struct Limits {
        std::size_t largestBody = 2 << 20;
        unsigned connections = 1000;
        unsigned idleSeconds = 15;
        unsigned threads = 2;
        unsigned workers = 4;
    };

    using Handler = std::function<Response(const Request&)>;
    // Whether a request may wait, and goes to the workers.
    using Waits = std::function<bool(const Request&)>;

    HttpServer(Handler handler, Waits waits, Limits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on address:port (an IPv4 address); an empty string, or why not.
    std::string start(const std::string& address, int port);
    // The port it listens on (the one the system chose for port 0).
    int port() const;
    void stop();

    // What start() and the handlers share with libmicrohttpd's callbacks.
    struct State;

private:
    std::unique_ptr<State> state;
    MHD_Daemon* daemon = nullptr;
};
