#pragma once

#include <string>

// Requests to the world table's board, made in the background: starting
// one and looking at it never wait on the network, so neither does the
// game. Each platform uses its own: libcurl, WinHTTP, the page's fetch.
namespace platform {

struct HttpReply {
    int status = 0;        // the HTTP status; 0 when no answer came
    std::string body;
    std::string error;     // why no answer came
    int retryAfter = 0;    // seconds, when the answer said so
};

// Starts a request (a body, when given, is JSON); its number.
int httpStart(const std::string& method, const std::string& url, const std::string& body);
// True once the request has ended, with its reply; the number is then
// forgotten.
bool httpTake(int request, HttpReply& reply);
// Abandons every request under way: the game is ending.
void httpStop();

}  // namespace platform
