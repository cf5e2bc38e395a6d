#pragma once

// A laser shot: the beam's left column and the world y of its top.
struct Shot {
    int x = 0;
    int y = 0;
    int alive = 0;
};
