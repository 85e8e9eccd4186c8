#include "Program.h"

int main(int argc, char** argv)
{
    return plumtick::runPlumtick(argc, argv);
}
