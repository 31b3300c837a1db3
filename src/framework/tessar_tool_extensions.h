#pragma once
/// Collection helpers over lists, sets and maps for host code: filtering, first and last items,
/// union, joining, shuffling and copying. A missing source is a null pointer: KFirst, KFilter,
/// KLast and KFirstOrDefault treat it as empty; the others raise Engine::NullValueError. They hold
/// no state (Shuffle has its own generator) and may run on any thread.
#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/error.h"

namespace Korvane {

class TessarToolExtensions {
public:
    TessarToolExtensions() = delete;

    template <class T>
    using KFilterAction = std::function<bool(const T&)>;
    template <class K, class V>
    using KPairFilterAction = std::function<bool(const K&, const V&)>;

    /// Fisher-Yates from the end, seeded from the clock.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        for (size_t n = list.size(); n > 1;) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    template <class T>
    static T KFirstOrDefault(const std::vector<T>* source) {
        return source && !source->empty() ? source->front() : T{};
    }
    template <class T>
    static T KLastOrDefault(const std::vector<T>& source) {
        return source.empty() ? T{} : source.back();
    }
    /// The first num items (all when there are fewer; none for num <= 0).
    template <class T>
    static std::vector<T> KFirst(const std::vector<T>* source, int num) {
        if (!source || num <= 0) return {};
        return {source->begin(), source->begin() + std::min<ptrdiff_t>(num, std::ssize(*source))};
    }
    /// The last num items in their order.
    template <class T>
    static std::vector<T> KLast(const std::vector<T>* source, int num) {
        if (!source || num <= 0) return {};
        return {source->end() - std::min<ptrdiff_t>(num, std::ssize(*source)), source->end()};
    }
    template <class T>
    static std::vector<T> KFilter(const std::vector<T>* source, const KFilterAction<T>& testAction) {
        if (!testAction) throw Engine::NullValueError("KFilter needs a test.");
        std::vector<T> out;
        if (!source) return out;
        std::copy_if(source->begin(), source->end(), std::back_inserter(out), testAction);
        return out;
    }
    /// A key that comes twice raises.
    template <class K, class V, class Pairs>
    static tsl::ordered_map<K, V> KFilter(const Pairs* source, const KPairFilterAction<K, V>& testAction) {
        if (!testAction) throw Engine::NullValueError("KFilter needs a test.");
        tsl::ordered_map<K, V> out;
        if (!source) return out;
        for (const auto& [k, v] : *source) {
            if (!testAction(k, v)) continue;
            if (!out.emplace(k, v).second) throw Engine::ArgumentError("KFilter: a key comes twice.");
        }
        return out;
    }
    /// True when every item was new.
    template <class T, class H>
    static bool AddRange(std::unordered_set<T, H>& set, const std::vector<T>& items) {
        bool allNew = true;
        for (const T& item : items)
            allNew = set.insert(item).second && allNew;
        return allNew;
    }
    template <class C>
    static std::vector<typename C::value_type> KToArray(const C& source) {
        return {source.begin(), source.end()};
    }
    template <class C>
    static std::vector<typename C::value_type> KToList(const C& source) {
        return KToArray(source);
    }
    /// The distinct items of first, then second, under `comparer`.
    template <class T, class Eq>
    static std::vector<T> KUnion(const std::vector<T>& first, const std::vector<T>& second, Eq comparer) {
        std::vector<T> out;
        const auto take = [&](const T& item) {
            if (std::none_of(out.begin(), out.end(), [&](const T& kept) { return comparer(kept, item); }))
                out.push_back(item);
        };
        std::for_each(first.begin(), first.end(), take);
        std::for_each(second.begin(), second.end(), take);
        return out;
    }
    /// `sp` goes before an item only once the text is not empty, so leading empty items add none.
    template <class C>
    static std::string KJoin(const C& source, const std::string& sp) {
        std::ostringstream out;
        for (const auto& item : source) {
            if (out.tellp() > 0) out << sp;
            out << item;
        }
        return out.str();
    }
    template <class C, class T>
    static bool KContains(const C& source, const T& value) {
        return std::find(source.begin(), source.end(), value) != source.end();
    }
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > data.size())
            throw Engine::OutOfRangeError("SubArray: the range lies outside the data.");
        return {data.begin() + index, data.begin() + index + length};
    }
};

/// Component lookup with creation, and a walk over an object tree.
class MethodExtensionForUnity {
public:
    MethodExtensionForUnity() = delete;

    /// The object's T, added when missing; enabled in either case.
    template <class T, class Object>
    requires(!requires(Object * o) { o->GetSceneObject(); }) static T* GetOrAddComponent(Object* go) {
        if (!go) throw Engine::NullValueError("GetOrAddComponent: the object is none.");
        T* found = go->template GetComponent<T>();
        if (!found) found = go->template AddComponent<T>();
        found->SetEnabled(true);
        return found;
    }
    /// The T of the component's object, added when missing; enabled only when asked.
    template <class T, class Component>
    requires requires(Component* c) { c->GetSceneObject(); }
    static T* GetOrAddComponent(Component* child, bool enable = false) {
        if (!child) throw Engine::NullValueError("GetOrAddComponent: the component is none.");
        auto* go = child->GetSceneObject();
        T* found = go->template GetComponent<T>();
        if (!found) found = go->template AddComponent<T>();
        if (enable) found->SetEnabled(true);
        return found;
    }
    /// f on o, then on each child's tree in child order: parents before children.
    template <class Object, class F>
    static void walk(Object* o, const F& f) {
        f(o);
        for (auto* child : o->GetTransform()->Children())
            walk(child->GetSceneObject(), f);
    }
};

}  // namespace Korvane
