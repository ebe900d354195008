#include "platform/ui/sprite_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar_math.h"

namespace engine {

namespace {

// Signed distances in pixels: negative inside, positive outside.

float Circle(Vector2 p, Vector2 centre, float radius) { return (p - centre).Magnitude() - radius; }

float RoundBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 d = p - centre;
    const float qx = std::abs(d.x) - (half.x - radius);
    const float qy = std::abs(d.y) - (half.y - radius);
    const float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = ScalarMath::Clamp01(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab));
    return (p - (a + ab * t)).Magnitude();
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) { return SegmentDistance(p, a, b) - radius; }

// A convex polygon with its corners counter-clockwise.
template <int N>
float ConvexPolygon(Vector2 p, const Vector2 (&corners)[N]) {
    float distance = ScalarMath::Infinity;
    bool inside = true;
    for (int i = 0; i < N; ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % N];
        distance = std::min(distance, SegmentDistance(p, a, b));
        const Vector2 edge = b - a;
        const Vector2 toP = p - a;
        if (edge.x * toP.y - edge.y * toP.x < 0.0f) inside = false;
    }
    return inside ? -distance : distance;
}

// A stroke of `halfWidth` along a circle arc of `radius` around `centre`, opening towards +x by `halfAngle`
// radians on each side, with round ends.
float Arc(Vector2 p, Vector2 centre, float radius, float halfAngle, float halfWidth) {
    const Vector2 d = p - centre;
    if (std::abs(std::atan2(d.y, d.x)) <= halfAngle) return std::abs(d.Magnitude() - radius) - halfWidth;
    const Vector2 end{radius * std::cos(halfAngle), radius * std::sin(halfAngle) * (d.y < 0.0f ? -1.0f : 1.0f)};
    return (d - end).Magnitude() - halfWidth;
}

float Union(float a, float b) { return std::min(a, b); }
float Subtract(float a, float b) { return std::max(a, -b); }

float Coverage(float distance) { return ScalarMath::Clamp01(0.5f - distance); }

constexpr Vector2 kCentre{64.0f, 64.0f};  // of the 128-pixel shapes

float Gear(Vector2 p) {
    constexpr int kTeeth = 8;
    constexpr float kSector = 2.0f * ScalarMath::PI / kTeeth;
    const Vector2 d = p - kCentre;
    const float radius = d.Magnitude();
    // Fold the point into the sector of its nearest tooth, which then points along +x.
    float angle = std::atan2(d.y, d.x);
    angle -= std::round(angle / kSector) * kSector;
    const Vector2 folded{radius * std::cos(angle), radius * std::sin(angle)};
    const float tooth = RoundBox(folded, {51.0f, 0.0f}, {9.0f, 12.0f}, 3.0f);
    const float wheel = Union(radius - 46.0f, tooth);
    return Subtract(wheel, radius - 18.0f);
}

float Hand(Vector2 p) {
    float d = RoundBox(p, {62.0f, 40.0f}, {22.0f, 22.0f}, 8.0f);       // palm
    d = Union(d, Capsule(p, {52.0f, 58.0f}, {52.0f, 110.0f}, 10.0f));  // pointing finger
    d = Union(d, Capsule(p, {44.0f, 40.0f}, {28.0f, 58.0f}, 8.0f));    // thumb
    float curled = Capsule(p, {66.0f, 55.0f}, {88.0f, 55.0f}, 7.0f);   // the other three fingers, folded
    curled = Union(curled, Capsule(p, {66.0f, 41.0f}, {90.0f, 41.0f}, 7.0f));
    curled = Union(curled, Capsule(p, {66.0f, 27.0f}, {86.0f, 27.0f}, 7.0f));
    d = Union(d, curled);
    // Thin lines between the folded fingers so they read as fingers.
    if (p.x > 68.0f) {
        d = Subtract(d, std::abs(p.y - 48.0f) - 1.0f);
        d = Subtract(d, std::abs(p.y - 34.0f) - 1.0f);
    }
    return Union(d, RoundBox(p, {62.0f, 8.0f}, {20.0f, 5.0f}, 2.0f));  // cuff
}

float Speaker(Vector2 p) {
    const Vector2 cone[] = {{42.0f, 50.0f}, {68.0f, 28.0f}, {68.0f, 100.0f}, {42.0f, 78.0f}};
    float d = Union(RoundBox(p, {32.0f, 64.0f}, {11.0f, 14.0f}, 2.0f), ConvexPolygon(p, cone));
    d = Union(d, Arc(p, {66.0f, 64.0f}, 20.0f, 0.85f, 3.5f));
    return Union(d, Arc(p, {66.0f, 64.0f}, 38.0f, 0.85f, 3.5f));
}

float PhoneBuzz(Vector2 p) {
    float d = std::abs(RoundBox(p, kCentre, {22.0f, 40.0f}, 8.0f) + 3.0f) - 3.0f;  // outline 6 pixels wide
    d = Union(d, Capsule(p, {58.0f, 92.0f}, {70.0f, 92.0f}, 2.0f));                // earpiece
    d = Union(d, Circle(p, {64.0f, 36.0f}, 3.5f));                                 // button
    // Vibration strokes, a long one and a short one on each side.
    d = Union(d, Capsule(p, {32.0f, 48.0f}, {32.0f, 80.0f}, 3.0f));
    d = Union(d, Capsule(p, {20.0f, 54.0f}, {20.0f, 74.0f}, 3.0f));
    d = Union(d, Capsule(p, {96.0f, 48.0f}, {96.0f, 80.0f}, 3.0f));
    return Union(d, Capsule(p, {108.0f, 54.0f}, {108.0f, 74.0f}, 3.0f));
}

float Coin(Vector2 p) {
    const float disc = Coverage(Circle(p, kCentre, 63.0f));
    // A groove at three quarters of the radius, so the disc reads as a coin under any tint.
    const float groove = Coverage(std::abs((p - kCentre).Magnitude() - 47.0f) - 2.0f);
    return disc * (1.0f - 0.65f * groove);
}

}  // namespace

ShapeFootprint FootprintOf(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rectangle:
            return {64, 0.0f, true};
        case SpriteShape::RoundedRectangle:
            return {64, 16.0f, false};
        case SpriteShape::Texture:
            return {};
        default:
            return {128, 0.0f, false};
    }
}

float ShapeCoverage(SpriteShape shape, Vector2 p) {
    switch (shape) {
        case SpriteShape::Rectangle:
            return 1.0f;
        case SpriteShape::RoundedRectangle:
            return Coverage(RoundBox(p, {32.0f, 32.0f}, {32.0f, 32.0f}, 16.0f));
        case SpriteShape::Circle:
            return Coverage(Circle(p, kCentre, 63.0f));
        case SpriteShape::Ring:
            return Coverage(std::abs((p - kCentre).Magnitude() - 55.0f) - 8.0f);  // 16 wide: 1/8 of 128
        case SpriteShape::Coin:
            return Coin(p);
        case SpriteShape::Hand:
            return Coverage(Hand(p));
        case SpriteShape::Gear:
            return Coverage(Gear(p));
        case SpriteShape::Speaker:
            return Coverage(Speaker(p));
        case SpriteShape::PhoneBuzz:
            return Coverage(PhoneBuzz(p));
        case SpriteShape::Texture:
            break;
    }
    return 0.0f;
}

}  // namespace engine
