#include "framework/transform_tools.h"

#include <cmath>
#include <numbers>

double TransformTools::CalculaAngle(float x, float y) {
    constexpr double pi = std::numbers::pi;
    double a = std::atan2(static_cast<double>(y), static_cast<double>(x));
    if (a < 0.0 && a > -pi) a += 2.0 * pi;
    return a * 180.0 / pi - 90.0;
}
