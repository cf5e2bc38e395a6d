#include <emscripten.h>

// Under node the tests read the real files they need, the data file and
// the recorded games, through node's file system mounted at their own
// paths; everything else, what the tests write included, stays in the
// page's own file system in memory. Its standard streams are then the
// page's too, which GoogleTest can capture (node's own, shared by every
// duplicate of a descriptor, it cannot).
EM_JS(void, mountNodeFolder, (const char* path), {
    var folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    FS.mount(NODEFS, {root: folder}, folder);
});

namespace {
struct NodeFolders {
    NodeFolders() {
        mountNodeFolder(WOBBIN_DATA_FOLDER);
        mountNodeFolder(WOBBIN_REPLAYS_DIR);
    }
} nodeFolders;
}  // namespace
