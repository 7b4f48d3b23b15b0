/*
 * Turns a Detour mesh into bytes and back, and derives the key a bake is stored under. The layout
 * is a fixed header, then a 32-bit size and raw data for each tile, then the hex digest of all
 * that precedes it. Loading checks in the order of that layout, digest first, and gives up with a
 * reason at the first mismatch; the partly filled mesh is then freed by its handle. Saving and
 * loading must change together, along with the version number that both the header and the key
 * carry.
 */
#include "engine/navigation/internal/NavMeshFile.h"

#include <DetourAlloc.h>

#include <cstdint>
#include <cstring>

#include "engine/io/Sha256.h"
#include "engine/navigation/internal/DetourTileCheck.h"

namespace Engine::NavigationInternal {
namespace {

// Bumped whenever the layout below or the bake that fills it changes, so old files miss.
constexpr char kMagic[8] = {'S', 'H', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
constexpr size_t kDigestSize = 64;  // hex digits

// Copies the value's bytes as they lie in memory, so the format follows the machine's byte order
// and T must be a plain type without pointers.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Reads from the front of the bytes, refusing to run past their end.
struct Reader {
    std::string_view rest;
    template <class T>
    bool Get(T& value) {
        // On failure neither the value nor the remaining bytes are touched.
        if (rest.size() < sizeof(value)) return false;
        std::memcpy(&value, rest.data(), sizeof(value));
        rest.remove_prefix(sizeof(value));
        return true;
    }
};

// Written and read as one block, so the order and width of the fields are the file format. They
// add up to 44 bytes with no padding between them: 8 for the magic, then nine 4-byte values.
struct Header {
    char magic[8];
    uint32_t version;
    float origin[3];
    float tileWidth, tileHeight;
    int32_t maxTiles, maxPolys;
    uint32_t tileCount;
};

// The only tile and polygon limits a bake writes. Detour allocates its tile table before it
// checks them, so a file with a matching digest but huge limits would cost gigabytes.
bool BakedLimits(const Header& header) {
    // Tiles and polygons share the bits of a reference, so one limit fixes the other: with
    // tileBits 3, maxTiles must be 8 and maxPolys 1 << (kReferenceBits - 3). A maxTiles that is no
    // power of two, or too large a one, matches no round and is refused.
    for (int tileBits = 0; tileBits <= kMaxTileBits; ++tileBits) {
        if (header.maxTiles == 1 << tileBits) {
            return header.maxPolys == 1 << (kReferenceBits - tileBits);
        }
    }
    return false;
}

}  // namespace

std::string SaveNavMesh(const dtNavMesh& mesh) {
    const dtNavMeshParams& params = *mesh.getParams();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.version = kVersion;
    std::memcpy(header.origin, params.orig, sizeof(header.origin));
    header.tileWidth = params.tileWidth;
    header.tileHeight = params.tileHeight;
    header.maxTiles = params.maxTiles;
    header.maxPolys = params.maxPolys;
    // Empty slots are skipped by the same test as in the writing loop below; if the two differed,
    // tileCount would not match the tiles that follow. The count has to come first because the
    // header is written before them.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->dataSize > 0) ++header.tileCount;
    }
    std::string out;
    Put(out, header);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0) continue;
        Put(out, static_cast<uint32_t>(tile->dataSize));
        out.append(reinterpret_cast<const char*>(tile->data), tile->dataSize);
    }
    // The right-hand side is computed before the append, so the digest covers the header and tiles
    // but not itself.
    out += Sha256Hex(out);
    return out;
}

NavMeshPtr LoadNavMesh(std::string_view bytes, std::string& reason) {
    // This keeps the subtraction below from wrapping round, and guarantees that the header read
    // further down succeeds.
    if (bytes.size() < sizeof(Header) + kDigestSize) {
        reason = "it is too short";
        return nullptr;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kDigestSize);
    if (Sha256Hex(body) != bytes.substr(body.size())) {
        reason = "its checksum does not match";
        return nullptr;
    }
    Reader reader{body};
    Header header;
    reader.Get(header);
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.version != kVersion) {
        reason = "it is of another format";
        return nullptr;
    }
    dtNavMeshParams params;
    std::memcpy(params.orig, header.origin, sizeof(params.orig));
    params.tileWidth = header.tileWidth;
    params.tileHeight = header.tileHeight;
    params.maxTiles = header.maxTiles;
    params.maxPolys = header.maxPolys;
    // Refused limits leave the handle null, which the next test catches before init can allocate
    // anything for them.
    NavMeshPtr mesh(BakedLimits(header) ? dtAllocNavMesh() : nullptr);
    if (!mesh || header.tileCount > static_cast<uint32_t>(std::max(header.maxTiles, 0)) ||
        dtStatusFailed(mesh->init(&params))) {
        reason = "its mesh parameters are unusable";
        return nullptr;
    }
    for (uint32_t i = 0; i < header.tileCount; ++i) {
        uint32_t size = 0;
        // The size is read first, which moves the reader past it, so the last comparison is
        // against the bytes left for the tile itself. The lower bound makes sure a whole tile
        // header is there to be inspected.
        if (!reader.Get(size) || size < sizeof(dtMeshHeader) || size > reader.rest.size()) {
            reason = "a tile runs past its end";
            return nullptr;
        }
        // The memory must come from dtAlloc because DT_TILE_FREE_DATA makes the mesh release it
        // with dtFree.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) {
            reason = "there is no memory for it";
            return nullptr;
        }
        std::memcpy(data, reader.rest.data(), size);
        reader.rest.remove_prefix(size);
        // The mesh frees the data once it has taken it.
        if (!IsSoundTile(data, size, header.maxPolys) ||
            dtStatusFailed(
                mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh has not taken ownership when the check or addTile fails, so the block is
            // released here.
            dtFree(data);
            reason = "a tile is not Detour data of this version";
            return nullptr;
        }
    }
    if (!reader.rest.empty()) {
        reason = "bytes follow its last tile";
        return nullptr;
    }
    return mesh;
}

std::string BakeKey(const NavigationGeometry& geometry, const NavigationBakeSettings& settings) {
    // Starting with the magic and version gives every bake a new key when the version is raised,
    // so older files are not even looked up.
    std::string input(kMagic, sizeof(kMagic));
    Put(input, kVersion);
    Put(input, settings.cellSize);
    Put(input, settings.cellHeight);
    Put(input, settings.agentHeight);
    Put(input, settings.agentRadius);
    Put(input, settings.agentMaxClimb);
    Put(input, settings.agentMaxSlope);
    Put(input, settings.tileSize);
    // The layers chose the geometry, which follows; they need no place of their own.
    Put(input, static_cast<uint64_t>(geometry.vertices.size()));
    input.append(reinterpret_cast<const char*>(geometry.vertices.data()),
                 geometry.vertices.size() * sizeof(float));
    Put(input, static_cast<uint64_t>(geometry.triangles.size()));
    input.append(reinterpret_cast<const char*>(geometry.triangles.data()),
                 geometry.triangles.size() * sizeof(int));
    return Sha256Hex(input);
}

}  // namespace Engine::NavigationInternal
