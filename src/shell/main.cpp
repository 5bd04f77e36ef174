// main.cpp -- the program entry point
#include "shell/startup.h"

int main(int argc, char **argv)
{
    return game_main(argc, argv);
}
