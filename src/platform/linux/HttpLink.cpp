/*
 * Runs the game's HTTP requests in the background: httpStart queues a Transfer and returns its
 * number at once, the link's thread hands queued transfers to libcurl, and each finished reply
 * waits in done under its number until httpTake removes it. The mutex guards the queue, the
 * replies and the stop flag; running is the thread's alone. The first request starts libcurl and
 * the thread.
 */
#include "platform/HttpLink.h"

#include <curl/curl.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// libcurl's multi interface on a thread of its own: the thread waits on all
// the transfers at once and is woken at once for a new one or the end.
namespace {
constexpr long kConnectSeconds = 5;
constexpr long kTransferSeconds = 20;

struct Transfer {
    int number = 0;
    std::string method, url, body;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    platform::HttpReply reply;
};

class Link {
public:
    // Numbers start at 1 and grow by one per request; the wakeup makes the thread's poll return,
    // so the new transfer is added without waiting out its second.
    int start(const std::string& method, const std::string& url, const std::string& body) {
        std::lock_guard<std::mutex> hold(lock);
        if (!thread.joinable()) begin();
        auto t = std::make_unique<Transfer>();
        t->number = ++lastNumber;
        t->method = method;
        t->url = url;
        t->body = body;
        waiting.push_back(std::move(t));
        if (multi) curl_multi_wakeup(multi);
        return lastNumber;
    }

    // False while the request is still running, for an unknown number, and after its reply has
    // already been taken once.
    bool take(int number, platform::HttpReply& reply) {
        std::lock_guard<std::mutex> hold(lock);
        const auto found = done.find(number);
        if (found == done.end()) return false;
        reply = std::move(found->second);
        done.erase(found);
        return true;
    }

    // The lock is let go before the join: the thread needs it to read stopping and to file
    // replies.
    void stop() {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (!thread.joinable()) return;
            stopping = true;
            curl_multi_wakeup(multi);
        }
        thread.join();
    }

    ~Link() { stop(); }

private:
    void begin() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        thread = std::thread([this] { run(); });
    }

    void add(std::unique_ptr<Transfer> t) {
        CURL* e = curl_easy_init();
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t->method.c_str());
        // A POST always sends a body, even an empty one; other methods send one only when it is
        // non-empty.
        if (!t->body.empty() || t->method == "POST") {
            t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->body.size()));
        }
        t->headers = curl_slist_append(t->headers, "Accept: application/json");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, kTransferSeconds);
        // Keeps libcurl from using signals for its timeouts, as it must when it runs on a thread
        // of its own.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Wobbin");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* to) {
            static_cast<Transfer*>(to)->reply.body.append(data, size * count);
            return size * count;
        });
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // Lets finish find the Transfer from the handle libcurl reports as done.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_multi_add_handle(multi, e);
        running.emplace(t->number, std::move(t));
    }

    void finish(CURL* e, CURLcode result) {
        Transfer* t = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            t->reply.status = static_cast<int>(status);
            curl_off_t retry = 0;
            if (curl_easy_getinfo(e, CURLINFO_RETRY_AFTER, &retry) == CURLE_OK) t->reply.retryAfter = static_cast<int>(retry);
        } else {
            // A failed transfer keeps no partial body; its reply carries libcurl's text for the
            // error instead.
            t->reply.body.clear();
            t->reply.error = curl_easy_strerror(result);
        }
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        curl_slist_free_all(t->headers);
        std::lock_guard<std::mutex> hold(lock);
        // The reply is moved out before the erase destroys the Transfer that t points into.
        done.emplace(t->number, std::move(t->reply));
        running.erase(t->number);
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard<std::mutex> hold(lock);
                if (stopping) break;
                // Takes the whole queue at once, so the transfers are set up without holding the
                // lock.
                fresh.swap(waiting);
            }
            for (auto& t : fresh) add(std::move(t));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) finish(m->easy_handle, m->data.result);
            // Sleeps until a socket is ready, a wakeup comes, or a second passes.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers still running when stopped are dropped: no reply is ever filed for them.
        for (auto& [number, t] : running) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
        }
        running.clear();
        curl_multi_cleanup(multi);
        multi = nullptr;
    }

    std::mutex lock;
    std::thread thread;
    CURLM* multi = nullptr;
    bool stopping = false;
    int lastNumber = 0;
    std::vector<std::unique_ptr<Transfer>> waiting;
    std::map<int, std::unique_ptr<Transfer>> running;  // the link's thread's only
    std::map<int, platform::HttpReply> done;
};

Link& link() {
    // Built on first use; its destructor stops the thread as the program exits.
    static Link theLink;
    return theLink;
}
}  // namespace

int platform::httpStart(const std::string& method, const std::string& url, const std::string& body) {
    return link().start(method, url, body);
}

bool platform::httpTake(int request, HttpReply& reply) { return link().take(request, reply); }

void platform::httpStop() { link().stop(); }
