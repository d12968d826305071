/*
 * Hands the command line to CdsApplication::Run and returns its result.
 */
#include "CdsApplication.h"

int main(int argc, char** argv)
{
    return CdsApplication::Run(argc, argv);
}
