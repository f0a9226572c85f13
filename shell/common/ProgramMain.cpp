// The entry point of each program: the static application object already exists, and the
// framework's main routine takes it from there.
#include "stdafx.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
