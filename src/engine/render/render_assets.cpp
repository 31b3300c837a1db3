/*
 * Turns the bytes of bundle and package entries into render assets. RegisterRenderAssets ties type
 * tags and file extensions to the loader functions; except for PNG pixels, shader source and font
 * data, a loader parses a JSON object, reads its members through the small helpers at the top and
 * returns a filled asset. The helpers either supply a fallback or throw a FormatError naming the
 * member. References to other assets are resolved through the load context during the load, so
 * what an asset names must be findable by then. PackTexture writes the container that LoadTexture
 * reads, so the two must change together.
 */
#include "engine/render/render_assets.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/assets/asset_loaders.h"
#include "engine/render/cubemap.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace Engine {

namespace {

// The header is these four characters and a four-byte length; the literal 4 and 8 in LoadTexture
// rely on the magic staying four bytes long.
constexpr std::string_view kTextureMagic = "KVTX";
constexpr size_t kMaxSettings = size_t{64} * 1024;  // bytes of a texture's import settings

// ---- JSON members ------------------------------------------------------------------------------

[[noreturn]] void Fault(std::string_view member, std::string_view what) {
    throw FormatError(Format("{0}: {1}", member, what));
}

// An absent member faults here like any other non-number, so callers with an optional member test
// IsNull first.
float Number(const Json& v, std::string_view member) {
    if (!v.IsNumber()) Fault(member, "expects a number");
    return static_cast<float>(v.AsDouble());
}

/// `count` numbers of a list; `fallback` when the member is absent.
template <size_t N>
std::array<float, N> Numbers(const Json& v, std::string_view member, std::array<float, N> fallback) {
    // Only an absent member gets the fallback; a list of the wrong length faults instead of being
    // padded or cut.
    if (v.IsNull()) return fallback;
    if (!v.IsArray() || v.Size() != N) Fault(member, Format("expects a list of {0} numbers", N));
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = Number(v[i], member);
    return out;
}

/// A flat list of numbers whose length is a multiple of `stride`.
std::vector<float> FlatNumbers(const Json& v, std::string_view member, size_t stride) {
    // Absent and empty lists both give an empty vector. The stride test lets callers read whole
    // groups without further bounds checks: 7 numbers at stride 3 leave a remainder of 1 and
    // fault.
    if (v.IsNull()) return {};
    if (!v.IsArray() || v.Size() % stride != 0)
        Fault(member, Format("expects a list of groups of {0} numbers", stride));
    std::vector<float> out;
    out.reserve(v.Size());
    for (const Json& item : v.Items())
        out.push_back(Number(item, member));
    return out;
}

// Enum members are written by name. A number faults even if it equals an enumerator's value,
// because a non-string takes the same path as an unknown name.
template <class E>
E EnumMember(const Json& v, std::string_view member, E fallback) {
    if (v.IsNull()) return fallback;
    const auto value = v.IsString() ? EnumTableOf<E>().ValueOf(v.AsString()) : std::nullopt;
    if (!value) Fault(member, Format("expects one of the names of {0}", EnumTableOf<E>().TypeName()));
    return static_cast<E>(*value);
}

// Strict on purpose of type: 0, 1 and "true" all fault, and only an absent member yields the
// fallback.
bool Flag(const Json& v, std::string_view member, bool fallback) {
    if (v.IsNull()) return fallback;
    if (!v.IsBool()) Fault(member, "expects true or false");
    return v.AsBool();
}

/// The asset a member names as {"asset": path, "type": tag}; faults when it is missing.
template <class T>
std::shared_ptr<T> AssetMember(const Json& v, std::string_view member, std::string_view type,
                               const AssetLoadContext& context) {
    if (!v["asset"].IsString()) Fault(member, "expects {\"asset\": path}");
    const std::string& path = v["asset"].AsString();
    // The cast gives null both when nothing is found and when the asset found is of another class,
    // so one message covers the two cases. `type` is what the lookup uses when the member has no
    // "type" of its own.
    auto asset = std::dynamic_pointer_cast<T>(context.Find(path, v["type"].AsString(type)));
    if (!asset) Fault(member, Format("'{0}' is no loaded {1}", path, type));
    return asset;
}

// Loaders look members up by name straight away, so a document that is a list or a bare value is
// turned down here.
Json ParseObject(ByteSpan bytes) {
    Json document = Json::Parse(AsText(bytes));
    if (!document.IsObject()) throw FormatError("expects a JSON object");
    return document;
}

// ---- textures ----------------------------------------------------------------------------------

void ApplyImport(Texture& texture, const Json& settings) {
    // The texture's present values serve as fallbacks, so a setting that is left out keeps what
    // the constructor chose. Cube maps pass their whole document, whose import settings sit beside
    // "faces".
    texture.SetFilterMode(EnumMember(settings["filterMode"], "filterMode", texture.filterMode()));
    texture.SetWrapMode(EnumMember(settings["wrapMode"], "wrapMode", texture.wrapMode()));
    texture.SetMipmaps(Flag(settings["mipmaps"], "mipmaps", texture.mipmaps()));
    texture.SetReadable(Flag(settings["readable"], "readable", texture.isReadable()));
}

// Accepts a bare PNG as well as the packed form. A PNG opens with its own signature, which differs
// from the magic, so the two cannot be confused; a bare one keeps the default settings.
std::shared_ptr<Asset> LoadTexture(ByteSpan bytes, const AssetLoadContext&) {
    Json settings = Json::MakeObject();
    if (bytes.size() >= kTextureMagic.size() && AsText(bytes.first(kTextureMagic.size())) == kTextureMagic) {
        // Must come before the length is read and before 8 is subtracted from the size below,
        // which would wrap around on a shorter entry.
        if (bytes.size() < 8) throw FormatError("the import settings are cut off");
        uint32_t length = 0;
        // Little-endian whatever the host's byte order: bytes 2C 01 00 00 give 44 + 1 * 256 = 300.
        for (int i = 0; i < 4; ++i)
            length |= static_cast<uint32_t>(bytes[4 + static_cast<size_t>(i)]) << (8 * i);
        // Compares with the bytes left after the header instead of adding 8 to the length, so a
        // huge length cannot overflow its way past the test.
        if (length > kMaxSettings || length > bytes.size() - 8) throw FormatError("the import settings are cut off");
        if (length > 0) settings = ParseObject(bytes.subspan(8, length));
        // From here on `bytes` is the PNG alone, starting at 8 + 300 = 308 in the example above.
        bytes = bytes.subspan(8 + length);
    }
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color32> pixels = DecodePng(std::string(AsText(bytes)), width, height);
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(std::move(pixels));
    ApplyImport(*texture, settings);
    return texture;
}

std::shared_ptr<Asset> LoadCubemap(ByteSpan bytes, const AssetLoadContext& context) {
    const Json document = ParseObject(bytes);
    const Json& faces = document["faces"];
    // The list order is the face order: the index is cast straight to CubemapFace below, so that
    // enum has to keep +x, -x, +y, -y, +z, -z as 0 to 5.
    if (!faces.IsArray() || faces.Size() != 6) Fault("faces", "expects six textures: +x, -x, +y, -y, +z, -z");
    std::shared_ptr<Cubemap> cube;
    for (size_t i = 0; i < 6; ++i) {
        const std::string member = Format("faces[{0}]", i);
        const auto face = AssetMember<Texture2D>(faces[i], member, "texture", context);
        // The first face has only to be square; it then sets the size that the other five must
        // match.
        if (face->width() != face->height() || (cube && face->width() != cube->width())) {
            Fault(member, "faces are squares of one size");
        }
        // Tested before GetPixels32, since the faces are copied from the pixels of textures that
        // are already loaded.
        if (!face->isReadable()) Fault(member, "the face's texture is not readable");
        if (!cube) cube = std::make_shared<Cubemap>(face->width());
        cube->SetPixels32(static_cast<CubemapFace>(i), face->GetPixels32());
    }
    ApplyImport(*cube, document);
    return cube;
}

// ---- sprites -----------------------------------------------------------------------------------

std::shared_ptr<Sprite> CutSprite(const std::shared_ptr<Texture2D>& texture, const Json& v, float pixelsPerUnit) {
    // Without a "rect" the sprite covers the whole texture, and without a "pivot" it turns about
    // its centre, 0.5 by 0.5.
    const auto whole =
        std::array<float, 4>{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    const auto r = Numbers(v["rect"], "rect", whole);
    const auto p = Numbers(v["pivot"], "pivot", std::array<float, 2>{0.5f, 0.5f});
    // The sprite's own value wins over the caller's: with 50 on the atlas and 200 on the item, the
    // sprite gets 200.
    const float ppu = v["pixelsPerUnit"].IsNull() ? pixelsPerUnit : Number(v["pixelsPerUnit"], "pixelsPerUnit");
    return Sprite::Create(texture, Rect(r[0], r[1], r[2], r[3]), Vector2(p[0], p[1]), ppu);
}

std::shared_ptr<Asset> LoadSprite(ByteSpan bytes, const AssetLoadContext& context) {
    const Json document = ParseObject(bytes);
    // A sprite that names an atlas carries no texture reference of its own. It is made from its
    // own name and the atlas's, then handed to SpriteAtlasManager, so this path does not look the
    // atlas up in the load context.
    if (document["atlas"].IsString()) {
        auto sprite = Sprite::FromAtlas(context.name, document["atlas"].AsString());
        SpriteAtlasManager::Bind(sprite);
        return sprite;
    }
    const auto texture = AssetMember<Texture2D>(document["texture"], "texture", "texture", context);
    return CutSprite(texture, document, 100);
}

std::shared_ptr<Asset> LoadSpriteAtlas(ByteSpan bytes, const AssetLoadContext& context) {
    const Json document = ParseObject(bytes);
    const auto texture = AssetMember<Texture2D>(document["texture"], "texture", "texture", context);
    // The default for items that give no pixelsPerUnit; 100 matches what LoadSprite passes for a
    // lone sprite.
    const float ppu = document["pixelsPerUnit"].IsNull() ? 100 : Number(document["pixelsPerUnit"], "pixelsPerUnit");
    const Json& sprites = document["sprites"];
    if (!sprites.IsArray()) Fault("sprites", "expects a list");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->SetName(context.name);
    for (size_t i = 0; i < sprites.Size(); ++i) {
        const Json& item = sprites[i];
        if (!item["name"].IsString()) Fault(Format("sprites[{0}].name", i), "expects a text");
        // CutSprite names only the member, such as "rect", which would not tell which of many
        // sprites is at fault. Rethrowing puts the index in front, as in "sprites[3]: rect: ...".
        try {
            auto sprite = CutSprite(texture, item, ppu);
            sprite->SetName(item["name"].AsString());
            atlas->Add(std::move(sprite));
        } catch (const std::exception& e) {
            Fault(Format("sprites[{0}]", i), e.what());
        }
    }
    // Comes last, so an atlas with a faulty item throws before the manager hears of it.
    SpriteAtlasManager::Register(atlas);
    return atlas;
}

// ---- meshes ------------------------------------------------------------------------------------

template <class T, size_t N, class Make>
std::vector<T> Groups(const Json& v, std::string_view member, size_t expected, Make make) {
    // Reads an optional per-vertex attribute. `make` receives a pointer to N consecutive floats
    // and builds one item from them.
    const std::vector<float> flat = FlatNumbers(v, member, N);
    if (flat.empty()) return {};
    // With N = 2, 8 numbers are 4 items, which fit a mesh of 4 vertices and no other.
    if (flat.size() / N != expected)
        Fault(member, Format("holds {0} items for {1} vertices", flat.size() / N, expected));
    std::vector<T> out;
    out.reserve(expected);
    for (size_t i = 0; i < flat.size(); i += N)
        out.push_back(make(&flat[i]));
    return out;
}

// Four bone slots per vertex, in two parallel lists. `bones` is the number of bind poses, so a
// mesh with weights but no bind poses faults on its first index.
std::vector<BoneWeight> ReadBoneWeights(const Json& document, size_t vertices, size_t bones) {
    const std::vector<float> indices = FlatNumbers(document["boneIndices"], "boneIndices", 4);
    const std::vector<float> weights = FlatNumbers(document["boneWeights"], "boneWeights", 4);
    // Also catches one list being given without the other, and lets the loop below index both with
    // the same offset.
    if (indices.size() != weights.size()) Fault("boneWeights", "needs as many groups as boneIndices");
    if (indices.empty()) return {};
    if (indices.size() / 4 != vertices)
        Fault("boneIndices", Format("holds {0} items for {1} vertices", indices.size() / 4, vertices));
    std::vector<BoneWeight> out(vertices);
    for (size_t v = 0; v < vertices; ++v) {
        int32_t index[4];
        for (size_t k = 0; k < 4; ++k) {
            const float f = indices[v * 4 + k];
            // The range is tested before the cast, as converting a float that does not fit an
            // int32_t is undefined. The round trip turns down fractions: 2.5 becomes 2, which
            // differs. Slots of zero weight are tested too, so they must still name an existing
            // bone.
            if (f < 0 || f >= static_cast<float>(bones) || f != static_cast<float>(static_cast<int32_t>(f))) {
                Fault("boneIndices", Format("{0} names none of the {1} bones", f, bones));
            }
            index[k] = static_cast<int32_t>(f);
        }
        const float* w = &weights[v * 4];
        // Weights are passed on as read; their sum is not checked or scaled here.
        out[v] = BoneWeight{index[0], index[1], index[2], index[3], w[0], w[1], w[2], w[3]};
    }
    return out;
}

std::shared_ptr<Asset> LoadMesh(ByteSpan bytes, const AssetLoadContext&) {
    const Json document = ParseObject(bytes);
    const std::vector<float> positions = FlatNumbers(document["vertices"], "vertices", 3);
    // The vertex count that the attributes, bone weights and triangle indices below are checked
    // against.
    const size_t n = positions.size() / 3;
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    vertices.reserve(n);
    for (size_t i = 0; i < positions.size(); i += 3)
        vertices.emplace_back(positions[i], positions[i + 1], positions[i + 2]);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(Groups<Vector3, 3>(document["normals"], "normals", n,
                                        [](const float* f) { return Vector3(f[0], f[1], f[2]); }));
    mesh->SetUVs(Groups<Vector2, 2>(document["uv"], "uv", n, [](const float* f) { return Vector2(f[0], f[1]); }));
    mesh->SetColors(Groups<Color, 4>(document["colors"], "colors", n,
                                     [](const float* f) { return Color(f[0], f[1], f[2], f[3]); }));
    // Read ahead of the bone weights because their number is the upper bound for bone indices.
    const std::vector<float> poses = FlatNumbers(document["bindposes"], "bindposes", 16);
    std::vector<Matrix4x4> bindposes(poses.size() / 16);
    for (size_t b = 0; b < bindposes.size(); ++b) {
        for (int i = 0; i < 16; ++i)
            bindposes[b][i] = poses[b * 16 + static_cast<size_t>(i)];  // column after column
    }
    // Must stay before the next line, which moves `bindposes` away and would leave its size
    // useless as a bound.
    mesh->SetBoneWeights(ReadBoneWeights(document, n, bindposes.size()));
    mesh->SetBindposes(std::move(bindposes));
    const Json& submeshes = document["submeshes"];
    // At least one submesh is required, though a submesh may itself be an empty list.
    if (!submeshes.IsArray() || submeshes.Size() == 0) Fault("submeshes", "expects a list of triangle lists");
    mesh->SetSubMeshCount(static_cast<int32_t>(submeshes.Size()));
    for (size_t s = 0; s < submeshes.Size(); ++s) {
        const std::string member = Format("submeshes[{0}]", s);
        const std::vector<float> flat = FlatNumbers(submeshes[s], member, 3);
        std::vector<int32_t> triangles;
        triangles.reserve(flat.size());
        for (const float f : flat) {
            // Same test as for bone indices: with 4 vertices, 0 to 3 pass, while 4, -1 and 1.5
            // fault.
            if (f < 0 || f >= static_cast<float>(n) || f != static_cast<float>(static_cast<int32_t>(f))) {
                Fault(member, Format("{0} names none of the {1} vertices", f, n));
            }
            triangles.push_back(static_cast<int32_t>(f));
        }
        mesh->SetTriangles(std::move(triangles), static_cast<int32_t>(s));
    }
    // Needs the triangles, so it follows the submesh loop. Only an absent "normals" asks for it;
    // an empty list leaves the mesh with none set.
    if (document["normals"].IsNull() && n > 0) mesh->RecalculateNormals();
    return mesh;
}

// ---- shaders, materials, fonts -------------------------------------------------------------------

std::shared_ptr<Asset> LoadShader(ByteSpan bytes, const AssetLoadContext& context) {
    // Compiling needs the window; a shader that does not compile is logged by name and is none.
    return Shader::Create(context.name, std::string(AsText(bytes)));
}

// A plain text is a shader's name, looked up among the known shaders; anything else must be an
// asset reference.
std::shared_ptr<Shader> MaterialShader(const Json& v, const AssetLoadContext& context) {
    if (v.IsString()) {
        auto shader = Shader::Find(v.AsString());
        if (!shader) Fault("shader", Format("no shader is named '{0}'", v.AsString()));
        return shader;
    }
    return AssetMember<Shader>(v, "shader", "shader", context);
}

// The shape of the JSON value picks the property's kind: number, object, list of 16, or list of 2
// to 4. Whether the shader declares such a property is not looked at here.
void SetProperty(Material& material, const std::string& name, const Json& v, const AssetLoadContext& context) {
    const std::string member = "properties." + name;
    if (v.IsNumber()) {
        material.SetFloat(name, Number(v, member));
    } else if (v.IsObject()) {
        // Asks for the base class Texture, so a reference may set "type" to another kind of
        // texture, such as "cubemap".
        material.SetTexture(name, AssetMember<Texture>(v, member, "texture", context));
    } else if (v.IsArray() && v.Size() == 16) {
        // The length is known to be 16, so the fallback goes unused. The numbers fill the matrix
        // by flat index, in the same order as a mesh's bind poses.
        const auto m = Numbers(v, member, std::array<float, 16>{});
        Matrix4x4 matrix;
        for (int i = 0; i < 16; ++i)
            matrix[i] = m[static_cast<size_t>(i)];
        material.SetMatrix(name, matrix);
    } else if (v.IsArray() && v.Size() >= 2 && v.Size() <= 4) {
        // Components not given stay 0: [1, 0.5] becomes (1, 0.5, 0, 0), and a colour of three
        // numbers gets an alpha of 0.
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < v.Size(); ++i)
            f[i] = Number(v[i], member);
        material.SetVector(name, Vector4(f[0], f[1], f[2], f[3]));
    } else {
        Fault(member, "expects a number, a list of 2 to 4 or 16 numbers, or {\"asset\": path}");
    }
}

std::shared_ptr<Asset> LoadMaterial(ByteSpan bytes, const AssetLoadContext& context) {
    const Json document = ParseObject(bytes);
    // The shader is resolved first, so a material without a usable one faults before its
    // properties are read.
    auto material = std::make_shared<Material>(MaterialShader(document["shader"], context));
    const Json& properties = document["properties"];
    if (!properties.IsNull() && !properties.IsObject()) Fault("properties", "expects an object");
    if (properties.IsObject()) {
        for (const auto& [name, value] : properties.Members())
            SetProperty(*material, name, value, context);
    }
    const Json& keywords = document["keywords"];
    if (!keywords.IsNull() && !keywords.IsArray()) Fault("keywords", "expects a list of texts");
    for (const Json& keyword : keywords.Items()) {
        if (!keyword.IsString()) Fault("keywords", "expects a list of texts");
        material->EnableKeyword(keyword.AsString());
    }
    // Left out, the material keeps the queue it was constructed with. Both ends of the range are
    // allowed, and a fraction is dropped: 2450.9 becomes 2450.
    if (!document["renderQueue"].IsNull()) {
        const float queue = Number(document["renderQueue"], "renderQueue");
        if (queue < 0 || queue > 5000) Fault("renderQueue", "expects 0 to 5000");
        material->SetRenderQueue(static_cast<int32_t>(queue));
    }
    material->enableInstancing = Flag(document["enableInstancing"], "enableInstancing", false);
    return material;
}

// Checks only the opening tag and keeps a copy of the bytes for the Font. The first tag needs its
// explicit length of 4, as it begins with a zero byte that would otherwise end the text at once.
std::shared_ptr<Asset> LoadFont(ByteSpan bytes, const AssetLoadContext&) {
    // TrueType, OpenType and collections open with one of these tags.
    static constexpr std::string_view tags[] = {std::string_view("\0\1\0\0", 4), "true", "OTTO", "ttcf"};
    // A file shorter than four bytes gives a shorter head, which equals no tag and is turned down
    // as not a font.
    const std::string_view head = AsText(bytes.first(std::min<size_t>(bytes.size(), 4)));
    if (std::find(std::begin(tags), std::end(tags), head) == std::end(tags)) throw FormatError("not a font file");
    return std::make_shared<Font>(Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

// Layout: magic, settings length as four little-endian bytes, settings, PNG. The settings are not
// checked here; LoadTexture accepts at most kMaxSettings bytes of them, holding a JSON object.
Bytes PackTexture(std::string_view settings, ByteSpan png) {
    Bytes out = ToBytes(kTextureMagic);
    const auto length = static_cast<uint32_t>(settings.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    out.insert(out.end(), settings.begin(), settings.end());
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

// The tags "texture" and "shader" are also the ones the loaders above use to look up references,
// so renaming one here means renaming it there.
void RegisterRenderAssets() {
    AssetLoaders::Register("texture", LoadTexture);
    AssetLoaders::Register("cubemap", LoadCubemap);
    AssetLoaders::Register("sprite", LoadSprite);
    AssetLoaders::Register("spriteatlas", LoadSpriteAtlas);
    AssetLoaders::Register("mesh", LoadMesh);
    AssetLoaders::Register("shader", LoadShader);
    AssetLoaders::Register("material", LoadMaterial);
    AssetLoaders::Register("font", LoadFont);
    // The first pair is spelled out so that the list's element type can be deduced; the others
    // convert to it.
    for (const auto& [extension, type] : {std::pair{".png", "texture"},
                                          {".cubemap", "cubemap"},
                                          {".sprite", "sprite"},
                                          {".atlas", "spriteatlas"},
                                          {".mesh", "mesh"},
                                          {".shader", "shader"},
                                          {".mat", "material"},
                                          {".ttf", "font"}}) {
        AssetLoaders::RegisterExtension(extension, type);
    }
}

}  // namespace Engine
