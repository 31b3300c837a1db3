/*
 * Holds a value and its limits and redraws the bar's named children from them. The public setters
 * store their argument and call Show, which finds the children by name and takes the shown
 * fraction from ratio. Show overwrites the sizes of the bars, so OnConstructed has to record their
 * full sizes before its first Show.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "engine/ui/image.h"
#include "engine/ui/tween.h"

namespace Engine::UI {

void ProgressBar::SetMin(double min) {
    min_ = min;
    Show();
}

void ProgressBar::SetMax(double max) {
    max_ = max;
    Show();
}

void ProgressBar::SetValue(double value) {
    value_ = value;
    Show();
}

void ProgressBar::SetTitleType(ProgressTitleType type) {
    titleType_ = type;
    Show();
}

// An empty or reversed range gives 0, which also avoids dividing by zero. With limits 50 and 150,
// a value of 75 gives 0.25. The stored value is not clamped: at 200 the ratio is 1, but a Value
// title reads 200.
double ProgressBar::ratio() const {
    if (max_ <= min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

std::shared_ptr<Tweener> ProgressBar::TweenValue(double value, float duration) {
    auto self = std::static_pointer_cast<ProgressBar>(shared_from_this());
    // Ends earlier tweens of this bar, so that two do not write the value in turn.
    TweenManager::Kill(self);
    auto tweener = TweenManager::To(static_cast<float>(value_), static_cast<float>(value), duration)->SetTarget(self);
    std::weak_ptr<ProgressBar> weak = self;
    // The callback holds the bar weakly and does nothing once the bar is gone or disposed.
    tweener->apply = [weak](Tweener& t) {
        if (auto bar = weak.lock(); bar && !bar->isDisposed()) bar->SetValue(t.value.x);
    };
    return tweener;
}

void ProgressBar::Show() {
    const double r = ratio();
    if (auto title = GetChild("title")) {
        // Halves round away from zero, so a ratio of 0.125 reads as 13%.
        const auto whole = [](double v) { return std::to_string(static_cast<int64_t>(std::llround(v))); };
        switch (titleType_) {
            case ProgressTitleType::Percent:
                title->SetText(whole(r * 100) + "%");
                break;
            case ProgressTitleType::ValueAndMax:
                title->SetText(whole(value_) + "/" + whole(max_));
                break;
            case ProgressTitleType::Value:
                title->SetText(whole(value_));
                break;
            case ProgressTitleType::Max:
                title->SetText(whole(max_));
                break;
        }
    }
    if (auto bar = GetChild("bar")) {
        // A filling image keeps its width and is cut by the fill amount. Other children are
        // resized from the recorded full width: 200 at a ratio of 0.333 gives 67.
        if (auto image = std::dynamic_pointer_cast<Image>(bar); image && image->fillMethod() != FillMethod::None) {
            image->SetFillAmount(static_cast<float>(r));
        } else {
            bar->SetWidth(std::round(barWidth_ * static_cast<float>(r)));
        }
    }
    if (auto bar = GetChild("bar_v")) bar->SetHeight(std::round(barHeight_ * static_cast<float>(r)));
}

void ProgressBar::OnConstructed() {
    if (auto bar = GetChild("bar")) barWidth_ = bar->width();
    if (auto bar = GetChild("bar_v")) barHeight_ = bar->height();
    Show();
}

// Only stores the values, without a Show. A missing or unknown title type becomes Percent, and
// missing numbers keep what the bar already holds.
void ProgressBar::SetupItem(const Json& item) {
    const Json& p = item["progressBar"];
    const std::string type = p["titleType"].AsString("percent");
    titleType_ = type == "valueAndMax" ? ProgressTitleType::ValueAndMax
                 : type == "value"     ? ProgressTitleType::Value
                 : type == "max"       ? ProgressTitleType::Max
                                       : ProgressTitleType::Percent;
    min_ = p["min"].AsDouble(min_);
    max_ = p["max"].AsDouble(max_);
    value_ = p["value"].AsDouble(value_);
}

// Numbers missing here keep their present values, such as those read by SetupItem.
void ProgressBar::Setup(const Json& d) {
    Component::Setup(d);
    min_ = d["min"].AsDouble(min_);
    max_ = d["max"].AsDouble(max_);
    value_ = d["value"].AsDouble(value_);
    Show();
}

}  // namespace Engine::UI
