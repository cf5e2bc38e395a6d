#include "platform/HttpLink.h"

#include <cstdlib>

// The page's fetch (library.js): requests run while the game sleeps, and
// their answers wait in the page until the game takes them.
extern "C" {
int wobbin_page_http_start(const char* method, const char* url, const char* body);
// 1 once the request has ended, with its status (0: no answer) and the
// seconds of its Retry-After; its body (malloc'd) or what went wrong then
// comes from wobbin_page_http_text, which forgets the request.
int wobbin_page_http_done(int request, int* status, int* retryAfter);
char* wobbin_page_http_text(int request);
void wobbin_page_http_stop();
}

int platform::httpStart(const std::string& method, const std::string& url, const std::string& body) {
    return wobbin_page_http_start(method.c_str(), url.c_str(), body.c_str());
}

bool platform::httpTake(int request, HttpReply& reply) {
    int status = 0, retryAfter = 0;
    if (!wobbin_page_http_done(request, &status, &retryAfter)) return false;
    reply = HttpReply{};
    reply.status = status;
    reply.retryAfter = retryAfter;
    char* text = wobbin_page_http_text(request);
    (status ? reply.body : reply.error) = text ? text : "";
    std::free(text);
    return true;
}

void platform::httpStop() { wobbin_page_http_stop(); }
