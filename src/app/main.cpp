/*
 * Hands the command line to RunNightSiege and returns its result.
 */
#include "app/NightSiegeApp.h"

int main(int argc, char** argv) { return RunNightSiege(argc, argv); }
