#pragma once
/// A pooled world-map object, told when it goes back to its pool.
namespace Korvane {

class IRecyclable {
public:
    virtual ~IRecyclable() = default;
    virtual void OnRecycle() = 0;
};

}  // namespace Korvane
