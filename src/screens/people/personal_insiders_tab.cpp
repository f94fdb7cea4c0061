/*
 * Fills the generic note list of PersonNoteListTab with a person's insiders. The constructor hands
 * the base its texts, icon and line actions and adds an information card on top. The four
 * overrides connect the base to the data: they read, ask for, save and remove notes, and keep no
 * state of their own.
 */
#include "screens/people/personal_insiders_tab.h"

#include "app/app_text.h"
#include "app/icons.h"
#include "data/app_database.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

PersonalInsidersTab::PersonalInsidersTab(AppShell& shell, const QString& personId, QWidget* parent)
    : PersonNoteListTab(shell, personId,
                        {QStringLiteral("Persönliche Insider"),
                         QStringLiteral("Private Merkpunkte, gemeinsame Insider und kleine Details."),
                         QStringLiteral("Insider hinzufügen"), QStringLiteral("lightbulb"),
                         QStringLiteral("Noch keine persönlichen Insider hinterlegt."), QStringLiteral("Insider löschen?"),
                         QStringLiteral("Dieser persönliche Eintrag wird dauerhaft entfernt.")},
                        {QStringLiteral("lightbulb"), QColor(), true, 0,
                         {{QStringLiteral("edit"), QStringLiteral("Insider bearbeiten")},
                          {QStringLiteral("delete"), QStringLiteral("Insider löschen")}}},
                        parent)
{
    setObjectName(QStringLiteral("PersonalInsidersTab"));
    auto* info = new QFrame(body());
    info->setProperty("card", true);
    auto* row = new QHBoxLayout(info);
    row->setContentsMargins(18, 16, 18, 16);
    row->setSpacing(14);
    QLabel* bulb = iconLabel(QStringLiteral("lightbulb"), 24, info);
    bulb->setProperty("iconTone", QStringLiteral("primary"));
    // Top alignment keeps the bulb beside the first line when the text wraps over several.
    row->addWidget(bulb, 0, Qt::AlignTop);
    auto* text = new AppText(QStringLiteral("Hier sammelst du frei formulierte Insider, Erinnerungen oder persönliche Hinweise. "
                                            "Diese Inhalte bleiben lokal auf diesem Gerät."),
                             info);
    text->setWordWrap(true);
    text->setProperty("muted", true);
    row->addWidget(text, 1);
    // The base constructor has already run, so index 0 puts the card above whatever the base
    // placed in the body.
    bodyLayout()->insertWidget(0, info);
}

QList<PersonNote> PersonalInsidersTab::readNotes()
{
    return store().personalInsidersForPerson(personId());
}

// The dialog only yields a draft, or nothing; storing it is left to saveNote().
std::optional<PersonNoteDraft> PersonalInsidersTab::askNote(const std::optional<PersonNote>& existing)
{
    return personalInsiderDialog(this, existing);
}

// The draft holds just title and content; the person comes from the tab, and the optional id is
// passed on unchanged.
void PersonalInsidersTab::saveNote(const std::optional<QString>& id, const PersonNoteDraft& draft)
{
    store().savePersonalInsider(id, personId(), draft.title, draft.content);
}

// Works by the note's id alone, without the person.
void PersonalInsidersTab::removeNote(const QString& id)
{
    store().deletePersonalInsider(id);
}

} // namespace lorvane
