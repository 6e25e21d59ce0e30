/*
 * Builds the typed reads on the virtual Get() and gives each value type its name.
 */
#include "platform/store/PreferenceStore.h"

template <typename T>
static std::optional<T> Typed(std::optional<PrefValue> value) {
    if (!value) return std::nullopt;
    // Only an exact match of the held type counts: a stored int read as float gives nullopt, with
    // no conversion.
    if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
    return std::nullopt;
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const { return Typed<int>(Get(key)); }

std::optional<float> PreferenceStore::GetFloat(std::string_view key) const {
    return Typed<float>(Get(key));
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    return Typed<std::string>(Get(key));
}

std::string_view PreferenceStore::TypeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    // Reached only by a value outside the enumerators.
    return "int";
}
