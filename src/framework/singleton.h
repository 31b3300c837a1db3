#pragma once
/// Gives a plain manager class its one instance, made by its default constructor on first use and
/// kept until the instance itself lets it go. Use it as `class MapMgr : public Singleton<MapMgr>`;
/// a private constructor works when the class befriends Singleton<MapMgr>.
///
/// The instance is shared: `Instance()` hands out an owner, so an instance that lets itself go
/// inside one of its own calls stays alive until that call's caller drops it. Main thread only.
#include <memory>

namespace Korvane {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The instance, made on first use.
    static std::shared_ptr<T> Instance() {
        std::shared_ptr<T>& instance = _instance();
        if (!instance) instance = std::shared_ptr<T>(new T());
        return instance;
    }

    /// Forgets the instance, whichever one this is, without calling anything on it; the next
    /// `Instance()` makes a new one.
    void CleanInstance() { _instance().reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Each T has its own, made on first use rather than at static initialisation.
    static std::shared_ptr<T>& _instance() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace Korvane
