/*
 * Edits the timeline's filter through a person box, two toggles and two date chips. The card holds
 * a working copy of the filter; each user action changes one field of it and emits filterChanged
 * with the whole filter. In the other direction showState() takes choices and filter from outside
 * and only refreshes the controls. That stays silent because the handlers listen to activated and
 * clicked, which Qt does not emit for setCurrentIndex() or setChecked().
 */
#include "screens/timeline/timeline_filter_card.h"

#include "app/journal_text.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "screens/widgets/choice_box.h"
#include "screens/widgets/date_picker.h"
#include "screens/widgets/flow_layout.h"
#include "screens/timeline/timeline_chip.h"

#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

// ---- Person choices ----

void TimelinePersonModel::setPersons(QList<TimelineIndexPerson> persons)
{
    // Compares ids and names in order; this form of std::equal also returns false when the lengths
    // differ. A renamed person or a new order therefore counts as a change.
    const bool same = std::equal(persons.begin(), persons.end(), m_persons.begin(), m_persons.end(),
                                 [](const TimelineIndexPerson& a, const TimelineIndexPerson& b) { return a.id == b.id && a.name == b.name; });
    if (same)
        return;
    // A reset invalidates the current choice of an attached box, which is why showState() selects
    // the row again afterwards.
    beginResetModel();
    m_persons = std::move(persons);
    endResetModel();
}

int TimelinePersonModel::rowOf(const std::optional<QString>& personId) const
{
    if (!personId)
        return 0;
    // Rows are shifted by one against the list because row 0 stands for everybody: the person at
    // position 2 is in row 3.
    for (int position = 0; position < m_persons.size(); ++position) {
        if (m_persons.at(position).id == *personId)
            return position + 1;
    }
    return 0;
}

int TimelinePersonModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is there even without persons. Items of a flat list have no children, hence 0
    // below a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_persons.size()) + 1;
}

QVariant TimelinePersonModel::data(const QModelIndex& index, int role) const
{
    // Guarantees a row from 0 to the number of persons, so that row - 1 below is a valid list
    // position for every row but the first.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const bool all = index.row() == 0;
    if (role == Qt::DisplayRole)
        return all ? localizedText(QStringLiteral("Alle Personen")) : shownPersonLabel(m_persons.at(index.row() - 1).name);
    // The first row answers with an invalid QVariant, which the card's handler turns into a filter
    // without a person.
    if (role == PersonIdRole)
        return all ? QVariant() : QVariant(m_persons.at(index.row() - 1).id);
    return {};
}

// ---- Card ----

TimelineFilterCard::TimelineFilterCard(AppDatabase& store, QWidget* parent) : QFrame(parent), m_store(store)
{
    setObjectName(QStringLiteral("TimelineFilterCard"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    auto* flow = new FlowLayout(nullptr, 10, 10);
    layout->addLayout(flow);

    m_persons = new TimelinePersonModel(this);
    m_person = new ChoiceBox(this);
    m_person->setObjectName(QStringLiteral("TimelinePerson"));
    m_person->setModel(m_persons);
    m_person->setMinimumWidth(220);
    m_person->setMaximumWidth(320);
    // Keeps the box from growing with the longest name; its width stays between the two limits
    // above.
    m_person->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_person->setMinimumContentsLength(16);
    flow->addWidget(m_person);
    connect(m_person, &QComboBox::activated, this, [this](int row) {
        const QVariant id = m_persons->data(m_persons->index(row), TimelinePersonModel::PersonIdRole);
        m_filter.personId = id.isValid() ? std::optional<QString>(id.toString()) : std::nullopt;
        emit filterChanged(m_filter);
    });

    m_rated = new TimelineChip(TimelineChip::Kind::Filter, this);
    m_rated->setObjectName(QStringLiteral("TimelineRated"));
    flow->addWidget(m_rated);
    // The signal carries the state after the click, so switching the chip off removes the minimum
    // altogether instead of setting it to 0.
    connect(m_rated, &QAbstractButton::clicked, this, [this](bool selected) {
        m_filter.minRating = selected ? std::optional<int>(1) : std::nullopt;
        emit filterChanged(m_filter);
    });

    m_sort = new TimelineChip(TimelineChip::Kind::Filter, this);
    m_sort->setObjectName(QStringLiteral("TimelineSort"));
    flow->addWidget(m_sort);
    connect(m_sort, &QAbstractButton::clicked, this, [this](bool selected) {
        m_filter.sortByRating = selected;
        emit filterChanged(m_filter);
    });

    m_from = new TimelineChip(TimelineChip::Kind::Action, this);
    m_from->setObjectName(QStringLiteral("TimelineFrom"));
    m_from->setIcon(QStringLiteral("event"));
    flow->addWidget(m_from);
    // The member pointer tells pickBound() which of the two dates to read and write, so both chips
    // share one routine.
    connect(m_from, &QAbstractButton::clicked, this, [this] { pickBound(&TimelineFilter::fromDate); });

    m_to = new TimelineChip(TimelineChip::Kind::Action, this);
    m_to->setObjectName(QStringLiteral("TimelineTo"));
    m_to->setIcon(QStringLiteral("event"));
    flow->addWidget(m_to);
    connect(m_to, &QAbstractButton::clicked, this, [this] { pickBound(&TimelineFilter::toDate); });
}

void TimelineFilterCard::showState(QList<TimelineIndexPerson> persons, const TimelineFilter& filter)
{
    // The choices must be replaced first, because showFilter() looks the person's row up in them.
    m_persons->setPersons(std::move(persons));
    m_filter = filter;
    showFilter();
}

void TimelineFilterCard::showFilter()
{
    m_person->setCurrentIndex(m_persons->rowOf(m_filter.personId));
    m_person->setPlaceholderText(localizedText(QStringLiteral("Alle Personen")));
    m_rated->setText(localizedText(QStringLiteral("Ab 1 \u2605")));
    // An absent minimum, or one other than 1, leaves the chip off.
    m_rated->setChecked(m_filter.minRating == 1);
    m_sort->setText(localizedText(QStringLiteral("Nach Bewertung")));
    m_sort->setChecked(m_filter.sortByRating);
    m_from->setText(m_filter.fromDate ? m_filter.fromDate->toString(Qt::ISODate) : localizedText(QStringLiteral("Von Datum")));
    m_to->setText(m_filter.toDate ? m_filter.toDate->toString(Qt::ISODate) : localizedText(QStringLiteral("Bis Datum")));
}

// Asks for a day and stores it in the given bound. The picker starts at the current bound, or at
// today when there is none; if it returns no day, the filter stays as it was and nothing is
// emitted.
void TimelineFilterCard::pickBound(std::optional<QDate> TimelineFilter::*bound)
{
    // The card may be destroyed while the picker is open, so no member is touched afterwards until
    // this pointer has been checked.
    QPointer<TimelineFilterCard> self(this);
    // Today comes from the store's clock, not directly from the system's.
    const QDate today = localDateTime(m_store.now()).date();
    const std::optional<QDate> current = m_filter.*bound;
    const auto day = pickDay(this, current.value_or(today), today);
    if (!self || !day)
        return;
    m_filter.*bound = *day;
    showFilter();
    emit filterChanged(m_filter);
}

} // namespace lorvane
