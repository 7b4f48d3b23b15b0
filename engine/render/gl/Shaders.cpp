/*
 * Holds the GLSL sources for three programs: lit scene meshes, the depth-only shadow pass, and
 * unlit quads. The attribute locations, uniform names and mode numbers are a contract with the C++
 * code that binds them, so both sides must change together.
 */
#include "engine/render/gl/Shaders.h"

namespace Engine::Shaders {

// A mat4 attribute takes four locations, 3 to 6, which is why the colour starts at 7. Normals use
// the inverse transpose of the model matrix, as an uneven scale would otherwise tilt them off the
// surface.
const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec4 vLightPosition;
out float vDistance;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    // Images keep their rows from the top; texture coordinates count from the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    vEmission = aEmission.rgb;
    vLightPosition = uLightViewProjection * world;
    vDistance = distance(world.xyz, uCameraPosition);
    gl_Position = uViewProjection * world;
}
)";

// Lit averages nine shadow comparisons, so four lit samples give 0.44, and points outside the map
// count as lit. Its bias grows from 0.0015 facing the light to 0.0055 edge-on. Shadows dim just
// the directional part, not ambient light or emission. Fog is linear: with a range of 10 to 50, a
// distance of 30 mixes in half the fog colour.
const char* const kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec4 vLightPosition;
in float vDistance;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Lit(vec3 normal) {
    if (!uShadows) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // A slope-scaled bias keeps surfaces from shadowing themselves.
    float bias = 0.0015 + 0.004 * (1.0 - max(dot(normal, uToLight), 0.0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / 9.0;
}

void main() {
    vec4 base = vColor;
    if (uHasTexture) base *= texture(uTexture, vUv);
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, uToLight), 0.0);
    float light = diffuse * mix(1.0, Lit(normal), uShadowStrength);
    vec3 color = base.rgb * (uAmbient + uLightColor * light) + vEmission;
    if (uFog) {
        float fog = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001),
                          0.0, 1.0);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, base.a);
}
)";

// Uses the scene shader's locations 0 and 3, so the same vertex arrays and instance data serve
// both passes.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Depth is written without any fragment output, so the body stays empty.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Locations 1 and 2 hold other data here than in the scene shader, so the vertex layouts are not
// interchangeable.
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Mode 2 scales alpha alone by the red channel: a colour alpha of 0.8 with a coverage of 0.5 gives
// 0.4.
const char* const kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
// 0: the colour alone; 1: times an image; 2: times a glyph atlas's coverage.
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uMode == 1) color *= texture(uTexture, vUv);
    if (uMode == 2) color.a *= texture(uTexture, vUv).r;
    fragColor = color;
}
)";

}  // namespace Engine::Shaders
