#include "data/values/number_text.h"

#include <cmath>

namespace lorvane {

QString oneDecimalText(double value)
{
    // std::round rounds halves away from zero; printf alone would round them to even.
    const double tenths = std::round(value * 10.0) / 10.0;
    return QString::number(tenths == 0.0 ? 0.0 : tenths, 'f', 1);
}

long long roundedHalfAwayFromZero(double value)
{
    return std::llround(value);
}

} // namespace lorvane
