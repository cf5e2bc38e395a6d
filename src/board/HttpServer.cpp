/*
 * Serves HTTP through libmicrohttpd. onRequest gathers each request's method, path, query,
 * lower-cased headers, IPv4 peer and body into a Pending tied to the connection. It then either
 * answers at once on the daemon's thread or, when waits says so, suspends the connection and
 * queues it for the worker threads. A worker runs the handler, stores the answer and resumes the
 * connection, so libmicrohttpd calls onRequest again and the answer goes out there. onCompleted
 * frees the Pending, and stop lets the workers empty the queue before the daemon ends.
 */
#include "board/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {
// One request's parts as they arrive, and its answer from a worker.
struct Pending {
    HttpServer::Request request;
    // Once set, the remaining body chunks are dropped and a 413 follows.
    bool tooLarge = false;
    // Queued, so calls that come before the answer do nothing.
    bool handedOver = false;
    // Set by the worker before it resumes the connection.
    bool answered = false;
    HttpServer::Response response;
};
}  // namespace

struct HttpServer::State {
    Handler handler;
    Waits waits;
    Limits limits;
    // The workers and what waits for them.
    std::mutex lock;
    std::condition_variable work;
    std::deque<std::pair<MHD_Connection*, Pending*>> queue;
    std::vector<std::thread> workers;
    bool stopping = false;

    // The handler's exceptions never reach libmicrohttpd: each is logged to stderr and becomes a
    // 500.
    HttpServer::Response handle(const Request& request) {
        try {
            return handler(request);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "wobbin-board: %s %s: %s\n", request.method.c_str(), request.path.c_str(), e.what());
            HttpServer::Response r;
            r.status = 500;
            r.body = "{\"error\":\"the board failed; try again later\"}";
            return r;
        }
    }

    void serve() {
        for (;;) {
            std::pair<MHD_Connection*, Pending*> job;
            {
                std::unique_lock<std::mutex> hold(lock);
                work.wait(hold, [this] { return stopping || !queue.empty(); });
                // While stopping, the workers still empty the queue and return only once it is
                // empty.
                if (queue.empty()) return;
                job = queue.front();
                queue.pop_front();
            }
            job.second->response = handle(job.second->request);
            job.second->answered = true;
            // The answer is written before the resume, because it is the resume that makes
            // onRequest read it.
            MHD_resume_connection(job.first);
        }
    }
};

namespace {

MHD_Result addValue(void* to, MHD_ValueKind, const char* key, const char* value) {
    auto* map = static_cast<std::map<std::string, std::string>*>(to);
    std::string name = key ? key : "";
    (*map)[name] = value ? value : "";
    return MHD_YES;
}

MHD_Result addHeader(void* to, MHD_ValueKind kind, const char* key, const char* value) {
    std::string name = key ? key : "";
    // Names are lower-cased so that lookups such as "content-length" match any case the client
    // used.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return addValue(to, kind, name.c_str(), value);
}

MHD_Result answer(MHD_Connection* connection, const HttpServer::Response& r) {
    // A lasting body is sent in place without a copy, so it must outlive the response; an ordinary
    // body is copied.
    MHD_Response* response =
        r.lasting ? MHD_create_response_from_buffer(r.lasting->size(), const_cast<char*>(r.lasting->data()),
                                                    MHD_RESPMEM_PERSISTENT)
                  : MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()),
                                                    MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.type.c_str());
    for (const auto& [name, value] : r.headers) MHD_add_response_header(response, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(r.status), response);
    // Drops this reference only; the queued response lives on while it is sent.
    MHD_destroy_response(response);
    return queued;
}

HttpServer::Response plain(int status, const std::string& message) {
    HttpServer::Response r;
    r.status = status;
    r.body = "{\"error\":\"" + message + "\"}";
    return r;
}

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload, std::size_t* uploadSize, void** context) {
    auto* state = static_cast<HttpServer::State*>(cls);
    auto* pending = static_cast<Pending*>(*context);
    // The first call for a request carries only the headers: it makes the Pending and reads no
    // body.
    if (!pending) {
        pending = new Pending;
        *context = pending;
        HttpServer::Request& q = pending->request;
        q.method = method;
        q.path = url;
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, addValue, &q.query);
        MHD_get_connection_values(connection, MHD_HEADER_KIND, addHeader, &q.headers);
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        // Only IPv4 peers get an address; any other leaves peer empty.
        if (info && info->client_addr && info->client_addr->sa_family == AF_INET) {
            char text[INET_ADDRSTRLEN] = {};
            const auto* in = reinterpret_cast<const sockaddr_in*>(info->client_addr);
            inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
            q.peer = text;
        }
        // A body said to be too large is refused before it is read.
        const std::string length = q.header("content-length");
        // A length that is not a number reads as 0 and passes here; the bytes are still counted as
        // they arrive.
        if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > state->limits.largestBody)
            return answer(connection, plain(413, "the request is too large"));
        return MHD_YES;
    }
    if (*uploadSize != 0) {
        if (pending->request.body.size() + *uploadSize > state->limits.largestBody) pending->tooLarge = true;
        if (!pending->tooLarge) pending->request.body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    // The call with no data comes after the whole body.
    if (pending->tooLarge) return answer(connection, plain(413, "the request is too large"));
    if (pending->answered) return answer(connection, pending->response);
    if (pending->handedOver) return MHD_YES;
    // The request is answered on the daemon's thread.
    if (!state->waits(pending->request)) return answer(connection, state->handle(pending->request));
    // Set aside until a worker has the answer; it then resumes the
    // connection, and this is called again.
    {
        std::lock_guard<std::mutex> hold(state->lock);
        // stop sets stopping under this same lock, so nothing can be queued after the workers have
        // left.
        if (state->stopping) return answer(connection, plain(503, "the board is stopping"));
        pending->handedOver = true;
        MHD_suspend_connection(connection);
        state->queue.emplace_back(connection, pending);
    }
    state->work.notify_one();
    return MHD_YES;
}

void onCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    // Also runs for requests dropped before their answer.
    delete static_cast<Pending*>(*context);
    *context = nullptr;
}
}  // namespace

HttpServer::HttpServer(Handler handler, Waits waits, Limits limits) : state(new State) {
    state->handler = std::move(handler);
    state->waits = std::move(waits);
    state->limits = limits;
}

HttpServer::~HttpServer() { stop(); }

std::string HttpServer::start(const std::string& address, int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    // IPv4 only.
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) return "not an IPv4 address: " + address;
    const Limits& l = state->limits;
    // Suspend and resume have to be allowed for connections to be handed to the workers.
    daemon = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, 0, nullptr,
                              nullptr, onRequest,
                              state.get(), MHD_OPTION_SOCK_ADDR, &where, MHD_OPTION_THREAD_POOL_SIZE, l.threads,
                              MHD_OPTION_CONNECTION_LIMIT, l.connections, MHD_OPTION_CONNECTION_TIMEOUT,
                              l.idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, std::size_t{64 * 1024},
                              MHD_OPTION_NOTIFY_COMPLETED, onCompleted, nullptr, MHD_OPTION_END);
    if (!daemon) return "cannot listen on " + address + ":" + std::to_string(port);
    state->stopping = false;
    // The workers start only once the daemon is listening.
    for (unsigned i = 0; i < l.workers; i++) state->workers.emplace_back([this] { state->serve(); });
    return "";
}

int HttpServer::port() const {
    if (!daemon) return 0;
    // The port actually bound, which is the kernel's choice after start with port 0.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : 0;
}

void HttpServer::stop() {
    if (!daemon) return;
    // No new connections; the workers answer what they were given, which
    // resumes every connection set aside, before the daemon may stop.
    MHD_quiesce_daemon(daemon);
    {
        std::lock_guard<std::mutex> hold(state->lock);
        state->stopping = true;
    }
    state->work.notify_all();
    for (std::thread& t : state->workers) t.join();
    state->workers.clear();
    MHD_stop_daemon(daemon);
    daemon = nullptr;
}
