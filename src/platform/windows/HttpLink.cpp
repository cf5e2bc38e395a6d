#include "platform/HttpLink.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cwchar>
#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// WinHTTP, part of Windows. Each request makes its synchronous calls on a
// thread of its own: the board client has at most three requests under way
// (a ticket, a run, a run's state), so a thread each is cheap, one slow
// answer never holds up another, and calls in order read more plainly than
// the async mode's callbacks. At the end the open requests are closed,
// which cuts their calls short on Windows. Wine 8 lets a blocked call run
// on to its time-out, so the game waits for its requests only briefly; one
// still blocked then ends with the process.
namespace {
using Clock = std::chrono::steady_clock;
constexpr int kConnectMs = 5000;
constexpr auto kWhole = std::chrono::seconds(20);
constexpr auto kStopWait = std::chrono::seconds(1);

struct Request {
    HINTERNET handle = nullptr;  // while its thread works; httpStop closes it
    bool done = false;
    platform::HttpReply reply;
};

// Shared by the game and the request threads, and never freed: a thread
// still blocked at exit may touch it after the game's statics are gone.
struct Link {
    std::mutex lock;
    std::condition_variable ended;
    std::map<int, Request> requests;  // under way, or ended and not yet taken
    int lastNumber = 0;
    int running = 0;
    bool stopping = false;
};

Link& link() {
    static Link* const theLink = new Link;
    return *theLink;
}

std::wstring widen(const std::string& text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// What went wrong, from the last error: WinHTTP's own text where Windows has
// one, and its number.
std::string failure(const char* doing) {
    const DWORD code = GetLastError();
    char text[256];
    DWORD size = FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                GetModuleHandleA("winhttp.dll"), code, 0, text, sizeof text, nullptr);
    while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == '\r' || text[size - 1] == '.')) --size;
    const std::string number = "error " + std::to_string(code);
    return std::string(doing) + ": " + (size > 0 ? std::string(text, size) + " (" + number + ")" : number);
}

struct Closer {
    HINTERNET handle;
    ~Closer() {
        if (handle) WinHttpCloseHandle(handle);
    }
};

// Bounds the next call by what is left of the request's time: each send
// and receive, and the wait for the answer's headers, which has a time-out
// of its own (90 s on Windows, none in Wine 8).
bool timeLeft(HINTERNET request, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
        SetLastError(ERROR_WINHTTP_TIMEOUT);
        return false;
    }
    DWORD ms = static_cast<DWORD>(left);
    return WinHttpSetTimeouts(request, kConnectMs, kConnectMs, static_cast<int>(ms), static_cast<int>(ms)) &&
           WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &ms, sizeof ms);
}

// Retry-After in seconds: a number of them, or the date to wait for.
int retryAfter(HINTERNET request) {
    wchar_t text[64];
    DWORD size = sizeof text;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RETRY_AFTER, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return 0;
    long long seconds = 0;
    SYSTEMTIME when;
    FILETIME whenFile, nowFile;
    if (std::iswdigit(text[0])) {
        seconds = std::wcstoll(text, nullptr, 10);
    } else if (WinHttpTimeToSystemTime(text, &when) && SystemTimeToFileTime(&when, &whenFile)) {
        GetSystemTimeAsFileTime(&nowFile);
        const auto ticks = [](const FILETIME& f) { return static_cast<long long>(f.dwHighDateTime) << 32 | f.dwLowDateTime; };
        seconds = (ticks(whenFile) - ticks(nowFile)) / 10000000;
    }
    return static_cast<int>(std::clamp<long long>(seconds, 0, INT_MAX));
}

// Hands the open request to the link, so httpStop can close it; false when
// the game is ending.
bool share(int number, HINTERNET request) {
    Link& l = link();
    std::lock_guard<std::mutex> hold(l.lock);
    if (l.stopping) return false;
    l.requests[number].handle = request;
    return true;
}

// Takes the request back; false when httpStop has closed it already.
bool unshare(int number) {
    Link& l = link();
    std::lock_guard<std::mutex> hold(l.lock);
    Request& r = l.requests[number];
    const bool ours = r.handle != nullptr;
    r.handle = nullptr;
    return ours;
}

// Sends the request and reads its answer into the reply; what failed, if
// anything (the last error tells why).
const char* exchange(HINTERNET request, const std::string& method, const std::string& body, Clock::time_point deadline,
                     platform::HttpReply& reply) {
    const wchar_t* headers = !body.empty() || method == "POST"
                                 ? L"Accept: application/json\r\nContent-Type: application/json\r\n"
                                 : L"Accept: application/json\r\n";
    const DWORD size = static_cast<DWORD>(body.size());
    if (!timeLeft(request, deadline) ||
        !WinHttpSendRequest(request, headers, static_cast<DWORD>(-1), const_cast<char*>(body.data()), size, size, 0))
        return "sending the request";
    if (!timeLeft(request, deadline) || !WinHttpReceiveResponse(request, nullptr)) return "waiting for the answer";
    DWORD status = 0, statusSize = sizeof status;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &statusSize, WINHTTP_NO_HEADER_INDEX);
    // What has come, a piece at a time: a read asked for more waits for all
    // of it, past the deadline when the answer trickles in.
    std::vector<char> buffer;
    for (;;) {
        DWORD ready = 0, got = 0;
        if (!timeLeft(request, deadline) || !WinHttpQueryDataAvailable(request, &ready)) return "reading the answer";
        if (ready == 0) break;
        buffer.resize(ready);
        if (!WinHttpReadData(request, buffer.data(), ready, &got)) return "reading the answer";
        reply.body.append(buffer.data(), got);
    }
    reply.status = static_cast<int>(status);
    reply.retryAfter = retryAfter(request);
    return nullptr;
}

platform::HttpReply perform(int number, const std::string& method, const std::string& url, const std::string& body) {
    const Clock::time_point deadline = Clock::now() + kWhole;
    platform::HttpReply reply;
    const std::wstring wideUrl = widen(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts)) {
        reply.error = failure("reading the address");
        return reply;
    }
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The query follows the path in the address.
    const std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength + parts.dwExtraInfoLength);

    // The system's proxy settings; Windows before 8.1 knows only the older kind.
    Closer session{WinHttpOpen(L"Wobbin", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0)};
    if (!session.handle)
        session.handle = WinHttpOpen(L"Wobbin", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0);
    Closer connection{session.handle ? WinHttpConnect(session.handle, host.c_str(), parts.nPort, 0) : nullptr};
    HINTERNET request = connection.handle
                            ? WinHttpOpenRequest(connection.handle, widen(method).c_str(), path.c_str(), nullptr,
                                                 WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                 parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0)
                            : nullptr;
    if (!request) {
        reply.error = failure("opening the request");
        return reply;
    }
    if (!share(number, request)) {
        WinHttpCloseHandle(request);
        reply.error = "the game is ending";
        return reply;
    }
    if (const char* failed = exchange(request, method, body, deadline, reply)) {
        reply.body.clear();
        reply.error = failure(failed);
    }
    if (unshare(number)) WinHttpCloseHandle(request);
    return reply;
}

void finish(int number, platform::HttpReply reply) {
    Link& l = link();
    std::lock_guard<std::mutex> hold(l.lock);
    Request& r = l.requests[number];
    r.reply = std::move(reply);
    r.done = true;
    --l.running;
    l.ended.notify_all();
}
}  // namespace

int platform::httpStart(const std::string& method, const std::string& url, const std::string& body) {
    Link& l = link();
    std::lock_guard<std::mutex> hold(l.lock);
    const int number = ++l.lastNumber;
    Request& r = l.requests[number];
    if (l.stopping) {
        r.done = true;
        r.reply.error = "the game is ending";
        return number;
    }
    try {
        std::thread([number, method, url, body] { finish(number, perform(number, method, url, body)); }).detach();
        ++l.running;
    } catch (const std::system_error& e) {
        r.done = true;
        r.reply.error = e.what();
    }
    return number;
}

bool platform::httpTake(int request, HttpReply& reply) {
    Link& l = link();
    std::lock_guard<std::mutex> hold(l.lock);
    const auto found = l.requests.find(request);
    if (found == l.requests.end() || !found->second.done) return false;
    reply = std::move(found->second.reply);
    l.requests.erase(found);
    return true;
}

void platform::httpStop() {
    Link& l = link();
    std::vector<HINTERNET> open;
    std::unique_lock<std::mutex> hold(l.lock);
    l.stopping = true;
    for (auto& entry : l.requests) {
        if (entry.second.handle) open.push_back(entry.second.handle);
        entry.second.handle = nullptr;
    }
    // Outside the lock: a call cut short goes on to finish(), which takes it.
    hold.unlock();
    for (HINTERNET request : open) WinHttpCloseHandle(request);
    hold.lock();
    l.ended.wait_for(hold, kStopWait, [&l] { return l.running == 0; });
}
