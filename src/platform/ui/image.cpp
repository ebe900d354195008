/*
 * Draws an image as a plain, nine-sliced or partly filled rectangle. Populate first settles the
 * texture, the region of it to show and the sprite size, then narrows the rectangle if the aspect
 * is to be kept, and lastly hands the result to the drawing for the image's type. The helpers work
 * in the graphic's local units and leave the world transform and tint to GraphicMesh.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/scalar_math.h"
#include "platform/ui/graphic_mesh.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * ScalarMath::PI;

// Texture coordinates of a point of the drawn rectangle.
Vector2 UvAt(const Rect& r, const AtlasRegion& region, Vector2 p) {
    // A rectangle without extent maps to the region's low edge instead of dividing by zero.
    const float tx = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float ty = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {region.uvMin.x + (region.uvMax.x - region.uvMin.x) * tx,
            region.uvMin.y + (region.uvMax.y - region.uvMin.y) * ty};
}

// The rectangle narrowed to the sprite's aspect, centred.
Rect Fit(const Rect& r, Vector2 spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    Rect out = r;
    // The rectangle is too wide for the sprite: a square sprite in 200 x 100 gets a width of 100
    // and moves right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

// Cuts the rectangle into a 3 x 3 grid whose corners keep the border size while the edges and the
// middle stretch. The border holds left, bottom, right and top in x, y, z and w, in region pixels.
void DrawSliced(GraphicMesh& mesh, const Texture& texture, const AtlasRegion& region, Vector2 spriteSize,
                const Rect& r, const Color& color) {
    const Vector4 b = region.border;
    if (b.x <= 0.0f && b.y <= 0.0f && b.z <= 0.0f && b.w <= 0.0f) {
        mesh.AddRect(texture, r.min(), r.max(), region.uvMin, region.uvMax, color);
        return;
    }
    // Border widths in canvas units: a sprite pixel is a canvas unit; borders that meet share the room.
    const float sx = region.size.x > 0.0f ? spriteSize.x / region.size.x : 1.0f;
    // Sprite units per region pixel: a sprite 64 high on a region of 32 pixels gives 2, so a
    // border of 8 pixels is 16 units high.
    const float sy = region.size.y > 0.0f ? spriteSize.y / region.size.y : 1.0f;
    float left = b.x * sx, right = b.z * sx, bottom = b.y * sy, top = b.w * sy;
    // Both sides shrink by one factor: borders of 30 and 10 in a width of 20 become 15 and 5, and
    // the middle column has no width left.
    if (left + right > r.width && left + right > 0.0f) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // Texture cuts use the unscaled border, so squeezed corners still show their whole part of the
    // sprite.
    const float du = region.size.x > 0.0f ? (region.uvMax.x - region.uvMin.x) / region.size.x : 0.0f;
    const float dv = region.size.y > 0.0f ? (region.uvMax.y - region.uvMin.y) / region.size.y : 0.0f;
    const std::array<float, 4> xs{r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const std::array<float, 4> ys{r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const std::array<float, 4> us{region.uvMin.x, region.uvMin.x + b.x * du, region.uvMax.x - b.z * du,
                                  region.uvMax.x};
    const std::array<float, 4> vs{region.uvMin.y, region.uvMin.y + b.y * dv, region.uvMax.y - b.w * dv,
                                  region.uvMax.y};
    // Cells without width or height are dropped by AddRect.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.AddRect(texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                         color);
}

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the square -1..1.
Vector2 SquareBoundaryAt(float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The larger of the two is at least about 0.707, so this never divides by zero. At 45 degrees
    // it is 0.707, t is 1.414 and the point is the corner (1, 1).
    const float t = 1.0f / std::max(std::abs(dx), std::abs(dy));
    return {dx * t, dy * t};
}

// A clockwise pie from the origin side, its angle measured as if the rectangle were square (so each quarter of
// the amount is a quarter of the rectangle), as a fan of triangles split at the corners so that every edge lies
// on the rectangle.
void DrawRadial(GraphicMesh& mesh, const Texture& texture, const AtlasRegion& region, const Rect& r, int origin,
                float amount, const Color& color) {
    const float starts[4] = {-0.25f * kTwoPi, 0.0f, 0.25f * kTwoPi, 0.5f * kTwoPi};  // bottom, right, top, left
    // Origins outside 0 to 3 are clamped to stay within the table.
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * kTwoPi;
    // Angles along the clockwise sweep: the start, every corner passed, the end.
    std::array<float, 6> steps{};
    // Holds at most six entries: the start, four corners and the end.
    std::size_t count = 0;
    steps[count++] = 0.0f;
    for (float corner : {0.125f * kTwoPi, 0.375f * kTwoPi, 0.625f * kTwoPi, 0.875f * kTwoPi}) {
        // In turns, from the bottom (-0.25) the bottom-left corner (0.625) gives -0.875, and
        // adding a full turn makes it 0.125 clockwise. Corners at the start or beyond the sweep
        // are left out, as they would add empty or surplus triangles.
        float d = std::fmod(start - corner, kTwoPi);  // clockwise distance from the start
        if (d < 0.0f) d += kTwoPi;
        if (d > 0.0f && d < sweep) steps[count++] = d;
    }
    // The corners are found in a fixed order, not in sweep order: from the bottom they come as
    // 0.625, 0.375, 0.125 and 0.875 turns. Entry 0 is the start and stays in place.
    for (std::size_t i = 2; i < count; ++i)  // at most four corners: insertion sort
        for (std::size_t j = i; j > 1 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
    steps[count++] = sweep;
    const Vector2 centre = r.center();
    const auto onRect = [&](float angle) {
        const Vector2 q = SquareBoundaryAt(angle);
        return Vector2{centre.x + q.x * r.width * 0.5f, centre.y + q.y * r.height * 0.5f};
    };
    const Vector2 centreUv = UvAt(r, region, centre);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Subtracting makes the sweep clockwise, as angles grow counter-clockwise. A quarter from
        // the bottom has steps 0, 0.125 and 0.25, which makes two triangles.
        const Vector2 a = onRect(start - steps[i]);
        const Vector2 b = onRect(start - steps[i + 1]);
        const Vector2 points[3] = {centre, a, b};
        const Vector2 uvs[3] = {centreUv, UvAt(r, region, a), UvAt(r, region, b)};
        mesh.AddTriangle(texture, points, uvs, color);
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = ScalarMath::Clamp01(amount); }

void Image::Populate(GraphicMesh& mesh, const Rect& rect) const {
    const Texture* texture = &*mesh.atlas.texture();
    AtlasRegion region = mesh.atlas.White();
    Vector2 spriteSize = rect.size();
    if (sprite) {
        spriteSize = sprite->size();
        if (sprite->texture) {
            // A sprite with its own texture shows all of it and has no border, so the sliced type
            // draws it as one rectangle.
            texture = sprite->texture.get();
            region = {{0.0f, 0.0f}, {1.0f, 1.0f},
                      {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {}};
        } else {
            region = mesh.atlas.Shape(sprite->shape());
        }
    }
    // Slicing is meant to stretch over the whole rectangle, so the aspect is not kept for it.
    const Rect r = preserveAspect && sprite && type != Type::Sliced ? Fit(rect, spriteSize) : rect;
    switch (type) {
        case Type::Simple:
            mesh.AddRect(*texture, r.min(), r.max(), region.uvMin, region.uvMax, color);
            return;
        case Type::Sliced:
            DrawSliced(mesh, *texture, region, spriteSize, r, color);
            return;
        case Type::Filled:
            break;
    }
    const float amount = fillAmount_;
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        // A full circle is the whole rectangle, so one quad replaces the fan.
        if (amount >= 1.0f)
            mesh.AddRect(*texture, r.min(), r.max(), region.uvMin, region.uvMax, color);
        else
            DrawRadial(mesh, *texture, region, r, fillOrigin, amount, color);
        return;
    }
    // Origin 1 keeps the right or top edge fixed, and other values keep the left or bottom edge.
    Vector2 min = r.min(), max = r.max();
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1)
            min.x = max.x - r.width * amount;
        else
            max.x = min.x + r.width * amount;
    } else {
        if (fillOrigin == 1)
            min.y = max.y - r.height * amount;
        else
            max.y = min.y + r.height * amount;
    }
    // The texture is cropped with the rectangle, not squeezed into it: a quarter fill from the
    // right of a width of 200 draws the last 50 units with the last quarter of the region.
    mesh.AddRect(*texture, min, max, UvAt(r, region, min), UvAt(r, region, max), color);
}

}  // namespace engine
