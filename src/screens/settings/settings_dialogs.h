#pragma once

#include "app/theme.h"

#include <QString>
#include <optional>

class QWidget;

namespace lorvane {

class AppDialog;

// A rating category as the settings page shows and edits it (a row of rating_categories).
struct RatingCategoryEntry {
    QString id;
    QString name;
    double minValue = 0;
    double maxValue = 10;
    double weight = 1;
    bool active = true;
};

// What the category dialog was closed with.
struct CategoryEdit {
    enum class Action { Save, Delete };
    Action action = Action::Save;
    QString name;  // as typed
    double weight = 1;
    bool active = true;
};

// The weight slider's range: 0.1 to 5.0 in steps of 0.1 (slider positions 1 to 50).
constexpr int weightSliderMinimum = 1;
constexpr int weightSliderMaximum = 50;

// A stored number with its decimal part, as the scale line shows it ("0.0", "7.5", "0.25").
QString plainNumber(double value);

// A dialog with one name field (focused); the text as typed, or none when it was not confirmed.
std::optional<QString> askName(QWidget* parent, const QString& germanHeading, const QString& germanFieldLabel,
                               const QString& germanConfirm);

// "Darstellung": Dark, Light, System. None when dismissed.
std::optional<ThemeMode> askThemeMode(QWidget* parent, ThemeMode current);
// "Sprache auswählen": "de" or "it". None when dismissed.
std::optional<QString> askLanguage(QWidget* parent, const QString& currentCode);
// "Automatisch sperren nach": minutes of one of autoLockChoices() (0 for never). None when dismissed.
std::optional<int> askAutoLockMinutes(QWidget* parent, int current);
// The category's name, weight and active flag; Save, Delete or none (Abbrechen, dismissal).
std::optional<CategoryEdit> askCategoryEdit(QWidget* parent, const RatingCategoryEntry& category);
// "Kategorie löschen?": true only when confirmed.
bool confirmCategoryDelete(QWidget* parent);

} // namespace lorvane
