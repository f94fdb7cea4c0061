#include "data/people/person_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lorvane {

namespace {

const QString unnamed = QStringLiteral("Ohne Namen");

} // namespace

QString personLabel(const std::optional<QString>& name)
{
    const QString trimmed = name ? name->trimmed() : QString();
    return trimmed.isEmpty() ? unnamed : trimmed;
}

QString personLabel(const Person& person)
{
    return personLabel(person.name);
}

QString personInitial(const Person& person)
{
    const QString label = personLabel(person);
    if (label == unnamed)
        return QStringLiteral("?");
    // A character outside the basic plane is two UTF-16 units; never split it.
    const qsizetype length = label.at(0).isHighSurrogate() && label.size() > 1 ? 2 : 1;
    return label.left(length).toUpper();
}

double CategoryRating::sliderMaximum() const
{
    return std::isfinite(maxValue) ? std::max(maxValue, 0.0) : 0.0;
}

int CategoryRating::sliderSteps() const
{
    // Held below INT_MAX so the conversion stays defined for absurd stored scales.
    const double maximum = std::min(sliderMaximum(), static_cast<double>(std::numeric_limits<int>::max()));
    return std::max(1, static_cast<int>(maximum));
}

double CategoryRating::sliderValue() const
{
    const double stored = value && std::isfinite(*value) ? *value : 0.0;
    return std::clamp(stored, 0.0, sliderMaximum());
}

} // namespace lorvane
