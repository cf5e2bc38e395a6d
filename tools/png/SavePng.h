#pragma once

#include <allegro.h>

#include <string>
#include <vector>

// Writes a bitmap as a PNG: RGB, or RGBA with the bitmap's mask colour
// (magic pink) transparent when maskTransparent is set. Returns an empty
// string on success, else why it failed; a failed write leaves no file.
std::string savePng(BITMAP* bitmap, const char* path, bool maskTransparent);
// The same PNG in memory, into bytes.
std::string encodePng(BITMAP* bitmap, bool maskTransparent, std::vector<unsigned char>& bytes);
