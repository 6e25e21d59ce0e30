/*
 * Keeps a baked mesh as one file, a fixed Header followed by the mesh bytes, and checks it on the
 * way back in. KeyFor hashes the bake's inputs, FileFor makes the file name from that key, and the
 * header repeats the key. Load runs the bytes through Damage and returns nothing on a miss or
 * mismatch; a fresh bake can then go to Store under the same key. Until SetFolder gives a folder,
 * Load and Store do nothing.
 */
#include "platform/nav/NavMeshDiskCache.h"

#include "platform/log/Debug.h"
#include "platform/nav/NavLibraryIdentity.h"
#include "platform/store/Files.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr char kMagic[8] = {'N', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormat = 1;

// magic, format, key, polygon count, mesh size, mesh hash; then the mesh.
struct Header {
    char magic[8];
    uint32_t format;
    unsigned char key[32];
    int32_t polygonCount;
    uint64_t size;
    unsigned char meshHash[32];
};
// The header goes to and from disk as raw memory, so it must have no padding. The fields before
// size add up to 8 + 4 + 32 + 4 = 48, a multiple of 8, which leaves no gap there.
static_assert(sizeof(Header) == 8 + 4 + 32 + 4 + 8 + 32);

// A field added to either must be hashed in KeyFor too, or a changed level could load an old mesh.
static_assert(sizeof(NavMeshBakeSettings) == 6 * sizeof(float));
static_assert(sizeof(NavBox) == sizeof(Vector3) * 2 + sizeof(Quaternion) + sizeof(float));

// Hashes the bit pattern, not the numeric value: 0.0 and -0.0 compare equal but give different
// keys.
void AddFloat(Sha256& h, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    h.Add(&bits, sizeof bits);
}

void AddVector(Sha256& h, const Vector3& v) {
    AddFloat(h, v.x);
    AddFloat(h, v.y);
    AddFloat(h, v.z);
}

// Copies the pointer's bytes because C++ does not guarantee a cast from a function pointer to an
// object pointer.
template <class Function>
const void* Address(Function* function) {
    const void* address = nullptr;
    std::memcpy(&address, &function, sizeof address);
    return address;
}

const std::string& LibrariesIdentity() {
    // Worked out on first use and kept for the life of the process, so finding the libraries and
    // perhaps hashing their files is not repeated for later keys.
    static const std::string identity = NavLibraryIdentity::Of(Address(&rcCreateHeightfield)) + " " +
                                        NavLibraryIdentity::Of(Address(&dtCreateNavMeshData)) + " " +
                                        std::to_string(DT_NAVMESH_MAGIC) + "." + std::to_string(DT_NAVMESH_VERSION);
    return identity;
}

// Why `bytes` is not a sound file for `key`, or empty when it is.
std::string Damage(std::string_view bytes, const NavMeshDiskCache::Key& key, Header& header) {
    // This must come before the copy below, and it also keeps the size subtraction further down
    // from wrapping below zero.
    if (bytes.size() < sizeof(Header)) return "cut short";
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return "not a navigation mesh file";
    // Tested before the mesh is hashed, so a file for another key is turned away cheaply and with
    // its own message.
    if (header.format != kFormat || std::memcmp(header.key, key.data(), key.size()) != 0)
        return "made for other level geometry or by another version";
    if (header.size != bytes.size() - sizeof(Header)) return "cut short or overlong";
    const Sha256::Digest hash = Sha256::Of(bytes.substr(sizeof(Header)));
    if (std::memcmp(header.meshHash, hash.data(), hash.size()) != 0) return "damaged (its mesh does not match its hash)";
    if (header.polygonCount <= 0 || header.size == 0) return "empty";
    return {};
}

}  // namespace

void NavMeshDiskCache::SetFolder(const std::filesystem::path& folder) {
    // A different folder earns a warning of its own; setting the same one again does not repeat
    // it.
    if (folder != folder_) warnedUnwritable_ = false;
    folder_ = folder;
}

NavMeshDiskCache::Key NavMeshDiskCache::KeyFor(const std::vector<NavBox>& boxes, const NavMeshBakeSettings& settings) {
    Sha256 h;
    h.Add("nightsiege navigation mesh\n");
    const int32_t version = NavMeshBaker::kVersion;
    h.Add(&version, sizeof version);
    h.Add(LibrariesIdentity());
    for (float value : {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
                        settings.cellSize, settings.cellHeight})
        AddFloat(h, value);
    // The count goes in ahead of the boxes, which are hashed in list order: the same boxes in
    // another order give another key.
    const uint64_t count = boxes.size();
    h.Add(&count, sizeof count);
    for (const NavBox& box : boxes) {
        AddVector(h, box.center);
        for (float value : {box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w}) AddFloat(h, value);
        AddVector(h, box.halfExtents);
        // Written as a definite 0 or 1 byte, so the key does not depend on how a bool is stored.
        const unsigned char walkable = box.walkable ? 1 : 0;
        h.Add(&walkable, 1);
    }
    return h.Finish();
}

std::filesystem::path NavMeshDiskCache::FileFor(const Key& key) const {
    return folder_ / ("navmesh-" + Sha256::Hex(key) + ".bin");
}

std::optional<NavMeshBaker::Result> NavMeshDiskCache::Load(const Key& key) const {
    if (!enabled()) return std::nullopt;
    const std::filesystem::path file = FileFor(key);
    const std::optional<std::string> bytes = Files::ReadFile(file);
    // No bytes counts as an ordinary miss, as on the first run of a level, and is not reported.
    if (!bytes) return std::nullopt;
    Header header{};
    if (const std::string damage = Damage(*bytes, key, header); !damage.empty()) {
        Debug::LogWarning("Navigation: the kept mesh " + file.string() + " is " + damage +
                          "; baking the level again and replacing it.");
        return std::nullopt;
    }
    NavMeshBaker::Result result;
    // Damage has already checked that the file is at least a header long. The header is 88 bytes,
    // so a file of 1088 bytes yields a mesh of 1000.
    result.data.assign(bytes->begin() + sizeof(Header), bytes->end());
    result.polygonCount = header.polygonCount;
    return result;
}

void NavMeshDiskCache::Store(const Key& key, const NavMeshBaker::Result& result) {
    // A bake that failed or found nothing walkable leaves no file, so the next process bakes that
    // level again.
    if (!enabled() || result.data.empty() || !result.error.empty()) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    std::memcpy(header.key, key.data(), key.size());
    header.polygonCount = result.polygonCount;
    header.size = result.data.size();
    const Sha256::Digest hash = Sha256().Add(result.data.data(), result.data.size()).Finish();
    std::memcpy(header.meshHash, hash.data(), hash.size());
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(result.data.data()), result.data.size());

    std::error_code error;
    // The error code is what counts here: the call also returns false when the folder already
    // exists, which is no failure.
    std::filesystem::create_directories(folder_, error);
    std::string why = error ? error.message() : std::string();
    if (why.empty()) {
        const FileResult written = Files::WriteFileAtomic(FileFor(key), bytes);
        if (!written.ok) why = written.error;
    }
    // The flag is set only on a failure and a later success does not clear it, so one folder is
    // warned about once until SetFolder changes it.
    if (why.empty() || warnedUnwritable_) return;
    warnedUnwritable_ = true;
    Debug::LogWarning("Navigation: cannot keep the baked mesh in " + folder_.string() + " (" + why +
                      "); it is baked again at every start.");
}
