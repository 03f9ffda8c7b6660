#pragma once

namespace rt {

// Easing curves of property tweens. A tween that names no curve uses ExpoOut.
enum class Ease {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    BackIn, BackOut, BackInOut,
};

inline constexpr Ease kDefaultEase = Ease::ExpoOut;

// Eased progress for linear progress t in [0, 1]; every curve gives exactly 0 at 0 and 1 at 1
// (the back curves overshoot in between).
double ease(Ease curve, double t);

}  // namespace rt
