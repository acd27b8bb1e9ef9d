#pragma once

#include <string>

namespace Vantora {

// "0": rounded to a whole number, no sign for positives, no separators.
std::string FormatWhole(float value);
// A composite format such as "{0:+0;-0;0}": sections for positive;negative;zero amounts, each '0'
// standing for the rounded magnitude and the rest written as it stands.
std::string FormatComposite(const std::string& format, float value);

}  // namespace Vantora
