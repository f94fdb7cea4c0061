#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lorvane {

// One person as the person queries return it: the stored `persons` columns plus the computed
// ones. Rows are plain values; a screen that changes what it shows edits its own copy.
struct Person {
    QString id;
    QString alias;                        // legacy; "_anonymous_<id>" when the person has none
    std::optional<QString> name;
    std::optional<QString> profileImage;  // absolute path of the stored picture
    std::optional<QString> metAt;
    std::optional<QString> location;
    std::optional<QString> statusId;
    bool favorite = false;
    std::optional<QString> notes;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> deletedAt;     // set while the person is in the trash
    // The stored flag while negative events are switched on; false while they are off.
    bool contactEnded = false;

    // Name of the status; none when the person has none or the status no longer exists.
    std::optional<QString> statusName;
    // Weighted average of the ratings in active categories; none without such ratings or
    // when their weights add up to 0. Filled by persons() and personById(), none in trash().
    std::optional<double> score;

    // Filled by persons() only (0 in the rows of personById() and trash()).
    int ratingCount = 0;            // stored ratings in any category, active or not
    int eventCount = 0;             // timeline events
    int completedLorvaneCount = 0;  // linked goals with status "erreicht"
};

// The basic data the person editor returns, stored with updatePersonProfile().
struct PersonProfile {
    std::optional<QString> name;
    std::optional<QString> location;
    std::optional<QString> notes;
    std::optional<QString> statusId;
    // None keeps the stored flag. The editor offers the flag only while negative events are
    // switched on; passing none otherwise keeps an edit from clearing a flag set earlier.
    std::optional<bool> contactEnded;
};

// Order of the person list.
enum class PersonOrder {
    RecentlyChanged,  // updated_at descending
    Ranking,          // the ranking order (ranking_order.h)
};

// A row of `tags`.
struct Tag {
    QString id;
    QString name;
    std::optional<QString> color;
    std::optional<QString> description;
};

// An active rating category with the person's stored value in it (ratingsFor).
struct CategoryRating {
    QString categoryId;
    QString name;
    std::optional<QString> description;
    double minValue = 0;
    double maxValue = 10;
    double weight = 1;
    bool active = true;
    int position = 0;
    std::optional<double> value;  // the person's rating as stored (may lie outside the scale)

    // The upper end of a slider: max_value, or 0 when the stored scale is negative.
    double sliderMaximum() const;
    // Whole slider steps: max_value truncated, at least 1 so a scale below 1 stays usable.
    int sliderSteps() const;
    // The slider position: the stored value (0 without one) held within 0 and sliderMaximum().
    double sliderValue() const;
};

// A row of `custom_fields`.
struct CustomField {
    QString id;
    QString scope;
    QString name;
    QString fieldType;  // "Text", "Zahl", "Datum", "Ja/Nein"
    std::optional<QString> optionsJson;
    int position = 0;
    bool active = true;
};

// A hit of the global search.
struct SearchHit {
    QString kind;  // "Person", "Timeline" or "Lorvane"
    QString id;    // of the person, event or goal
    QString title;
    QString detail;
};

// The text every screen shows for a person: the name trimmed, or "Ohne Namen" when blank.
QString personLabel(const std::optional<QString>& name);
QString personLabel(const Person& person);

// The avatar letter: "?" for a person without a name, else the label's first character
// (a whole code point) in upper case.
QString personInitial(const Person& person);

} // namespace lorvane
