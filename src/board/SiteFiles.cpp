/*
 * Loads a folder's files into memory once, keyed by their path relative to the folder. Each file
 * gets a content type from its extension, a quoted ETag from its SHA-256 and, when it shrinks, a
 * gzipped copy. serve answers from that map alone: 304 on a matching ETag, the gzipped copy when
 * the client accepts gzip. Its answers point into the stored strings, which must outlive them.
 */
#include "board/SiteFiles.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/Crypto.h"

namespace fs = std::filesystem;

namespace {
std::string typeOf(const std::string& name) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".txt", "text/plain; charset=utf-8"},
        {".wbr", "application/octet-stream"},
    };
    // Only the last extension counts, so "app.min.js" is JavaScript; an unknown or missing
    // extension gets application/octet-stream.
    const auto found = types.find(fs::path(name).extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

// The bytes gzipped, as a static host's gzip would send them.
std::string gzip(const std::string& bytes) {
    z_stream z{};
    // Window bits 15 + 16 ask zlib for a gzip header and trailer rather than a zlib stream; level
    // 9 compresses hardest.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // deflateBound is large enough for one Z_FINISH call to compress everything; an empty string
    // means failure, and load then keeps no gzipped copy.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done ? out : "";
}
}  // namespace

std::string SiteFiles::load(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return folder + " is not a folder";
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) return "cannot read " + it->path().string();
        File f;
        f.bytes = bytes.str();
        f.type = typeOf(it->path().string());
        // The ETag is the first 32 hex digits of the SHA-256 in double quotes, so it changes
        // whenever the contents do.
        f.etag = "\"" + crypto::sha256Hex(reinterpret_cast<const std::uint8_t*>(f.bytes.data()), f.bytes.size()).substr(0, 32) + "\"";
        // PNG data is already compressed, so gzip is not tried on it.
        if (f.type.rfind("image/png", 0) != 0) {
            std::string small = gzip(f.bytes);
            if (!small.empty() && small.size() < f.bytes.size()) f.gzipped = std::move(small);
        }
        // generic_string uses forward slashes, so a key looks like the request path without its
        // leading slash, such as "data/wobbin.dat".
        files.emplace(fs::relative(it->path(), folder).generic_string(), std::move(f));
    }
    if (ec) return "cannot read " + folder + ": " + ec.message();
    if (!files.count("index.html")) return folder + " holds no index.html";
    return "";
}

const std::string* SiteFiles::file(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second.bytes;
}

bool SiteFiles::serve(const HttpServer::Request& request, HttpServer::Response& response) const {
    // "/app.js" looks up "app.js"; only names in the map can be answered, and nothing is read from
    // disk here.
    const std::string name = request.path == "/" ? "index.html" : request.path.substr(1);
    const auto found = files.find(name);
    if (found == files.end()) return false;
    const File& f = found->second;
    response.type = f.type;
    response.headers = {{"ETag", f.etag}, {"Cache-Control", "no-cache"}, {"Vary", "Accept-Encoding"}};
    // A client that already holds this version gets a 304 with no body, and the ETag and caching
    // headers still go out.
    if (request.header("if-none-match") == f.etag) {
        response.status = 304;
        return true;
    }
    const bool takesGzip = request.header("accept-encoding").find("gzip") != std::string::npos;
    if (takesGzip && !f.gzipped.empty()) {
        response.lasting = &f.gzipped;
        response.headers.emplace_back("Content-Encoding", "gzip");
    } else {
        response.lasting = &f.bytes;
    }
    return true;
}
