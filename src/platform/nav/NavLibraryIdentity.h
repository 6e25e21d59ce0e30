#pragma once
// What tells one build of the navigation libraries from another, for the baked-mesh cache's
// key: a mesh baked by other code is never loaded.
#include <string>

class NavLibraryIdentity {
public:
    // The shared library holding `symbol`: its build id, else (a library linked without one) the
    // SHA-256 of its file. In the browser the libraries are linked into the module, and their
    // source version stands for them.
    static std::string Of(const void* symbol);
};
