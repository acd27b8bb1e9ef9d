#pragma once

namespace AppCore::MathExtensions {

// val minus val truncated toward zero: negative for negative val.
float GetFractionalPart(float val);
// value wrapped into [min, max); min when the range is empty.
float Cycled(float value, float min, float max);

}  // namespace AppCore::MathExtensions
