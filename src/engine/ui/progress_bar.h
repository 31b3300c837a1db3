#pragma once
/// A progress bar: a value between a minimum and a maximum, shown by its child "bar" (which grows
/// in width, or fills when it is an image with a fill method), "bar_v" (grows in height) and the
/// title (its child "title") written as the title type says.
#include <memory>

#include "core/enum.h"
#include "engine/ui/component.h"

namespace Engine::UI {

class Tweener;

KORVANE_ENUM(ProgressTitleType, int32_t, Percent = 0, ValueAndMax = 1, Value = 2, Max = 3);

class ProgressBar : public Component {
public:
    double min() const { return min_; }
    void SetMin(double min);
    double max() const { return max_; }
    void SetMax(double max);
    double value() const { return value_; }
    void SetValue(double value);
    ProgressTitleType titleType() const { return titleType_; }
    void SetTitleType(ProgressTitleType type);
    /// Moves the value there over `duration` seconds.
    std::shared_ptr<Tweener> TweenValue(double value, float duration);
    /// The shown fraction, 0 to 1.
    double ratio() const;

    void OnConstructed() override;
    void SetupItem(const Json& item) override;
    void Setup(const Json& description) override;

private:
    void Show();

    double min_ = 0, max_ = 100, value_ = 50;
    ProgressTitleType titleType_ = ProgressTitleType::Percent;
    float barWidth_ = 0, barHeight_ = 0;
};

}  // namespace Engine::UI
