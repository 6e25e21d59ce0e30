#include "platform/render/Shader.h"

#include <map>
#include <mutex>
#include <vector>

namespace {
// Names to numbers, the same for every game in the process (a number may be kept in a
// constant); games on several threads share it, hence the lock.
struct PropertyRegistry {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};
PropertyRegistry& registry() {
    static PropertyRegistry r;
    return r;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
    int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::PropertyName(int id) {
    PropertyRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (id < 0 || static_cast<size_t>(id) >= r.names.size()) return {};
    return r.names[static_cast<size_t>(id)];
}
