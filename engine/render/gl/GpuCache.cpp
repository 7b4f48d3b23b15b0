/*
 * Keeps the OpenGL copies of meshes and textures, looked up by the address of the object they were
 * made from. MeshOf and TextureOf upload on first request and afterwards return the stored copy; a
 * texture is sent again when its revision changes. The entries do not keep their objects alive, so
 * DropUnused has to be called to delete the copies of those that are gone. All of this, the
 * destructor included, needs the OpenGL context to be current.
 */
#include "engine/render/gl/GpuCache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/io/Texture.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

// The mesh needs a normal and a texture coordinate for every position, since all three arrays are
// read with the same index. A vertex takes 8 floats, or 32 bytes.
GpuMesh Upload(const Mesh& mesh) {
    // Interleaved: position, normal, texture coordinate.
    std::vector<float> vertices;
    vertices.reserve(mesh.Positions().size() * 8);
    for (size_t i = 0; i < mesh.Positions().size(); ++i) {
        const Vector3& p = mesh.Positions()[i];
        const Vector3& n = mesh.Normals()[i];
        const Vector2& uv = mesh.Uvs()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    for (GLuint attribute = 0; attribute < 3; ++attribute) {
        const GLint size = attribute == 2 ? 2 : 3;
        glEnableVertexAttribArray(attribute);
        // Attributes 0, 1 and 2 start 0, 12 and 24 bytes into the vertex. The call also records
        // the buffer now bound to GL_ARRAY_BUFFER as their source.
        glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attribute * 3 * sizeof(float)));
    }
    glGenBuffers(1, &gpu.indexBuffer);
    // The index buffer binding belongs to the vertex array, so it has to be made while that is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    // Unbound so that later index buffer bindings cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return gpu;
}

}  // namespace

// Changes the vertex array that is bound at the time, so the mesh's own has to be bound first.
// Attributes 3 to 8 follow the three of Upload and read six groups of four floats from the start
// of InstanceData.
void BindInstanceAttributes(unsigned buffer, size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceData);
    // Starting the pointers at firstInstance lets several batches share one buffer.
    const size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint attribute = 3 + i;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        // Steps on once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
}

GpuCache::~GpuCache() {
    for (auto& [key, entry] : meshes_)
        Free(entry);
    for (auto& [key, entry] : textures_)
        Free(entry);
}

// OpenGL ignores the name 0, so an empty entry does no harm here. Clearing gpu makes MeshOf upload
// again.
void GpuCache::Free(MeshEntry& entry) {
    glDeleteVertexArrays(1, &entry.gpu.vertexArray);
    glDeleteBuffers(1, &entry.gpu.vertexBuffer);
    glDeleteBuffers(1, &entry.gpu.indexBuffer);
    entry.gpu = {};
}

void GpuCache::Free(TextureEntry& entry) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry.id = 0;
}

const GpuMesh& GpuCache::MeshOf(const std::shared_ptr<const Mesh>& mesh) {
    // Creates an empty entry on the first request, which the zero vertexArray then marks as not
    // uploaded.
    MeshEntry& entry = meshes_[mesh.get()];
    // A new mesh at the address of one that is gone needs its own upload.
    if (entry.gpu.vertexArray && entry.owner.lock() != mesh) Free(entry);
    if (!entry.gpu.vertexArray) {
        entry.owner = mesh;
        entry.gpu = Upload(*mesh);
    }
    return entry.gpu;
}

// Gives 0, OpenGL's name for no texture, when there is no texture or its image is empty.
unsigned GpuCache::TextureOf(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->GetImage().Empty()) return 0;
    TextureEntry& entry = textures_[texture.get()];
    if (entry.id && entry.owner.lock() != texture) Free(entry);
    // An unchanged revision means the pixels are already on the GPU.
    if (entry.id && entry.revision == texture->Revision()) return entry.id;
    const Image& image = texture->GetImage();
    if (!entry.id) {
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.owner = texture;
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image.width == entry.width && image.height == entry.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.pixels.data());
    }
    entry.width = image.width;
    entry.height = image.height;
    entry.revision = texture->Revision();
    return entry.id;
}

namespace {

template <class Map, class FreeEntry>
void DropExpired(Map& map, FreeEntry free) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.owner.expired()) {
            // The OpenGL names are in the entry, so they are freed before erase destroys it; erase
            // then gives the next valid iterator.
            free(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// An object counts as unused once its last shared_ptr is gone, not when it merely was not drawn.
void GpuCache::DropUnused() {
    DropExpired(meshes_, [](MeshEntry& entry) { Free(entry); });
    DropExpired(textures_, [](TextureEntry& entry) { Free(entry); });
}

}  // namespace Engine
