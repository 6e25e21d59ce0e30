// The browser's twin: Recast and Detour are built into the module from one Debian source
// version, which web/deps.sh hands the build.
#include "platform/nav/NavLibraryIdentity.h"

std::string NavLibraryIdentity::Of(const void*) { return "recastnavigation " NIGHTSIEGE_RECAST_SOURCE; }
