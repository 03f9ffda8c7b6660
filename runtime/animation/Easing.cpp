/*
 * Maps linear progress to eased progress with one stateless formula per curve. ease() settles both
 * ends first, so the formulas work on values strictly between 0 and 1.
 */
#include "runtime/animation/Easing.h"

#include <cmath>
#include <numbers>

namespace rt {

namespace {

constexpr double kBack = 1.70158;  // the usual overshoot, about 10 %
// Each half of the in-out curve is drawn at half height, so it gets a larger factor, about 2.595.
constexpr double kBackInOut = kBack * 1.525;

double expoIn(double t) { return std::pow(2.0, 10.0 * (t - 1.0)); }
double expoOut(double t) { return 1.0 - std::pow(2.0, -10.0 * t); }

}  // namespace

double ease(Ease curve, double t) {
    // The exponential formulas miss their ends slightly: expoIn(0) is about 0.001, not 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using std::numbers::pi;
    switch (curve) {
        case Ease::Linear: return t;
        case Ease::SineIn: return 1.0 - std::cos(t * pi / 2);
        case Ease::SineOut: return std::sin(t * pi / 2);
        case Ease::SineInOut: return -(std::cos(pi * t) - 1.0) / 2;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return t * (2.0 - t);
        case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::ExpoIn: return expoIn(t);
        case Ease::ExpoOut: return expoOut(t);
        case Ease::ExpoInOut:
            // Each half runs at double speed and half height: t = 0.25 gives expoIn(0.5) / 2 =
            // 0.015625.
            return t < 0.5 ? expoIn(2 * t) / 2 : (1.0 + expoOut(2 * t - 1)) / 2;
        case Ease::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            double u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            double u = 2 * t;
            if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            // Shifts the second half to run from -1 to 0; t = 0.75 gives u = -0.5 and a result of
            // about 1.1, past the end value.
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
    }
    return t;
}

}  // namespace rt
