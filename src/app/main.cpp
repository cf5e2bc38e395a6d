#include <allegro.h>

#include "app/Game.h"

int main(int, char**) {
    game.run();
    game.shutdown();
    return 0;
}
END_OF_MAIN()
