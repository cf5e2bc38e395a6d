#pragma once

#include <map>
#include <string>

#include "board/HttpServer.h"

// The web build's files (--site), read once at the start and kept in
// memory with a gzipped copy of each that shrinks, served as a static host
// serves them: by their own path only, with their type, a validator and
// gzip for a browser that takes it.
class SiteFiles {
public:
    // Reads every file under the folder: an empty string, or what failed.
    std::string load(const std::string& folder);
    // The file at a request's path ("/" is index.html); false if none.
    bool serve(const HttpServer::Request& request, HttpServer::Response& response) const;
    // A file's bytes ("data/wobbin.dat"), if the site has it.
    const std::string* file(const std::string& name) const;

private:
    struct File {
        std::string bytes;
        std::string gzipped;  // empty when gzip would not make it smaller
        std::string type;
        std::string etag;
    };
    std::map<std::string, File> files;
};
