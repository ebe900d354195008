#pragma once

#include <string>
#include <vector>

#include "platform/anim/clip_property.h"
#include "platform/math/vector4.h"

namespace engine {

// Keyframes of one local transform value of one object, addressed by its path below the animated object
// ("" for the object itself, "Body/Arm" for a descendant). Values are interpolated by cubic Hermite segments
// whose tangents follow the neighbouring keys (flat at the ends), so motion is smooth through every key.
// Positions and scales use x, y, z; rotations are quaternions (x, y, z, w), kept in one hemisphere from key to
// key so that each segment turns the short way, and normalised after interpolation.
class TransformCurve {
public:
    TransformCurve(std::string path, ClipProperty property) : path_(std::move(path)), property_(property) {}

    const std::string& path() const { return path_; }
    ClipProperty property() const { return property_; }
    std::size_t keyCount() const { return keys_.size(); }
    float keyTime(std::size_t index) const { return keys_[index].time; }
    Vector4 keyValue(std::size_t index) const { return keys_[index].value; }

    // Adds a key, or replaces the key at exactly the same time.
    void AddKey(float time, Vector4 value);
    // The value at `time`; before the first key the first value, after the last key the last value.
    // A curve without keys reads as zero.
    Vector4 Evaluate(float time) const;

private:
    struct Key {
        float time;
        Vector4 value;
        Vector4 tangent;  // change per second at the key
    };
    void Refresh();

    std::string path_;
    ClipProperty property_;
    std::vector<Key> keys_;
};

}  // namespace engine
