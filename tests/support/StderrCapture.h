#pragma once

#include <gtest/gtest.h>

// Whether GoogleTest can capture stderr on this platform. Under node it
// cannot: emscripten's file system shares one stream between a descriptor
// and its duplicates, so GoogleTest's closing of its copies closes the
// capture and stderr itself (the web build's tests say so at build time).
#ifndef WOBBIN_STDERR_CAPTURE
#define WOBBIN_STDERR_CAPTURE 1
#endif

constexpr bool kStderrCanBeCaptured = WOBBIN_STDERR_CAPTURE;
constexpr const char* kNoStderrCapture =
    "GoogleTest cannot capture stderr under node (emscripten's file system closes a stream "
    "with any of its duplicate descriptors)";
