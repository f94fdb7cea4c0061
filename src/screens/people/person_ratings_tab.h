#pragma once

#include "data/people/person_row.h"

#include <QList>
#include <QScrollArea>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace lorvane {

class AppShell;

// The "Bewertungen" tab: one card per active category with a slider from 0 to the category's
// maximum in whole steps. Every step the slider moves is stored at once as one rating.
class PersonRatingsTab : public QScrollArea {
    Q_OBJECT

public:
    PersonRatingsTab(AppShell& shell, QString personId, QWidget* parent = nullptr);

    // Reads the ratings again. The cards stay while the categories stay the same, and a slider
    // the user holds keeps its position.
    void reload();

    // For tests and pictures.
    QList<QSlider*> sliders() const;
    QString valueText(int row) const;

    // The value a slider position stands for, the position a stored value takes, and the text
    // beside the slider (a whole number; one decimal on a scale below 1).
    static double valueAt(const CategoryRating& rating, int position);
    static int positionOf(const CategoryRating& rating);
    static QString valueLabel(const CategoryRating& rating, double value);

private:
    struct Row {
        CategoryRating rating;
        QLabel* name = nullptr;
        QSlider* slider = nullptr;
        QLabel* value = nullptr;
    };

    void rebuild(const QList<CategoryRating>& ratings);
    bool sameCategories(const QList<CategoryRating>& ratings) const;
    void store(int row, int position);

    AppShell& m_shell;
    QString m_personId;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QList<Row> m_rows;
};

} // namespace lorvane
