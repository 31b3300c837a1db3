// KTool's scene-object walks, geometry, MD5 texts and the device and network queries.
#include <fcntl.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netdb.h>

#include <cxxabi.h>
#include <atomic>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "core/loop.h"
#include "engine/animation/particle_system.h"
#include "engine/device/device.h"
#include "engine/device/stack_trace.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/player.h"
#include "framework/ktool.h"
#include "framework/util.h"
#include "script/types.h"

namespace Korvane {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Turns a pointer that must not be null into a reference; null throws NullValueError with a
// message naming what was absent, so callers need no check after it.
template <class T>
T& Required(T* value, const char* what) {
    if (!value) throw Engine::NullValueError(std::string(what) + " is none.");
    return *value;
}

// Runs f on the object before its descendants, and reads the child list only after f returns, so f
// must leave the object alive. The children are copied first, so a change to the list during the
// walk cannot invalidate the iteration.
void ForEachDepthFirst(SceneObject* object, const std::function<void(SceneObject*)>& f) {
    f(object);
    for (Transform* child : std::vector<Transform*>(object->GetTransform()->Children()))
        ForEachDepthFirst(child->GetSceneObject(), f);
}

/// The z-axis turn of a direction, by degrees.
Vector3 TurnAboutZ(const Vector3& v, float degrees) { return Engine::Quaternion::Euler(0, 0, degrees) * v; }

/// Signed offsets, in units of the spacing, of point i (1-based) of a line or fan of n points.
float Offset(int32_t i, int32_t n, bool addOneToOdd) {
    // This is n / 2 rounded up. For even n no point lies on the centre: n = 4 gives -1.5, -0.5,
    // 1.5, 0.5 for i = 1 to 4, so the values are symmetric but not in ascending order.
    const int32_t half = n / 2 + n % 2;
    if (n % 2 == 0) {
        const float m = static_cast<float>(i % half + 1);
        return i <= half ? 0.5f - m : m - 0.5f;
    }
    // For odd n the point at i == half is the centre. With n = 3, half is 2 and the offsets are
    // -1, 0, 1; addOneToOdd moves the outer two to -2 and 2.
    const float m = static_cast<float>(i % half + (addOneToOdd ? 1 : 0));
    if (i < half) return -m;
    // Needed as its own case: i % half is 0 here, but addOneToOdd would make m equal 1 and shift
    // the centre point.
    if (i == half) return 0;
    return m;
}

/// Name lookups still running; joined at exit, so no thread outlives the process's objects.
struct Lookups {
    // The flag is shared by the thread and the list entry, so it stays valid while the vector
    // moves its entries or erases them.
    struct Lookup {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex lock;
    std::vector<Lookup> running;
    ~Lookups() { Join(); }
    void Join() {
        // Takes the list under the lock but joins outside it, so a slow lookup does not block
        // another thread's Start. A lookup started after the swap is not waited for by this call.
        std::vector<Lookup> all;
        {
            std::lock_guard guard(lock);
            all.swap(running);
        }
        for (Lookup& l : all)
            l.thread.join();
    }
    /// Starts one, after joining those that have ended.
    template <class F>
    void Start(F work) {
        std::lock_guard guard(lock);
        // Destroying a std::thread that is still joinable ends the process, so each entry is
        // joined before it is erased. Only entries whose flag is set are joined, which keeps the
        // wait short while the lock is held.
        std::erase_if(running, [](Lookup& l) {
            if (!l.done->load()) return false;
            l.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        // The flag is set after work() returns, so a true value means the thread has nothing left
        // to do but exit.
        running.push_back({std::thread([work = std::move(work), done]() mutable {
                               work();
                               done->store(true);
                           }),
                           done});
    }
};

Lookups& RunningLookups() {
    Engine::Loop::Main();  // made first, so that it is still there when the lookups are joined
    static Lookups lookups;
    return lookups;
}

}  // namespace

// ---- Scene objects -------------------------------------------------------------------------------

void KTool::ResetLocalTransform(Transform* transform) {
    Transform& t = Required(transform, "The transform");
    t.SetLocalPosition(Vector3::zero);
    t.SetLocalRotation(Engine::Quaternion::identity);
    t.SetLocalScale(Vector3::one);
}

// A true flag keeps the transform's own rotation or scale; false resets it. The local position is
// cleared in either case.
void KTool::ResetTransform(Transform* transform, bool selfRotation, bool selfScale) {
    Transform& t = Required(transform, "The transform");
    t.SetLocalPosition(Vector3::zero);
    if (!selfRotation) t.SetLocalEulerAngles(Vector3::zero);
    if (!selfScale) t.SetLocalScale(Vector3::one);
}

// The reset must follow SetParent, since it places the child at the new parent's origin. This
// overload hands a null parent on to SetParent, while the SceneObject overload throws for one.
void KTool::SetChild(Transform* child, Transform* parent, bool selfRotation, bool selfScale) {
    Required(child, "The child").SetParent(parent, true);
    ResetTransform(child, selfRotation, selfScale);
}

void KTool::SetChild(SceneObject* child, SceneObject* parent, bool selfRotation, bool selfScale) {
    SetChild(Required(child, "The child").GetTransform(), Required(parent, "The parent").GetTransform(), selfRotation,
             selfScale);
}

// Copies local values only, so the two end up at the same world placement only if their parents'
// placements agree too.
void KTool::CopyTransformToTarget(Transform* sourceTrans, Transform* targetTrans) {
    const Transform& source = Required(sourceTrans, "The source");
    Transform& target = Required(targetTrans, "The target");
    target.SetLocalPosition(source.LocalPosition());
    target.SetLocalRotation(source.LocalRotation());
    target.SetLocalScale(source.LocalScale());
}

void KTool::DestroyGameObjectChildren(SceneObject* object) {
    Transform* transform = Required(object, "The object").GetTransform();
    const bool editing = Engine::App::isEditor() && !Engine::App::isPlaying();
    // Iterates over a copy, because SetParent(nullptr) below takes each child out of the list
    // being walked.
    for (Transform* child : std::vector<Transform*>(transform->Children())) {
        SceneObject* o = child->GetSceneObject();
        // Detached before either destroy call, so the object no longer lists the child whenever
        // the destruction itself happens.
        child->SetParent(nullptr, true);
        if (editing) {
            Engine::DestroyImmediate(o);
        } else {
            Engine::Destroy(o);
        }
    }
}

void KTool::SetLayer(SceneObject* object, int32_t layer) {
    ForEachDepthFirst(&Required(object, "The object"), [layer](SceneObject* o) { o->SetLayer(layer); });
}

// Walks the tree one level at a time with a list instead of recursion, so a deep hierarchy uses no
// extra call stack. The object itself is marked as well.
void KTool::SetStaticRecursively(SceneObject* object) {
    std::vector<SceneObject*> level = {&Required(object, "The object")};
    while (!level.empty()) {
        std::vector<SceneObject*> next;
        for (SceneObject* o : level) {
            o->SetStatic(true);
            for (Transform* child : o->GetTransform()->Children())
                next.push_back(child->GetSceneObject());
        }
        level = std::move(next);
    }
}

// Tests each child before its descendants, and finishes one branch before the next sibling. With
// duplicates, a match deep under the first child therefore wins over a second child of that name.
// The parent itself is never compared, and null means no match.
Transform* KTool::DFSFindObject(Transform* parent, const std::string& name) {
    for (Transform* child : Required(parent, "The parent").Children()) {
        if (child->GetSceneObject()->Name() == name) return child;
        if (Transform* found = DFSFindObject(child, name)) return found;
    }
    return nullptr;
}

// A miss is logged and still comes back as null, so callers must test the result; a null findTrans
// throws instead.
Transform* KTool::GetGameObject(const std::string& name, Transform* findTrans, bool /*isLog*/) {
    Transform* found = DFSFindObject(findTrans, name);
    if (!found) Log::Error("Find GemeObject Error: " + name);
    return found;
}

// Appends while climbing, so the path runs from the object up to the root: Hand under Arm under
// Hero gives "/Hand/Arm/Hero".
std::string KTool::GetRootPathName(Transform* transform) {
    std::string path;
    for (const Transform* t = &Required(transform, "The transform"); t; t = t->Parent())
        path += "/" + t->GetSceneObject()->Name();
    return path;
}

void KTool::AdjustCollidersCenterZ(SceneObject* object, float z) {
    Required(object, "The object");
    // Generic, because the box and sphere colliders are handled by the same calls: Center,
    // SetCenter and GetTransform.
    const auto adjust = [z](auto* collider) {
        Vector3 center = collider->Center();
        center.z = z - center.z - collider->GetTransform()->Position().z;
        collider->SetCenter(center);
    };
    for (auto* box : object->GetComponentsInChildren<Engine::BoxCollider>())
        adjust(box);
    for (auto* sphere : object->GetComponentsInChildren<Engine::SphereCollider>())
        adjust(sphere);
}

void KTool::ScaleParticleSystem(SceneObject* object, float scale) {
    const std::vector<Engine::ParticleSystem*> systems =
        Required(object, "The object").GetComponentsInChildren<Engine::ParticleSystem>(true);
    // Without particle systems the object's scale is set outright, so repeating the call changes
    // nothing more. The branch below multiplies the current values, so two calls with 2 give four
    // times the start size.
    if (systems.empty()) {
        object->GetTransform()->SetLocalScale(Vector3(scale, scale, 1));
        return;
    }
    const auto times = [scale](Engine::MinMax& range) {
        range.min *= scale;
        range.max *= scale;
    };
    for (Engine::ParticleSystem* system : systems) {
        times(system->main.startSize);
        times(system->main.startSpeed);
        times(system->main.startRotation);
        Transform* t = system->GetTransform();
        t->SetLocalScale(t->LocalScale() * scale);
    }
}

// Writes to the shared material, so other renderers using that same material see the new queue
// too. Systems without a renderer or material are skipped.
void KTool::SetParticleSystemRenderQueue(Transform* parent, int32_t renderQueue) {
    const SceneObject* root = Required(parent, "The parent").GetSceneObject();
    for (Engine::ParticleSystem* system : root->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        auto* renderer = system->GetSceneObject()->GetComponent<Engine::Renderer>();
        if (renderer && renderer->sharedMaterial()) renderer->sharedMaterial()->SetRenderQueue(renderQueue);
    }
}

// Hands out the one map by reference, so changes made by a caller are seen by FindShader. Its
// shared pointers keep each cached shader alive until the entry is removed.
std::map<std::string, std::shared_ptr<Engine::Shader>>& KTool::CacheShaders() {
    static std::map<std::string, std::shared_ptr<Engine::Shader>> shaders;
    return shaders;
}

std::shared_ptr<Engine::Shader> KTool::FindShader(const std::string& shaderName) {
    auto& cache = CacheShaders();
    if (const auto it = cache.find(shaderName); it != cache.end()) return it->second;
    auto shader = Engine::Shader::Find(shaderName);
    if (!shader) Log::Error("缺少Shader：{0}  ， 检查Graphics Settings的预置shader", {Engine::FormatArg(shaderName)});
    // A failed search is stored as null as well, so the error is logged once per name and later
    // calls return null without searching again.
    cache.emplace(shaderName, shader);
    return shader;
}

// Returns the full name held by the type registry rather than echoing the argument; an unknown
// name gives nullopt.
std::optional<std::string> KTool::FindType(const std::string& qualifiedTypeName) {
    const auto* info = Engine::Script::Types::Global().Find(qualifiedTypeName);
    if (!info) return std::nullopt;
    return info->fullName;
}

// ---- Geometry ------------------------------------------------------------------------------------

std::vector<Vector3> KTool::GetSmartNpcPoints(const Vector3& startDirection, int32_t nNum, const Vector3& pAnchorPos,
                                              float fAngle, float nRadius) {
    if (nNum < 0) throw Engine::ArgumentError("GetSmartNpcPoints: a negative count.");
    std::vector<Vector3> points;
    // Each offset is multiplied by fAngle, so three points at 30 degrees are turned by -30, 0 and
    // 30. startDirection is not normalised: its length times nRadius is the distance from the
    // anchor. A count of zero gives an empty list.
    for (int32_t i = 1; i <= nNum; ++i)
        points.push_back(pAnchorPos + TurnAboutZ(startDirection * nRadius, Offset(i, nNum, false) * fAngle));
    return points;
}

std::vector<Vector3> KTool::GetParallelPoints(const Vector3& startPos, const Vector3& startDirection, int32_t nNum,
                                              float meterInterval) {
    if (nNum < 0) throw Engine::ArgumentError("GetParallelPoints: a negative count.");
    const Vector3 side = TurnAboutZ(startDirection, 90);
    std::vector<Vector3> points;
    // Offsets run along side, across the heading. Two points with an interval of 2 land at -1 and
    // +1 from startPos, which itself gets a point only when nNum is odd.
    for (int32_t i = 1; i <= nNum; ++i)
        points.push_back(startPos + side * (Offset(i, nNum, true) * meterInterval));
    return points;
}

bool KTool::LineIntersectionPoint(Vector2& intersectPoint, const Vector2& ps1, const Vector2& pe1, const Vector2& ps2,
                                  const Vector2& pe2) {
    // Each line is written as a * x + b * y = c and the pair is solved by Cramer's rule. For
    // (0,0)-(2,2) and (0,2)-(2,0), det is -8 and the result is (1,1). The lines are treated as
    // endless, so the point may lie beyond the given ends.
    const float a1 = pe1.y - ps1.y, b1 = ps1.x - pe1.x, c1 = a1 * ps1.x + b1 * ps1.y;
    const float a2 = pe2.y - ps2.y, b2 = ps2.x - pe2.x, c2 = a2 * ps2.x + b2 * ps2.y;
    const float det = a1 * b2 - a2 * b1;
    intersectPoint = Vector2(0, 0);
    // Zero means the lines are parallel or coincide, or that a pair of ends is one point. The
    // caller then gets false and (0,0). The test is exact, so nearly parallel lines still give a
    // point, possibly very far away.
    if (det == 0) return false;
    intersectPoint = Vector2((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

Vector2 KTool::GetRelativePositionOfEllipse(float semiMajor, float semiMinor, float angle) {
    // Converts degrees to radians. The angle is the ellipse's parameter, not the direction of the
    // result: semi-axes 4 and 2 at 45 degrees give about (2.83, 1.41), which lies at about 27
    // degrees.
    const float radians = angle * 0.017453292f;
    return Vector2(std::cos(radians) * semiMajor, std::sin(radians) * semiMinor);
}

// ---- MD5 texts -----------------------------------------------------------------------------------

std::string KTool::MD5_Bytes(Engine::ByteSpan bytes) { return Engine::Text::ToUpperAscii(Util::md5ForBytes(bytes)); }

std::string KTool::MD5_Stream(std::istream& stream) {
    // Reads from the stream's current position to its end and holds it all in memory, so anything
    // consumed earlier is not part of the digest.
    const std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw Engine::IoError("MD5_Stream: the stream cannot be read");
    return MD5_Bytes(Engine::AsBytes(rest));
}

std::string KTool::MD5_File(const std::string& filePath) {
    // Standard exceptions do not leave this method: their type, message and stack trace are
    // returned as the text instead. A caller must therefore tell a digest from an error text by
    // its content.
    try {
        std::ifstream file(filePath, std::ios::binary);
        if (!file) throw Engine::IoError("Could not find file '" + filePath + "'.");
        return MD5_Stream(file);
    } catch (const std::exception& e) {
        int status = 0;
        // The demangled name is allocated with malloc, hence std::free below, which also accepts
        // null. If demangling fails, the raw type name is used.
        char* kind = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
        std::string text = std::string(status == 0 && kind ? kind : typeid(e).name()) + ": " + e.what() + "\n" +
                           Engine::StackTrace::CaptureText(1);
        std::free(kind);
        return text;
    }
}

Engine::Bytes KTool::MD5_bytes(const std::string& str) {
    // Hashes the UTF-16LE form of the text, so the digest differs from MD5_Bytes over the string's
    // own bytes.
    const std::string hex = Util::md5ForBytes(Utf16Le(str));
    Engine::Bytes digest;
    // Two hex digits make one byte, so "1f" becomes 31. The i + 1 bound keeps substr from taking
    // half a pair.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        digest.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return digest;
}

std::string KTool::MD5_16bit(const std::string& str) {
    // Keeps the middle 16 of the 32 hex digits, which is 8 bytes of the digest.
    return Engine::Text::ToUpperAscii(Util::md5ForBytes(Utf16Le(str))).substr(8, 16);
}

// ---- Device and network --------------------------------------------------------------------------

bool KTool::IsWifi() {
    return Engine::Device::Info().reachability == Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool KTool::HasWriteAccessToFolder(const std::string& folderPath) {
    try {
        const std::string name = std::to_string(std::random_device{}()) + std::to_string(std::random_device{}());
        const std::string path = (std::filesystem::path(folderPath) / name).string();
        // O_EXCL makes the open fail if the name already exists, so no existing file is opened
        // here or removed by the unlink below.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        // The folder counts as writable only if the probe file can be removed as well as created.
        return ::unlink(path.c_str()) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

void KTool::GetIpAddress(const std::string& host, std::function<void(std::optional<std::string>)> callback) {
    unsigned char probe[16];
    // A literal address needs no lookup: the callback runs at once, on the calling thread, before
    // this method returns. For other hosts it runs later, from the main loop.
    if (inet_pton(AF_INET, host.c_str(), probe) == 1 || inet_pton(AF_INET6, host.c_str(), probe) == 1) {
        if (callback) callback(host);
        return;
    }
    RunningLookups().Start([host, callback = std::move(callback)]() mutable {
        addrinfo* found = nullptr;
        addrinfo hints{};
        // Asking for one socket type avoids a repeat of each address per type. The family is left
        // open, so the first result may be IPv4 or IPv6.
        hints.ai_socktype = SOCK_STREAM;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return;  // a failed lookup calls nothing
        std::optional<std::string> address;
        if (found) {
            char text[INET6_ADDRSTRLEN] = {};
            const void* raw =
                found->ai_family == AF_INET
                    ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
            // If the conversion fails, address stays empty and the callback receives nullopt.
            if (inet_ntop(found->ai_family, raw, text, sizeof text)) address = text;
        }
        // Must come after inet_ntop, because raw points into this list.
        freeaddrinfo(found);
        // Scripts are entered on the main thread only.
        Engine::Loop::Main().Post([callback = std::move(callback), address] {
            if (callback) callback(address);
        });
    });
}

std::optional<std::string> KTool::GetIpAddressFromIpHostEntry(const IpHostEntry& entry) {
    unsigned char probe[4];
    // Returns the first entry that parses as IPv4, in list order; IPv6 entries are passed over,
    // and an empty list gives nullopt.
    for (const std::string& address : entry.AddressList) {
        if (inet_pton(AF_INET, address.c_str(), probe) == 1) return address;
    }
    return std::nullopt;
}

// Blocks until the lookups running at the time of the call have ended. Their callbacks are only
// posted by then, so the main loop still has to run them.
void KTool::JoinLookups() { RunningLookups().Join(); }

}  // namespace Korvane
