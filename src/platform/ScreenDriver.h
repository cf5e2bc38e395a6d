#pragma once

// The library's driver for the full screen on this platform.
namespace platform {

int fullScreenDriver();

}  // namespace platform
