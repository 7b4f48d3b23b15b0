#pragma once
// Numbers as the floating damage display shows them: whole numbers below a thousand ("999",
// "-5"), then thousands, millions, billions, trillions and quadrillions with one decimal below
// ten and none above ("1.2K", "12K", "999K", "1M"). Values round to what is shown, so 999,950
// reads "1M" rather than "1000K". Anything from outside gets safe text: a value that is not a
// number reads "0", and beyond the largest unit the text stops at "999Q+".
#include <string>

namespace Platform::DamageNumbers {

std::string FormatCompact(double value);

}  // namespace Platform::DamageNumbers
