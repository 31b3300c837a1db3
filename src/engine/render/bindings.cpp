/*
 * Describes the renderer's C++ types to the script type registry, so that scripts can create them,
 * read and write their values and call them. BindRender runs one helper per subject, and each
 * helper chains declarations on the builder that the registry returns for a type. Member pointers
 * are used where the C++ signature suits scripts as it stands; lambdas step in to choose an
 * overload, convert an argument or handle null. Within the helpers a base class is declared before
 * the classes that name it as their base, and this order should survive any regrouping.
 */
#include "engine/render/bindings.h"

#include "core/bytes.h"
#include "engine/assets/setting_values.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/cubemap.h"
#include "engine/render/debug_draw.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/primitives.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"

namespace Engine {

namespace {

using Script::Defaults;

/// The setters of shader values, shared by materials, property blocks and the globals.
template <class T>
void ShaderValues(Script::ClassBuilder<T>& b) {
    // Any T passed here must offer all of these members, with Has behind the script name
    // HasProperty. The builder comes by reference, so the methods join the class its caller has
    // begun. Arrays are taken by value and moved on, which spares a second copy of what may be a
    // long list, while getters take a const T and so cannot change the values they read.
    b.Method("SetFloat", [](T& p, const std::string& n, float v) { p.SetFloat(n, v); })
        .Method("SetInt", [](T& p, const std::string& n, int32_t v) { p.SetInt(n, v); })
        .Method("SetVector", [](T& p, const std::string& n, const Vector4& v) { p.SetVector(n, v); })
        .Method("SetColor", [](T& p, const std::string& n, const Color& v) { p.SetColor(n, v); })
        .Method("SetTexture", [](T& p, const std::string& n, const std::shared_ptr<Texture>& v) { p.SetTexture(n, v); })
        .Method("GetFloat", [](const T& p, const std::string& n) { return p.GetFloat(n); })
        .Method("GetVector", [](const T& p, const std::string& n) { return p.GetVector(n); })
        .Method("GetColor", [](const T& p, const std::string& n) { return p.GetColor(n); })
        .Method("GetTexture", [](const T& p, const std::string& n) { return p.GetTexture(n); })
        .Method("SetVectorArray",
                [](T& p, const std::string& n, std::vector<Vector4> v) { p.SetVectorArray(n, std::move(v)); })
        .Method("SetMatrixArray",
                [](T& p, const std::string& n, std::vector<Matrix4x4> v) { p.SetMatrixArray(n, std::move(v)); })
        .Method("SetMatrix", [](T& p, const std::string& n, const Matrix4x4& v) { p.SetMatrix(n, v); })
        .Method("GetMatrix", [](const T& p, const std::string& n) { return p.GetMatrix(n); })
        .Method("GetVectorArray", [](const T& p, const std::string& n) { return p.GetVectorArray(n); })
        .Method("GetMatrixArray", [](const T& p, const std::string& n) { return p.GetMatrixArray(n); })
        .Method("HasProperty", [](const T& p, const std::string& n) { return p.Has(n); });
}

// Declares the image types together with the sprites, atlases and fonts. Texture comes before
// Texture2D, RenderTexture and Cubemap, which name it as their base and so share its size, filter
// and wrap properties instead of repeating them.
void BindTextures(Script::Types& types) {
    types.Enum<FilterMode>("Engine.FilterMode");
    types.Enum<TextureWrapMode>("Engine.TextureWrapMode");
    // A property given one accessor has no setter: scripts can change the filter and wrap modes,
    // but only read the size, readability and mipmaps.
    types.Class<Texture, Asset>("Engine.Texture")
        .Property("width", &Texture::width)
        .Property("height", &Texture::height)
        .Property("filterMode", &Texture::filterMode, &Texture::SetFilterMode)
        .Property("wrapMode", &Texture::wrapMode, &Texture::SetWrapMode)
        .Property("isReadable", &Texture::isReadable)
        .Property("mipmaps", &Texture::mipmaps);
    types.Enum<TextureFormat>("Engine.TextureFormat");
    // There are two ways to construct one: from the size alone, as in (64, 64), or with a format
    // and a mipmap flag as well. The default stands in for the fifth argument, so four arguments
    // are enough for the longer form.
    types.Class<Texture2D, Texture>("Engine.Texture2D")
        .Constructor<int32_t, int32_t>()
        // The last argument asks for linear colour: every texture is read linearly here.
        .Constructor([](int32_t w, int32_t h, TextureFormat format, bool mipmaps,
                        bool) { return std::make_shared<Texture2D>(w, h, format, mipmaps); },
                     Defaults(false))
        .Property("format", &Texture2D::format)
        .Method("LoadRawTextureData", [](Texture2D& t, const Bytes& bytes) { t.LoadRawTextureData(bytes); })
        .Method("LoadImage",
                [](Texture2D& t, const Bytes& png) { return t.LoadImage(std::string(png.begin(), png.end())); })
        .Method("EncodeToPNG",
                [](const Texture2D& t) {
                    // The encoder returns its binary data in a std::string, while scripts handle
                    // Bytes, so the range is copied across. Copying by iterators keeps zero bytes,
                    // which a C string would stop at. LoadImage makes the opposite conversion.
                    const std::string png = t.EncodeToPNG();
                    return Bytes(png.begin(), png.end());
                })
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("GetPixels32", &Texture2D::GetPixels32)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("Reinitialize", &Texture2D::Reinitialize)
        .Method("Apply", &Texture2D::Apply)
        .Method("ReadPixels",
                [](Texture2D& t, const Rect& r, int32_t x, int32_t y) {
                    // The casts drop fractions toward zero and do not round: a width of 63.9 reads
                    // 63 pixels. Scripts that compute the rectangle should pass whole numbers. x
                    // and y are already integers and go through unchanged.
                    t.ReadPixels(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), static_cast<int32_t>(r.width),
                                 static_cast<int32_t>(r.height), x, y);
                })
        .StaticProperty("whiteTexture", &Texture2D::whiteTexture);
    // The two ways to get a render texture differ in their defaults: the constructor passes 24 as
    // its third argument when a script leaves it out, while GetTemporary fills its last argument
    // with 0. A script that moves from one to the other should therefore give the value
    // explicitly.
    types.Class<RenderTexture, Texture>("Engine.RenderTexture")
        .Constructor([](int32_t w, int32_t h, int32_t d) { return std::make_shared<RenderTexture>(w, h, d); },
                     Defaults(24))
        .Property("depth", &RenderTexture::depth)
        .Method("Create", &RenderTexture::Create)
        .Method("Release", &RenderTexture::Release)
        .Method("IsCreated", &RenderTexture::IsCreated)
        .StaticProperty("active", &RenderTexture::active, &RenderTexture::SetActive)
        .Static("GetTemporary", &RenderTexture::GetTemporary, Defaults(0))
        .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary);
    types.Enum<CubemapFace>("Engine.CubemapFace");
    types.Class<Cubemap, Texture>("Engine.Cubemap")
        .Constructor<int32_t>()
        .Method("SetPixels32", &Cubemap::SetPixels32)
        .Method("GetPixel", &Cubemap::GetPixel)
        .Method("Apply", &Cubemap::Apply);
    // No constructor is declared, so Create is the way to make a sprite through this binding. When
    // its last two arguments are left out they become the pivot (0.5, 0.5) and 100. The properties
    // have getters only, so a different pivot or rectangle calls for another sprite.
    types.Class<Sprite, Asset>("Engine.Sprite")
        .Static("Create", &Sprite::Create, Defaults(Vector2(0.5f, 0.5f), 100.0f))
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Property("bounds", &Sprite::bounds);
    // CanBindTo takes a sprite by reference in C++, so the lambda tests the handle first: a null
    // sprite gives false and is never dereferenced.
    types.Class<SpriteAtlas, Asset>("Engine.SpriteAtlas")
        .Property("tag", &SpriteAtlas::tag)
        .Property("spriteCount", &SpriteAtlas::spriteCount)
        .Method("GetSprite", &SpriteAtlas::GetSprite)
        .Method("GetSprites", &SpriteAtlas::GetSprites)
        .Method("CanBindTo",
                [](const SpriteAtlas& a, const std::shared_ptr<Sprite>& s) { return s && a.CanBindTo(*s); });
    // The __call entry lets a script call the object itself like a function, with the same effect
    // as its Invoke method. Code that expects a plain callback can thus be handed this object.
    types.Class<AtlasRequestCallback>("Engine.AtlasRequestCallback")
        .Method("Invoke", &AtlasRequestCallback::Invoke)
        .Meta("__call", [](AtlasRequestCallback& c, const std::shared_ptr<SpriteAtlas>& a) { c.Invoke(a); });
    // The accessors run once, here, and the address of the event each returns is what the registry
    // receives. Both events must therefore stay at the same address for as long as scripts can
    // reach them.
    types.Class<SpriteAtlasManager>("Engine.SpriteAtlasManager")
        .StaticEvent("atlasRequested", &SpriteAtlasManager::atlasRequested())
        .StaticEvent("atlasRegistered", &SpriteAtlasManager::atlasRegistered());
    types.Class<Font, Asset>("Engine.Font").Property("bytes", &Font::bytes);
}

// Declares shaders, materials and property blocks. Materials and blocks both pass through
// ShaderValues, so a value setter added there reaches both at once; the global setters on Shader
// are written out separately and need their own line.
void BindMaterials(Script::Types& types) {
    // The SetGlobal functions are static and write to the one set that ShaderGlobals::Values()
    // returns, looked up on each call. They cover floats, vectors, colours and textures; integers,
    // matrices and arrays have no global setter in this class.
    types.Class<Shader, Asset>("Engine.Shader")
        .Static("Find", &Shader::Find)
        .Static("EnableKeyword", &Shader::EnableKeyword)
        .Static("DisableKeyword", &Shader::DisableKeyword)
        .Static("IsKeywordEnabled", &Shader::IsKeywordEnabled)
        .Static("SetGlobalFloat", [](const std::string& n, float v) { ShaderGlobals::Values().SetFloat(n, v); })
        .Static("SetGlobalVector",
                [](const std::string& n, const Vector4& v) { ShaderGlobals::Values().SetVector(n, v); })
        .Static("SetGlobalColor", [](const std::string& n, const Color& v) { ShaderGlobals::Values().SetColor(n, v); })
        .Static("SetGlobalTexture", [](const std::string& n,
                                       const std::shared_ptr<Texture>& v) { ShaderGlobals::Values().SetTexture(n, v); })
        .Property("renderQueue", &Shader::renderQueue)
        .Property("passCount", &Shader::passCount)
        .Property("isSupported", &Shader::isSupported)
        .Method("FindPass", &Shader::FindPass);
    // The builder is kept in a variable because ShaderValues takes it by non-const reference,
    // which the temporary from types.Class could not bind to.
    auto material = types.Class<Material, Asset>("Engine.Material");
    // Both constructors take one argument and are told apart by its type: a shader starts a new
    // material, while a material goes through the copy constructor, which makes a separate object.
    material.Constructor([](const std::shared_ptr<Shader>& s) { return std::make_shared<Material>(s); })
        .Constructor([](const std::shared_ptr<Material>& m) { return std::make_shared<Material>(*m); })
        .Property("shader", &Material::shader, &Material::SetShader)
        .Field("enableInstancing", &Material::enableInstancing)
        .Property("color", &Material::color, &Material::SetColorValue)
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
        .Property("mainTextureOffset", &Material::mainTextureOffset, &Material::SetMainTextureOffset)
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
        .Property("shaderKeywords", &Material::shaderKeywords, &Material::SetShaderKeywords)
        .Property("passCount", &Material::passCount)
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
        .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial)
        .Method("Lerp", &Material::Lerp);
    ShaderValues(material);
    // A block has no Asset base, unlike a material. It is made empty by its constructor, filled
    // through the shared setters and handed to a renderer with SetPropertyBlock, and Clear lets a
    // script use the same block again.
    auto block = types.Class<MaterialPropertyBlock>("Engine.MaterialPropertyBlock");
    block.Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::isEmpty)
        .Method("Clear", &MaterialPropertyBlock::Clear);
    ShaderValues(block);
}

// Declares meshes and the bone weights they carry. Vertex data passes through whole-list
// properties, so a script builds a list and assigns it in one step.
void BindMeshes(Script::Types& types) {
    // Each index belongs with the weight of the same number: boneIndex2 is the bone whose
    // influence is weight2. A vertex can thus follow up to four bones.
    types.Value<BoneWeight>("Engine.BoneWeight")
        .Constructor<>()
        .Field("boneIndex0", &BoneWeight::boneIndex0)
        .Field("boneIndex1", &BoneWeight::boneIndex1)
        .Field("boneIndex2", &BoneWeight::boneIndex2)
        .Field("boneIndex3", &BoneWeight::boneIndex3)
        .Field("weight0", &BoneWeight::weight0)
        .Field("weight1", &BoneWeight::weight1)
        .Field("weight2", &BoneWeight::weight2)
        .Field("weight3", &BoneWeight::weight3);
    // Some setters go through lambdas because the C++ function has more than one form: the
    // triangles property calls SetTriangles without a submesh, and the method of that name passes
    // one. Sphere gets 24 when its argument is left out.
    types.Class<Mesh, Asset>("Engine.Mesh")
        .Constructor<>()
        .Property("vertices", &Mesh::vertices, &Mesh::SetVertices)
        .Property("boneWeights", &Mesh::boneWeights, &Mesh::SetBoneWeights)
        .Property("bindposes", &Mesh::bindposes, &Mesh::SetBindposes)
        .Property("normals", &Mesh::normals, &Mesh::SetNormals)
        .Property("uv", &Mesh::uv, &Mesh::SetUVs)
        .Property(
            "colors",
            [](const Mesh& m) {
                // The mesh hands out Color32 entries, while scripts work with Color, so each read
                // converts the whole list into a new one. Changing an element of the result leaves
                // the mesh as it was until the list is assigned back. In a loop, read the property
                // once beforehand.
                std::vector<Color> colours;
                for (const Color32& c : m.colors32())
                    colours.emplace_back(c);
                return colours;
            },
            &Mesh::SetColors)
        .Property("triangles", &Mesh::triangles, [](Mesh& m, std::vector<int32_t> t) { m.SetTriangles(std::move(t)); })
        .Property("vertexCount", &Mesh::vertexCount)
        .Property("subMeshCount", &Mesh::subMeshCount, &Mesh::SetSubMeshCount)
        .Property("bounds", &Mesh::bounds, &Mesh::SetBounds)
        .Method("SetTriangles", [](Mesh& m, std::vector<int32_t> t, int32_t s) { m.SetTriangles(std::move(t), s); })
        .Method("SetUVs",
                [](Mesh& m, int32_t channel, std::vector<Vector2> uv) {
                    // Another channel throws instead of silently overwriting channel 0. The test
                    // comes before the list is moved, so a refused call leaves the mesh's
                    // coordinates unchanged.
                    if (channel != 0) throw NotSupportedError("meshes have one texture coordinate channel, 0");
                    m.SetUVs(std::move(uv));
                })
        .Method("GetTriangles", [](const Mesh& m, int32_t s) { return m.GetTriangles(s); })
        .Method("RecalculateBounds", &Mesh::RecalculateBounds)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals)
        .Method("Clear", &Mesh::Clear)
        .Static("Cube", &Mesh::Cube)
        .Static("Sphere", &Mesh::Sphere, Defaults(24))
        .Static("Quad", &Mesh::Quad);
}

// Declares the camera with its enums. Projection and clearing values are bound straight to the
// camera's members, while the pixel sizes and the aspect have getters only and cannot be assigned
// from scripts.
void BindCameras(Script::Types& types) {
    types.Enum<CameraClearFlags>("Engine.CameraClearFlags");
    types.Enum<CameraRenderType>("Engine.CameraRenderType");
    // The static properties main, allCameras and allCamerasCount can be read without an instance
    // and have no setter. Members bound by pointer, such as rect and targetTexture, are written
    // with no setter function in between, so a check or side effect on assignment would mean
    // changing the binding to a Property with accessors.
    types.Class<Camera, Component>("Engine.Camera")
        .Setting("orthographic", &Camera::orthographic)
        .Setting("orthographicSize", &Camera::orthographicSize)
        .Setting("fieldOfView", &Camera::fieldOfView)
        .Setting("nearClipPlane", &Camera::nearClipPlane)
        .Setting("farClipPlane", &Camera::farClipPlane)
        .Setting("clearFlags", &Camera::clearFlags)
        .Setting("backgroundColor", &Camera::backgroundColor)
        .Setting("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Setting("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture)
        .StaticProperty("main", &Camera::main)
        .StaticProperty("allCameras", &Camera::allCameras)
        .StaticProperty("allCamerasCount", &Camera::allCamerasCount)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Property("aspect", &Camera::aspect)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .Method("Render", &Camera::Render)
        .Method("RenderWithShader", &Camera::RenderWithShader)
        .Method("SetReplacementShader", &Camera::SetReplacementShader)
        .Method("ResetReplacementShader", &Camera::ResetReplacementShader)
        .Field("imageEffects", &Camera::imageEffects)
        .Field("cameraStack", &Camera::cameraStack)
        .Field("renderType", &Camera::renderType)
        .Method("AddCommandBuffer", &Camera::AddCommandBuffer)
        .Method("RemoveCommandBuffer", &Camera::RemoveCommandBuffer)
        .Method("RemoveCommandBuffers", &Camera::RemoveCommandBuffers)
        .Method("RemoveAllCommandBuffers", &Camera::RemoveAllCommandBuffers)
        .Method("GetCommandBuffers", &Camera::GetCommandBuffers)
        .Property("commandBufferCount", &Camera::commandBufferCount);
}

// Declares what a script needs to record rendering work: the points in a camera's frame, the
// targets, the buffer and the pipeline's passes. A filled buffer is attached with the camera's
// AddCommandBuffer or run at once by Graphics.ExecuteCommandBuffer.
void BindCommands(Script::Types& types) {
    types.Enum<CameraEvent>("Engine.CameraEvent");
    // The script name differs from the C++ name RenderTarget, so search for both when changing it.
    // No constructor is declared; scripts get a target from one of the three static functions.
    types.Value<RenderTarget>("Engine.RenderTargetIdentifier")
        .Static("CameraTarget", &RenderTarget::Camera)
        .Static("Of", &RenderTarget::Of)
        .Static("Temporary", &RenderTarget::Temporary);
    // Blit is registered twice and the forms differ in the type of the source, a render target or
    // a texture. Leaving out the last two arguments gives a null material and pass -1 in both, so
    // the defaults must be kept alike. The null is written as a typed shared_ptr because a bare
    // nullptr would not carry the material type.
    types.Class<CommandBuffer>("Engine.CommandBuffer")
        .Constructor<>()
        .Field("name", &CommandBuffer::name)
        .Property("sizeInCommands", &CommandBuffer::sizeInCommands)
        .Method("Clear", &CommandBuffer::Clear)
        .Method("GetTemporaryRT", &CommandBuffer::GetTemporaryRT, Defaults(0))
        .Method("ReleaseTemporaryRT", &CommandBuffer::ReleaseTemporaryRT)
        .Method("SetRenderTarget", &CommandBuffer::SetRenderTarget)
        .Method("ClearRenderTarget", &CommandBuffer::ClearRenderTarget)
        .Method("DrawMesh", &CommandBuffer::DrawMesh, Defaults(0, -1))
        .Method("DrawRenderer", &CommandBuffer::DrawRenderer, Defaults(std::shared_ptr<Material>()))
        .Method(
            "Blit",
            [](CommandBuffer& b, const RenderTarget& from, const RenderTarget& to,
               const std::shared_ptr<Material>& material, int32_t pass) { b.Blit(from, to, material, pass); },
            Defaults(std::shared_ptr<Material>(), -1))
        .Method(
            "Blit",
            [](CommandBuffer& b, const std::shared_ptr<Texture>& from, const RenderTarget& to,
               const std::shared_ptr<Material>& material, int32_t pass) { b.Blit(from, to, material, pass); },
            Defaults(std::shared_ptr<Material>(), -1))
        .Method("SetGlobalFloat", &CommandBuffer::SetGlobalFloat)
        .Method("SetGlobalColor", &CommandBuffer::SetGlobalColor)
        .Method("SetGlobalTexture", &CommandBuffer::SetGlobalTexture);
    // All three functions are static, so a pass is added for the pipeline as a whole and not for
    // an object that a script holds. Whoever adds a pass should also remove it.
    types.Class<RenderPipeline>("Engine.RenderPipeline")
        .Static("AddPass", &RenderPipeline::AddPass)
        .Static("RemovePass", &RenderPipeline::RemovePass)
        .Static("RemoveAllPasses", &RenderPipeline::RemoveAllPasses);
}

// Declares the renderer components and the settings they draw with. Renderer comes first because
// the mesh, skinned and sprite renderers inherit its materials, sorting and property blocks.
void BindRenderers(Script::Types& types) {
    // The materials and sharedMaterials properties read through different getters but write
    // through the same SetSharedMaterials; for a single material the setters differ too. The
    // overloads with an index address one material's block, those without it the renderer's.
    // GetPropertyBlock returns nothing: it fills the block that the script passes in.
    types.Class<Renderer, Component>("Engine.Renderer")
        .Setting("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("material", &Renderer::material, &Renderer::SetMaterial)
        .Property("materials", &Renderer::materials, &Renderer::SetSharedMaterials)
        .Setting("lightmapIndex", &Renderer::lightmapIndex)
        .Setting("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
        .Setting("sortingLayerID", &Renderer::sortingLayerID)
        .Setting("sortingOrder", &Renderer::sortingOrder)
        .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
        .Property("bounds", &Renderer::bounds)
        .Property("isVisible", &Renderer::isVisible)
        .Method("SetPropertyBlock", [](Renderer& r, const MaterialPropertyBlock& b) { r.SetPropertyBlock(b); })
        .Method("SetPropertyBlock",
                [](Renderer& r, const MaterialPropertyBlock& b, int32_t index) { r.SetPropertyBlock(b, index); })
        .Method("GetPropertyBlock", [](const Renderer& r, MaterialPropertyBlock& b) { r.GetPropertyBlock(b); })
        .Method("GetPropertyBlock",
                [](const Renderer& r, MaterialPropertyBlock& b, int32_t index) { r.GetPropertyBlock(b, index); });
    // The getter lambda returns by value, so scripts receive a copy of the list, and appending to
    // it does not change the lightmaps in use. To change them, assign a whole list, which replaces
    // the old one.
    types.Class<LightmapSettings>("Engine.LightmapSettings")
        .StaticProperty(
            "lightmaps", [] { return LightmapSettings::lightmaps(); },
            [](std::vector<std::shared_ptr<Texture>> maps) { LightmapSettings::lightmaps() = std::move(maps); });
    // Both names lead to the same member, so assigning mesh also changes what sharedMesh reads.
    // Unlike a renderer's material and sharedMaterial, there are no separate accessors behind
    // them.
    types.Class<MeshFilter, Component>("Engine.MeshFilter")
        .Setting("sharedMesh", &MeshFilter::mesh)
        .Field("mesh", &MeshFilter::mesh);
    // It adds no members of its own, but needs its declaration so that scripts can name the type;
    // everything it offers comes from Renderer.
    types.Class<MeshRenderer, Renderer>("Engine.MeshRenderer");
    types.Class<SkinnedMeshRenderer, Renderer>("Engine.SkinnedMeshRenderer")
        .Setting("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Setting("bones", &SkinnedMeshRenderer::bones)
        .Setting("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds)
        .Method("BoneMatrices", &SkinnedMeshRenderer::BoneMatrices);
    types.Class<SpriteRenderer, Renderer>("Engine.SpriteRenderer")
        .Setting("sprite", &SpriteRenderer::sprite)
        .Setting("color", &SpriteRenderer::color)
        .Setting("flipX", &SpriteRenderer::flipX)
        .Setting("flipY", &SpriteRenderer::flipY);
    // Layers are reached through static functions that convert between a name, an ID and a layer
    // value. The ID and the value are separate numbers: a renderer stores the ID in
    // sortingLayerID.
    types.Class<SortingLayer>("Engine.SortingLayer")
        .Static("NameToID", &SortingLayer::NameToID)
        .Static("IDToName", &SortingLayer::IDToName)
        .Static("GetLayerValueFromID", &SortingLayer::GetLayerValueFromID)
        .Static("GetLayerValueFromName", &SortingLayer::GetLayerValueFromName)
        .StaticProperty("layers", &SortingLayer::layers);
}

// Declares the drawing calls and scene-wide settings that scripts use without holding an object;
// apart from the PrimitiveType enum, everything here is static.
void BindDrawing(Script::Types& types) {
    // Graphics::Blit wants a plain material pointer. The shared_ptr parameter keeps the material
    // alive for the length of the call, and a left-out material arrives as a null pointer with
    // pass -1.
    types.Class<Graphics>("Engine.Graphics")
        .Static(
            "Blit",
            [](const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
               const std::shared_ptr<Material>& material,
               int32_t pass) { Graphics::Blit(source, destination, material.get(), pass); },
            Defaults(std::shared_ptr<Material>(), -1))
        .Static("ExecuteCommandBuffer",
                [](const std::shared_ptr<CommandBuffer>& b) {
                    // A null buffer is skipped, so a script may pass one that it has not created
                    // yet.
                    if (b) b->Execute();
                })
        .StaticProperty("drawCalls", &Graphics::drawCalls);
    types.Class<RenderSettings>("Engine.RenderSettings")
        .StaticProperty("ambientLight", &RenderSettings::ambientLight, &RenderSettings::SetAmbientLight)
        .StaticProperty("fog", &RenderSettings::fog, &RenderSettings::SetFog)
        .StaticProperty("fogColor", &RenderSettings::fogColor, &RenderSettings::SetFogColor)
        .StaticProperty("fogStartDistance", &RenderSettings::fogStartDistance, &RenderSettings::SetFogStartDistance)
        .StaticProperty("fogEndDistance", &RenderSettings::fogEndDistance, &RenderSettings::SetFogEndDistance)
        .StaticProperty("customReflection", &RenderSettings::customReflection, &RenderSettings::SetCustomReflection)
        .Static("SetLight", &RenderSettings::SetLight);
    types.Enum<PrimitiveType>("Engine.PrimitiveType");
    types.Class<Primitives>("Engine.Primitives").Static("Create", &Primitives::Create);
    // A line or ray drawn without the optional arguments is opaque white, with 0 as the last
    // value.
    types.Class<DebugDraw>("Engine.DebugDraw")
        .Static("Line", &DebugDraw::Line, Defaults(Color(1, 1, 1, 1), 0.0f))
        .Static("Ray", &DebugDraw::Ray, Defaults(Color(1, 1, 1, 1), 0.0f));
    // Label and Measure share the default 24, so text measured without a size matches a label
    // drawn without one. Change both together, or layouts that rely on the defaults will drift.
    types.Class<Overlay>("Engine.Overlay")
        .Static("Label", &Overlay::Label, Defaults(24, Color(1, 1, 1, 1)))
        .Static("Measure", &Overlay::Measure, Defaults(24));
}

// Declares the quality options and the two enums that type them.
void BindQuality(Script::Types& types) {
    types.Enum<SkinWeights>("Engine.SkinWeights");
    types.Enum<AnisotropicFiltering>("Engine.AnisotropicFiltering");
    // StaticField binds the variables themselves, so a script's assignment lands in the same
    // storage that C++ code reads, with no setter to check the value or react to it.
    types.Class<QualitySettings>("Engine.QualitySettings")
        .StaticField("masterTextureLimit", &QualitySettings::masterTextureLimit)
        .StaticField("skinWeights", &QualitySettings::skinWeights)
        .StaticField("anisotropicFiltering", &QualitySettings::anisotropicFiltering)
        .StaticField("antiAliasing", &QualitySettings::antiAliasing);
}

}  // namespace

// Registers the render assets first and then declares every group. Textures come ahead of the
// materials, cameras and renderers that take them as values. Asset and Component serve as base
// classes here but are declared elsewhere. A new helper has to be called from this list, or its
// types stay unknown to scripts.
void BindRender(Script::Types& types) {
    RegisterRenderAssets();
    BindQuality(types);
    BindTextures(types);
    BindMaterials(types);
    BindMeshes(types);
    BindCameras(types);
    BindCommands(types);
    BindRenderers(types);
    BindDrawing(types);
}

}  // namespace Engine
