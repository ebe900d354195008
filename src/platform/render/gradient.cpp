/*
 * Evaluates a colour from two separately sorted key lists. SetKeys replaces an empty list with two
 * default keys and sorts both, which gives Locate the non-empty, ordered input it relies on.
 * Evaluate then runs Locate once per list, as colour and alpha keys may sit at different times.
 */
#include "platform/render/gradient.h"

#include <algorithm>

#include "platform/core/insertion_sort.h"

namespace engine {

namespace {

// The index of the last key at or before `time` among keys sorted by time, and the blend to the next one.
template <class Key>
void Locate(const std::vector<Key>& keys, float time, std::size_t& index, float& blend) {
    index = 0;
    blend = 0.0f;
    if (time <= keys.front().time) return;
    // Returning here guarantees that a next key exists below. With keys at 0, 0.5 and 1, time 0.75
    // gives index 1 and blend 0.5.
    if (time >= keys.back().time) {
        index = keys.size() - 1;
        return;
    }
    while (index + 1 < keys.size() && keys[index + 1].time <= time) ++index;
    const float span = keys[index + 1].time - keys[index].time;
    blend = span > 0.0f ? (time - keys[index].time) / span : 0.0f;
}

}  // namespace

Gradient::Gradient() { SetKeys({}, {}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty()) colorKeys = {{Color::white, 0.0f}, {Color::white, 1.0f}};
    if (alphaKeys.empty()) alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    InsertionSort(colorKeys.begin(), colorKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    InsertionSort(alphaKeys.begin(), alphaKeys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    time = ScalarMath::Clamp01(time);
    std::size_t i = 0;
    float blend = 0.0f;
    Locate(colorKeys_, time, i, blend);
    Color c = colorKeys_[i].color;
    // A blend above 0 implies that key i + 1 exists; at the last key Locate leaves it at 0.
    if (blend > 0.0f) c = Color::LerpUnclamped(c, colorKeys_[i + 1].color, blend);
    Locate(alphaKeys_, time, i, blend);
    float a = alphaKeys_[i].alpha;
    if (blend > 0.0f) a = ScalarMath::LerpUnclamped(a, alphaKeys_[i + 1].alpha, blend);
    // Overwrites whatever alpha the colour keys carried.
    c.a = a;
    return c;
}

Gradient Gradient::Linear(const Color& from, const Color& to) {
    Gradient g;
    g.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{from.a, 0.0f}, {to.a, 1.0f}});
    return g;
}

}  // namespace engine
