#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lorvane {

// Goal statuses. Every status other than the reached one counts as open.
inline const QString lorvaneStatusIdea = QStringLiteral("Idee");
inline const QString lorvaneStatusActive = QStringLiteral("aktiv");
inline const QString lorvaneStatusReached = QStringLiteral("erreicht");

// 1 low, 2 normal, 3 high, 4 urgent; a goal without a choice is normal.
constexpr int defaultLorvanePriority = 2;

// One goal of the list "Lorvane" (a lorvane_entries row with what the cards show).
struct LorvaneGoal {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> categoryId;
    QString status;
    int priority = defaultLorvanePriority;
    int progress = 0;
    std::optional<QString> personId;
    QString createdAt;
    std::optional<QString> completedAt;
    std::optional<QString> notes;

    // Name of the category; none without a category.
    std::optional<QString> categoryName;
    // The linked person's name as stored (the card shows it when present); none without a
    // person or a name, and always none from lorvaneForPerson.
    std::optional<QString> personName;
    // The goal's tags ordered by name: ids (for the edit dialog's chips) and names joined
    // with ", " (empty without tags).
    QStringList tagIds;
    QString tagNames;

    bool isReached() const { return status == lorvaneStatusReached; }
};

// The Lorvane page's two sections, each in the loaded order (newest first).
struct LorvaneSections {
    QList<LorvaneGoal> open;
    QList<LorvaneGoal> reached;
};
LorvaneSections lorvaneSections(const QList<LorvaneGoal>& goals);

// "✓ …erreicht" for a reached goal, otherwise "◷ …in Arbeit" (German; shown localized).
QString lorvaneStatusText(const LorvaneGoal& goal);

// What the goal dialogs send to the store. Title and description are trimmed by the store.
struct LorvaneGoalDraft {
    QString title;
    QString description;
    std::optional<QString> categoryId;
    std::optional<QString> personId;
    int priority = defaultLorvanePriority;
    QStringList tagIds;  // duplicates are ignored
};

// A person the goal dialogs' person selector offers: the persons not in the trash, most
// recently updated first.
struct LorvanePersonChoice {
    QString id;
    QString label;                     // trimmed name, or "Ohne Namen"
    std::optional<QString> statusName; // none: the row shows "Ohne Status"
    bool contactEnded = false;         // only while negative events are enabled
};

// The selector's search: the typed text trimmed and lower-cased; empty matches everybody,
// otherwise a person matches when the lower-cased label contains it (so "ohne" finds the
// unnamed persons). Keeps the given order.
QList<LorvanePersonChoice> searchLorvanePersons(const QList<LorvanePersonChoice>& persons, const QString& typed);

// A row of `lorvane_categories`.
struct LorvaneCategory {
    QString id;
    QString name;
    int position = 0;
};

// An open goal of an older build with a percentage between 0 and 100, offered by the
// one-time conversion dialog ("Bisheriger Fortschritt: {progress} %").
struct LegacyLorvaneGoal {
    QString id;
    QString title;
    int progress = 0;
};

} // namespace lorvane
