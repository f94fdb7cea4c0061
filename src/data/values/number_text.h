#pragma once

#include <QString>

namespace lorvane {

// The journal's number texts: one decimal with a point (7.5) and whole percentages, both
// rounded half away from zero, so that 3.25 stars read 3.3 and 62.5 % reads 63 %.

QString oneDecimalText(double value);
long long roundedHalfAwayFromZero(double value);

} // namespace lorvane
