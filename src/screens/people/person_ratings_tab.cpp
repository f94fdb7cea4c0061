/*
 * Shows one card per category rating and writes each slider move straight to the store. reload()
 * reads the ratings and compares them with m_rows: an unchanged set of scales only gets new
 * values, any other set makes rebuild() replace the cards. Sliders work in whole steps, so
 * positionOf() and valueAt() translate between stored values and positions, and valueLabel() turns
 * the value into text. A move by the user runs store(), which reads the scale from m_rows;
 * programmatic moves must therefore not reach it.
 */
#include "screens/people/person_ratings_tab.h"

#include "app/app_shell.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace lorvane {

namespace {

// Half away from zero, as every rounded number the journal shows.
long long roundedWhole(double value)
{
    return std::llround(value);
}

} // namespace

PersonRatingsTab::PersonRatingsTab(AppShell& shell, QString personId, QWidget* parent)
    : QScrollArea(parent), m_shell(shell), m_personId(std::move(personId))
{
    setObjectName(QStringLiteral("RatingsTab"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("PageViewport"));
    m_cards = new QVBoxLayout(m_content);
    m_cards->setContentsMargins(0, 8, 12, 24);
    m_cards->setSpacing(12);
    // This stretch stays the last item and pushes the cards to the top; rebuild() relies on it
    // when it inserts before the last item.
    m_cards->addStretch(1);
    setWidget(m_content);
}

double PersonRatingsTab::valueAt(const CategoryRating& rating, int position)
{
    // A position is a share of the scale: with a maximum of 5 and 5 steps, position 3 gives 5 * 3
    // / 5 = 3.
    return rating.sliderMaximum() * position / rating.sliderSteps();
}

int PersonRatingsTab::positionOf(const CategoryRating& rating)
{
    const double maximum = rating.sliderMaximum();
    // A scale without a positive maximum has no usable positions, and the division below would
    // fail for 0.
    if (maximum <= 0)
        return 0;
    // The inverse of valueAt(), rounded to the nearest step and held inside the slider's range.
    // With a maximum of 10 and 10 steps, a stored 7.5 takes position 8 and a stored 12 is held at
    // 10.
    const double position = rating.sliderValue() / maximum * rating.sliderSteps();
    return static_cast<int>(std::clamp<long long>(roundedWhole(position), 0, rating.sliderSteps()));
}

QString PersonRatingsTab::valueLabel(const CategoryRating& rating, double value)
{
    // On a scale below 1 whole numbers would hide the steps: 0.3 would read "0" instead of "0.3".
    if (rating.sliderMaximum() > 0 && rating.sliderMaximum() < 1)
        return QString::number(value, 'f', 1);
    return QString::number(roundedWhole(value));
}

// Rows are compared by index, so a changed order counts as a different set. The name is left out
// because reload() refreshes it on the existing card.
bool PersonRatingsTab::sameCategories(const QList<CategoryRating>& ratings) const
{
    if (ratings.size() != m_rows.size())
        return false;
    for (qsizetype index = 0; index < ratings.size(); ++index) {
        const CategoryRating& now = ratings.at(index);
        const CategoryRating& shown = m_rows.at(index).rating;
        if (now.categoryId != shown.categoryId || now.sliderMaximum() != shown.sliderMaximum()
            || now.sliderSteps() != shown.sliderSteps())
            return false;
    }
    return true;
}

void PersonRatingsTab::reload()
{
    const QList<CategoryRating> ratings = m_shell.store().ratingsFor(m_personId);
    if (!sameCategories(ratings)) {
        rebuild(ratings);
        return;
    }
    for (qsizetype index = 0; index < ratings.size(); ++index) {
        Row& row = m_rows[index];
        row.rating = ratings.at(index);
        row.name->setText(shownReferenceName(row.rating.name));
        // The slider under the user's hand is theirs until they let go.
        if (row.slider->isSliderDown())
            continue;
        // Without the blocker setValue() would emit valueChanged, and store() would write the
        // rounded position back: a stored 7.5 would become 8 merely by being shown.
        const QSignalBlocker blocker(row.slider);
        row.slider->setValue(positionOf(row.rating));
        // The text comes from the slider's position, not from the stored value, so label and
        // handle always agree.
        row.value->setText(valueLabel(row.rating, valueAt(row.rating, row.slider->value())));
    }
}

void PersonRatingsTab::rebuild(const QList<CategoryRating>& ratings)
{
    // The slider's parent is its card; deleting it also removes the labels and the card's place in
    // the layout.
    for (const Row& row : std::as_const(m_rows))
        delete row.slider->parentWidget();
    m_rows.clear();

    for (const CategoryRating& rating : ratings) {
        auto* card = new QFrame(m_content);
        card->setObjectName(QStringLiteral("rating_") + rating.categoryId);
        card->setProperty("card", true);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(20, 14, 20, 14);
        layout->setSpacing(6);
        Row row;
        row.rating = rating;
        row.name = new QLabel(shownReferenceName(rating.name), card);
        row.name->setProperty("textStyle", QStringLiteral("title"));
        row.name->setTextFormat(Qt::PlainText);
        layout->addWidget(row.name);

        auto* line = new QHBoxLayout;
        line->setSpacing(14);
        row.slider = new QSlider(Qt::Horizontal, card);
        row.slider->setObjectName(QStringLiteral("RatingSlider"));
        row.slider->setRange(0, rating.sliderSteps());
        row.slider->setPageStep(1);
        row.slider->setTickPosition(QSlider::NoTicks);
        // Set before valueChanged is connected below, so building a card stores nothing.
        row.slider->setValue(positionOf(rating));
        // A scale that ends at 0 (or below) has nothing to choose.
        row.slider->setEnabled(rating.sliderMaximum() > 0);
        line->addWidget(row.slider, 1);
        row.value = new QLabel(valueLabel(rating, valueAt(rating, row.slider->value())), card);
        row.value->setObjectName(QStringLiteral("RatingValue"));
        row.value->setMinimumWidth(36);
        row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.value->setProperty("textStyle", QStringLiteral("title"));
        line->addWidget(row.value);
        layout->addLayout(line);

        // The size before the append is the index this row will get. It stays right for the
        // slider's lifetime, because rows are only ever replaced all together with their sliders.
        const int index = static_cast<int>(m_rows.size());
        connect(row.slider, &QSlider::valueChanged, this, [this, index](int position) { store(index, position); });
        m_rows.append(row);
        m_cards->insertWidget(m_cards->count() - 1, card);
    }
}

void PersonRatingsTab::store(int index, int position)
{
    Row& row = m_rows[index];
    // Only the scale and the category id are taken from the row; its rating stays as last read
    // until the next reload().
    const double value = valueAt(row.rating, position);
    const QString text = valueLabel(row.rating, value);
    row.value->setText(text);
    if (row.slider->isSliderDown()) {
        // While dragged the slider shows its value above the handle.
        QStyleOptionSlider option;
        // The style needs a filled option to tell where the handle lies; range and position are
        // set by hand so that the rectangle belongs to the new position.
        option.initFrom(row.slider);
        option.orientation = Qt::Horizontal;
        option.minimum = row.slider->minimum();
        option.maximum = row.slider->maximum();
        option.sliderPosition = position;
        option.sliderValue = position;
        const QRect handle = row.slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, row.slider);
        QToolTip::showText(row.slider->mapToGlobal(handle.center() - QPoint(0, 28)), text, row.slider);
    }
    runStoreAction(this, [&] { m_shell.store().saveRating(m_personId, row.rating.categoryId, value); });
}

QList<QSlider*> PersonRatingsTab::sliders() const
{
    QList<QSlider*> result;
    for (const Row& row : m_rows)
        result.append(row.slider);
    return result;
}

QString PersonRatingsTab::valueText(int row) const
{
    return m_rows.at(row).value->text();
}

} // namespace lorvane
