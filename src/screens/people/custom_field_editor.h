#pragma once

#include "data/people/person_row.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace lorvane {

class AppDatabase;
class SwitchRow;

// The control for one custom field of a person, by the field's type: "Ja/Nein" a switch stored at
// every change; "Zahl", "Datum", "Text" and any other type a text field stored when submitted
// with Enter, as typed ("Datum" also offers a calendar; a picked day is stored at once). The
// text comes from the stored value only when the editor is made, so reloads keep what the user
// typed.
class CustomFieldEditor : public QWidget {
    Q_OBJECT

public:
    CustomFieldEditor(AppDatabase& store, const CustomField& field, const QString& storedValue, const QString& personId,
                      QWidget* parent = nullptr);

    const CustomField& field() const { return m_field; }
    // The editor's own value: what it shows right now.
    QString value() const;
    QLineEdit* textField() const { return m_text; }
    SwitchRow* switchRow() const { return m_switch; }

    // For the calendar: the day the text names (its first ten characters as yyyy-MM-dd), else today.
    static QDate dateOf(const QString& text);

private:
    void save(const QString& value);
    void pickDate();

    AppDatabase& m_store;
    CustomField m_field;
    QString m_personId;
    QLineEdit* m_text = nullptr;
    SwitchRow* m_switch = nullptr;
};

} // namespace lorvane
