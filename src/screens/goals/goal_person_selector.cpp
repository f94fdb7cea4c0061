/*
 * Shows which person a goal is linked to and lets the user change or clear that link. The selected
 * id is the state: a change goes through select, which stores the id and has render bring the
 * label and the unlink button in line with it. The search button and a left click on the card both
 * open the search, and its result is fed back into select.
 */
#include "screens/goals/goal_person_selector.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "screens/people/person_choice_model.h"
#include "screens/goals/person_search_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

namespace lorvane {

LorvanePersonSelector::LorvanePersonSelector(QList<LorvanePersonChoice> persons, std::optional<QString> selectedPersonId,
                                             QWidget* parent)
    : QFrame(parent), m_persons(std::move(persons)), m_selectedPersonId(std::move(selectedPersonId))
{
    setObjectName(QStringLiteral("LorvanePersonSelector"));
    setProperty("card", true);
    setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 12, 12);
    layout->setSpacing(12);
    QLabel* icon = iconLabel(QStringLiteral("person_search"), 24, this);
    icon->setProperty("iconTone", QStringLiteral("primary"));
    layout->addWidget(icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(localizedText(QStringLiteral("Verknüpfte Person")), this);
    title->setProperty("textStyle", QStringLiteral("caption"));
    title->setProperty("muted", true);
    texts->addWidget(title);
    m_person = new QLabel(this);
    m_person->setObjectName(QStringLiteral("LinkedPerson"));
    // Keeps markup characters in a name from being interpreted as rich text.
    m_person->setTextFormat(Qt::PlainText);
    m_person->setWordWrap(true);
    texts->addWidget(m_person);
    layout->addLayout(texts, 1);

    m_unlink = new IconTextButton(QStringLiteral("link_off"), QStringLiteral("Verknüpfung entfernen"), this);
    m_unlink->setObjectName(QStringLiteral("UnlinkPerson"));
    connect(m_unlink, &QPushButton::clicked, this, guarded(this, [this] { select(std::nullopt); }));
    layout->addWidget(m_unlink);
    m_search = new IconTextButton(QStringLiteral("search"), QStringLiteral("Person suchen"), this);
    m_search->setObjectName(QStringLiteral("SearchPerson"));
    m_search->setProperty("tonal", true);
    connect(m_search, &QPushButton::clicked, this, guarded(this, [this] { showPersonSearch(); }));
    layout->addWidget(m_search);

    // Has to come last, since render uses m_person and m_unlink.
    render();
}

void LorvanePersonSelector::select(const std::optional<QString>& personId)
{
    m_selectedPersonId = personId;
    render();
}

QString LorvanePersonSelector::shownText() const
{
    return m_person->text();
}

void LorvanePersonSelector::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the card and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showPersonSearch();
    QFrame::mouseReleaseEvent(event);
}

void LorvanePersonSelector::showPersonSearch()
{
    // The card can be destroyed while the search is open; the guard is then null and select is not
    // called on a dead object.
    QPointer<LorvanePersonSelector> guard(this);
    // The qualifier is needed: inside the class the plain name finds the member without
    // parameters, not the free function.
    const std::optional<QString> chosen = lorvane::showPersonSearch(this, m_persons);
    // An empty result means the search was closed and leaves the link as it was; only the unlink
    // button clears it.
    if (guard && chosen)
        select(chosen);
}

void LorvanePersonSelector::render()
{
    const LorvanePersonChoice* shown = nullptr;
    if (m_selectedPersonId) {
        for (const LorvanePersonChoice& person : std::as_const(m_persons)) {
            if (person.id == *m_selectedPersonId) {
                shown = &person;
                break;
            }
        }
    }
    m_person->setText(shown ? personChoiceText(*shown) : localizedText(QStringLiteral("Keine Person verknüpft")));
    m_person->setProperty("muted", shown == nullptr);
    // Style sheet rules that depend on a dynamic property are not evaluated again by setProperty
    // alone, so the label is repolished to take on the new "muted" value.
    m_person->style()->unpolish(m_person);
    m_person->style()->polish(m_person);
    m_unlink->setVisible(shown != nullptr);
}

} // namespace lorvane
