#pragma once
// What the fuzz targets share: a property that fails stops the run as a crash would, so the
// fuzzer keeps the input that broke it; and a folder of the process's own for file targets.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define FUZZ_REQUIRE(condition)                                                              \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

// A folder that only this process uses, emptied on request. In memory where the system has
// /dev/shm: the store syncs its file at every save, which on a disk costs most of each run.
class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& name) : path_(Base() / (name + "-" + std::to_string(::getpid()))) {
        Clear();
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    void Clear() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path Base() {
        std::error_code ignored;
        return std::filesystem::is_directory("/dev/shm", ignored) ? std::filesystem::path("/dev/shm")
                                                                  : std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
};
