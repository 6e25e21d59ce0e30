#pragma once
// Shader property ids: a name maps to the same int for the whole program, so components
// look the id up once and use it for every override.
//
//   int id = Shader::PropertyToID("_ShnRange");
#include <string>
#include <string_view>

class Shader {
public:
    // The id of a property name; the first call for a name assigns the next free id.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an unknown id.
    static std::string PropertyName(int id);
};
