#pragma once

#include <allegro.h>

#include <string>
#include <vector>

#include "MonoFont.h"

// Collects objects in order and writes them as an uncompressed Allegro 4
// datafile. Bitmaps are stored as 16-bit 5.6.5 words, the layout the loader
// expects whatever pixel format the program later runs with.
class DatafileWriter {
public:
    void addBitmap(BITMAP* bmp, const std::string& name);
    void addFont(const MonoFont& font, const std::string& name);
    void addData(const std::vector<unsigned char>& bytes, const std::string& name);

    int count() const { return static_cast<int>(objects.size()); }
    int typeAt(int i) const { return objects[i].type; }
    // Writes the whole file; false when it cannot be written.
    bool save(const std::string& path) const;

private:
    struct Object {
        int type;
        std::string name;
        std::vector<unsigned char> body;
    };
    std::vector<Object> objects;
};
