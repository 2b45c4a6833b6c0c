#include "platform/Application.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    return 0;
}
