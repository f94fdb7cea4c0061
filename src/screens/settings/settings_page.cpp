/*
 * Builds the settings page once, in the constructor, as a column of section cards, and fills it
 * with stored values in load(). Rows come from two helpers: actionRow() runs a function on a
 * click, while switchRow() ties a switch to a settings key and records the pair in m_switches,
 * which load() walks to set the switches. Store writes made by the page itself go through run(),
 * which reloads the page after a failure. Dialog actions ask first, then check that the page still
 * exists and an answer was given, and then write. The category rows are thrown away and rebuilt at
 * each load.
 */
#include "screens/settings/settings_page.h"

#include "app/shell_registry.h"

#include "app/app_shell.h"
#include "app/app_text.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/notices.h"
#include "app/pin_lock.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "data/values/number_text.h"
#include "screens/settings/config_list_page.h"
#include "screens/settings/settings_widgets.h"
#include "screens/widgets/toggle_switch.h"
#include "screens/people/trash_page.h"
#include "screens/updates/update_dialogs.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Read to preselect the current mode in the theme dialog and written after the choice, so both
// uses must share the same key.
const QString themeKey = QStringLiteral("theme_mode");
const QString languageKey = QStringLiteral("app_language");

// Returns inactive categories too, in the order of store.table(), so that a category switched off
// can still be opened and switched on again.
QList<RatingCategoryEntry> ratingCategories(AppDatabase& store)
{
    QList<RatingCategoryEntry> categories;
    for (const Row& row : store.table(QStringLiteral("rating_categories"))) {
        // The values are matched to the fields of RatingCategoryEntry by position, so their order
        // must follow the struct. A category counts as active for exactly 1, the value
        // editCategory() writes for an active one.
        categories.append({row.value(u"id").toString(), row.value(u"name").toString(), row.value(u"min_value").toDouble(),
                           row.value(u"max_value").toDouble(), row.value(u"weight").toDouble(),
                           row.value(u"active").toInt() == 1});
    }
    return categories;
}

} // namespace

SettingsPage::SettingsPage(AppShell& shell)
    : Page(QStringLiteral("Einstellungen"), QStringLiteral("Du bestimmst Kategorien, Gewichte und deine Daten."),
           Body::Scrolling),
      m_shell(shell)
{
    setObjectName(QStringLiteral("SettingsPage"));
    bodyLayout()->addWidget(new SettingsIntro(
        QStringLiteral("settings_suggest"), QStringLiteral("Alles an seinem Platz"),
        QStringLiteral("Die Einstellungen sind nach Themen sortiert. Änderungen werden direkt gespeichert."), body()));
    // The order of these calls is the order of the cards on the page. They create the widgets that
    // load() later uses through the member pointers, so they must have run before the first load.
    buildAppearance();
    buildProfiles();
    buildData();
    buildUpdates();
    buildDemo();
    // Takes up spare height below the last card, so the cards stay together at the top of a tall
    // window.
    bodyLayout()->addStretch(1);
    // The language line follows the language at once, before the page reloads.
    connect(&AppLanguage::instance(), &AppLanguage::changed, this, &SettingsPage::showLanguageLine);
}

// ---- Building ----

namespace {

// Rows that open another page end with a chevron.
SettingsRow* withChevron(SettingsRow* row)
{
    QLabel* chevron = iconLabel(QStringLiteral("chevron_right"), 24);
    chevron->setProperty("iconTone", QStringLiteral("muted"));
    // A click on the chevron falls through to the row beneath it; without this the label would be
    // a dead spot.
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addTrailing(chevron);
    return row;
}

} // namespace

// The row is created without a parent and gets one when a layout takes it in. An empty action
// gives a row that can't be clicked or focused, as for the privacy row.
SettingsRow* SettingsPage::actionRow(const QString& objectName, const QString& icon, const QString& title,
                                     const QString& subtitle, const std::function<void()>& action)
{
    auto* row = new SettingsRow(icon, title, subtitle);
    row->setObjectName(objectName);
    if (action)
        connect(row, &SettingsRow::clicked, this, guarded(this, action));
    else
        row->setInformational();
    return row;
}

// An inverted switch shows the opposite of its key, for keys that say "disabled" while the row
// offers to turn something on.
SettingsRow* SettingsPage::switchRow(const QString& objectName, const QString& icon, const QString& title,
                                     const QString& subtitle, const QString& key, bool inverted)
{
    auto* row = new SettingsRow(icon, title, subtitle);
    row->setObjectName(objectName);
    ToggleSwitch* toggle = row->addSwitch();
    // The row does not get its state here; load() sets it from the store through this binding.
    m_switches.append({toggle, key, inverted});
    // Qt buttons emit clicked for a click and not for setChecked(), so load() can set the switches
    // without writing the values back.
    connect(toggle, &ToggleSwitch::clicked, this, [this, key, inverted](bool on) {
        run([this, key, inverted, on] {
            // Comparing with != flips the value for an inverted switch. Turning on the update
            // hints gives on = true and inverted = true, so "false" is stored under
            // update_popups_disabled; a plain switch turned on stores "true".
            m_shell.store().setSetting(key, on != inverted ? QStringLiteral("true") : QStringLiteral("false"));
        });
    });
    return row;
}

void SettingsPage::buildAppearance()
{
    auto* section = new SettingsSection(QStringLiteral("palette"), QStringLiteral("Darstellung & Sprache"),
                                        QStringLiteral("Lege fest, wie die App für dich aussieht."), body());
    section->addRow(actionRow(QStringLiteral("ThemeRow"), QStringLiteral("dark_mode"), QStringLiteral("Theme auswählen"),
                              QStringLiteral("Dark ist die Standarddarstellung."), [this] { themeDialog(); }));
    // The subtitle starts empty because it depends on the language. showLanguageLine() fills it
    // below and needs m_languageRow to be set by then.
    m_languageRow = actionRow(QStringLiteral("LanguageRow"), QStringLiteral("translate"), QStringLiteral("Sprache"), QString(),
                              [this] { languageDialog(); });
    section->addRow(m_languageRow);
    showLanguageLine();
    bodyLayout()->addWidget(section);
}

void SettingsPage::buildProfiles()
{
    auto* section = new SettingsSection(QStringLiteral("manage_accounts"), QStringLiteral("Profile & Bewertungen"),
                                        QStringLiteral("Passe die Angaben an, mit denen du Personen erfasst."), body());

    // The row acts as the header of a folding list. isHidden() tells whether the list itself was
    // hidden, whatever the state of its parents, so a hidden list gives true and is expanded. The
    // lambda may name m_categoryList before it is created because it runs on a click.
    m_categoryGroup = actionRow(QStringLiteral("CategoriesRow"), QStringLiteral("tune"), QStringLiteral("Bewertungskategorien"),
                                QStringLiteral("Gewichte, aktivieren oder neue Kategorien anlegen."),
                                [this] { setCategoriesExpanded(m_categoryList->isHidden()); });
    // Kept in a member, unlike the chevrons from withChevron(), because setCategoriesExpanded()
    // swaps its icon.
    m_categoryChevron = iconLabel(QStringLiteral("expand_more"), 24);
    m_categoryChevron->setProperty("iconTone", QStringLiteral("muted"));
    m_categoryChevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_categoryGroup->addTrailing(m_categoryChevron);
    section->addRow(m_categoryGroup);

    // The category rows sit in a widget of their own, so one call can show or hide them together.
    m_categoryList = new QWidget(section);
    m_categoryList->setObjectName(QStringLiteral("CategoryList"));
    m_categoryRows = new QVBoxLayout(m_categoryList);
    // The left margin of 28 indents the category rows under their header row.
    m_categoryRows->setContentsMargins(28, 0, 0, 6);
    m_categoryRows->setSpacing(0);
    // Added once and not listed in m_categoryWidgets, so it survives the rebuild in
    // showCategoryRows(). Category rows are inserted from index 0, which keeps this one at the
    // end.
    m_categoryRows->addWidget(actionRow(QStringLiteral("AddCategoryRow"), QStringLiteral("add"),
                                        QStringLiteral("Kategorie hinzufügen"), QString(), [this] { addCategory(); }));
    section->addRow(m_categoryList);
    // Starts folded. The call has to come after both the chevron and the list exist, as it uses
    // both. load() does not touch this state, so a reload leaves an open list open.
    setCategoriesExpanded(false);

    // Tags, statuses and event types share one kind of list page and differ in the table name
    // given to manage(); custom fields have their own page.
    section->addRow(withChevron(actionRow(QStringLiteral("TagsRow"), QStringLiteral("label"), QStringLiteral("Tags verwalten"),
                              QStringLiteral("Tags Personen, Ereignissen und Zielen zuordnen."),
                              [this] { manage(QStringLiteral("tags"), QStringLiteral("Tags")); })));
    section->addRow(withChevron(actionRow(QStringLiteral("StatusesRow"), QStringLiteral("how_to_reg"), QStringLiteral("Statuswerte verwalten"),
                              QStringLiteral("Eigene Kontaktstatus statt fester Vorgaben."),
                              [this] { manage(QStringLiteral("statuses"), QStringLiteral("Statuswerte")); })));
    section->addRow(withChevron(actionRow(QStringLiteral("EventTypesRow"), QStringLiteral("event_note"),
                              QStringLiteral("Ereignistypen verwalten"), QStringLiteral("Eigene Typen für die Timeline."),
                              [this] { manage(QStringLiteral("event_types"), QStringLiteral("Ereignistypen")); })));
    section->addRow(withChevron(actionRow(QStringLiteral("CustomFieldsRow"), QStringLiteral("dynamic_form"), QStringLiteral("Eigene Felder"),
                              QStringLiteral("Zusätzliche Felder für Personen – ohne Programmcode."),
                              [this] { manageCustomFields(); })));
    section->addRow(switchRow(
        QStringLiteral("InsidersRow"), QStringLiteral("auto_stories"), QStringLiteral("Persönliche Insider"),
        QStringLiteral("Aktiviert im Personenprofil einen privaten Bereich für Insider, Erinnerungen und persönliche "
                       "Hinweise. Die Inhalte erscheinen auch im Ranking-Profil."),
        QStringLiteral("personal_insiders_enabled")));
    section->addRow(switchRow(
        QStringLiteral("NegativeEventsRow"), QStringLiteral("heart_broken"), QStringLiteral("Negative Ereignisse & Kontaktende"),
        QStringLiteral("Ergänzt Profile um private negative Vorkommnisse und eine Markierung für beendeten Kontakt."),
        QStringLiteral("negative_events_enabled")));
    bodyLayout()->addWidget(section);
}

void SettingsPage::buildData()
{
    auto* section = new SettingsSection(QStringLiteral("shield"), QStringLiteral("Daten & Sicherheit"),
                                        QStringLiteral("Sichere lokale Daten und schütze den Zugriff."), body());
    section->addRow(switchRow(
        QStringLiteral("AutomaticBackupsRow"), QStringLiteral("backup"), QStringLiteral("Automatische Start-Backups"),
        QStringLiteral("Beim Start sichern; die zehn neuesten automatischen Backups bleiben erhalten."),
        QStringLiteral("automatic_backups")));
    // The PIN rows hand the store straight to configurePin() and disablePin() instead of wrapping
    // the call in run(), so the reload after a failure does not apply to them.
    section->addRow(actionRow(QStringLiteral("ConfigurePinRow"), QStringLiteral("lock"), QStringLiteral("App-Sperre einrichten"),
                              QStringLiteral("PIN lokal speichern und beim Start abfragen."),
                              [this] { configurePin(this, m_shell.store()); }));
    section->addRow(actionRow(QStringLiteral("DisablePinRow"), QStringLiteral("lock_open"),
                              QStringLiteral("PIN-Sperre deaktivieren"), QStringLiteral("Erfordert die aktuelle PIN."),
                              [this] { disablePin(this, m_shell.store()); }));
    section->addRow(withChevron(actionRow(QStringLiteral("TrashRow"), QStringLiteral("delete_sweep"), QStringLiteral("Papierkorb"),
                              QStringLiteral("Gelöschte Profile wiederherstellen oder endgültig entfernen."),
                              [this] { openTrashPage(m_shell); })));
    // The empty braces make an empty std::function, which turns this into an informational row.
    section->addRow(actionRow(QStringLiteral("PrivacyRow"), QStringLiteral("privacy_tip"), QStringLiteral("Datenschutz"),
                              QStringLiteral("Keine Cloud, keine Telemetrie, keine automatischen Uploads."), {}));
    bodyLayout()->addWidget(section);
}

void SettingsPage::buildUpdates()
{
    auto* section = new SettingsSection(QStringLiteral("system_update"), QStringLiteral("Updates"),
                                        QStringLiteral("Halte die portable App auf dem aktuellen Stand."), body());
    section->addRow(actionRow(QStringLiteral("UpdateCheckRow"), QStringLiteral("sync"), QStringLiteral("Nach Updates suchen"),
                              QStringLiteral("Prüft die aktuelle portable Windows-Version. Deine Daten bleiben erhalten."),
                              [this] { checkForUpdate(); }));
    // Bound inverted, since the key stores that hints are disabled. While the key is not "true"
    // the switch shows on.
    section->addRow(switchRow(QStringLiteral("UpdateHintsRow"), QStringLiteral("notifications"),
                              QStringLiteral("Update-Hinweise beim Start"),
                              QStringLiteral("Zeigt beim Start automatisch verfügbare Updates an. Du kannst einzelne "
                                             "Versionen auch überspringen."),
                              QStringLiteral("update_popups_disabled"), true));
    bodyLayout()->addWidget(section);
}

void SettingsPage::buildDemo()
{
    auto* section = new SettingsSection(QStringLiteral("science"), QStringLiteral("Demo & Testdaten"),
                                        QStringLiteral("Wechsle bei Bedarf in eine getrennte Beispielwelt."), body());
    // Built by hand rather than with switchRow(), because demo mode is a state of the shell and
    // not a settings key. load() sets both the switch and the subtitle, which is empty until then.
    m_demoRow = new SettingsRow(QStringLiteral("theater_comedy"), QStringLiteral("Demo-Modus"), QString());
    m_demoRow->setObjectName(QStringLiteral("DemoModeRow"));
    connect(m_demoRow->addSwitch(), &ToggleSwitch::clicked, this, [this](bool on) { switchDemoMode(on); });
    section->addRow(m_demoRow);
    bodyLayout()->addWidget(section);
}

// ---- Reading ----

void SettingsPage::load()
{
    // The store is asked from the shell at each load and not kept in a member, as demo mode works
    // on a separate database.
    AppDatabase& store = m_shell.store();
    // The same comparison as in switchRow(), the other way round: a key that is off gives false !=
    // true for an inverted switch, so it shows on, and false != false for a plain one, so it shows
    // off.
    for (const SwitchBinding& binding : std::as_const(m_switches))
        binding.toggle->setChecked(store.settingIsOn(binding.key) != binding.inverted);
    const bool demo = m_shell.demoMode();
    m_demoRow->toggleSwitch()->setChecked(demo);
    m_demoRow->setSubtitle(demo ? QStringLiteral("Aktiv: ausschließlich erfundene Daten werden angezeigt.")
                                : QStringLiteral("Öffnet eine getrennte Datenbank mit erfundenen Beispieldaten."));
    showLanguageLine();
    showCategoryRows(ratingCategories(store));
}

// Reads the running language and not the stored setting, so it is right when called from the
// change signal. Languages other than Italian get the German line.
void SettingsPage::showLanguageLine()
{
    m_languageRow->setSubtitle(AppLanguage::instance().isItalian() ? QStringLiteral("Italiano – Oberfläche sofort übersetzen")
                                                                   : QStringLiteral("Deutsch – Italiano ist optional verfügbar"));
}

void SettingsPage::showCategoryRows(const QList<RatingCategoryEntry>& categories)
{
    // Rows may be in the middle of their own click when the page reloads.
    for (QWidget* widget : std::as_const(m_categoryWidgets)) {
        widget->hide();
        // Losing its parent also takes the row out of m_categoryRows, so the inserts below count
        // from 0 again. deleteLater() puts off the deletion until control is back in the event
        // loop, when the row's own click handler has returned.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    m_categoryWidgets.clear();
    int index = 0;
    for (const RatingCategoryEntry& category : categories) {
        // The name goes in as JournalText, which picks the constructor that avoids treating it as
        // German interface text. A scale from 0 to 10 reads "Skala 0.0–10.0".
        auto* row = new SettingsRow(QStringLiteral("star_rate"), JournalText{shownReferenceName(category.name)},
                                    QStringLiteral("Skala ") + plainNumber(category.minValue) + QStringLiteral("–") +
                                        plainNumber(category.maxValue));
        row->setObjectName(QStringLiteral("CategoryRow"));
        // The category rows share one object name, so the id is what tells them apart.
        row->setProperty("categoryId", category.id);
        auto* weight = new AppText(QStringLiteral("Gewicht ") + oneDecimalText(category.weight));
        weight->setProperty("muted", true);
        weight->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addTrailing(weight);
        QToolButton* edit = iconButton(QStringLiteral("edit"), 20);
        edit->setObjectName(QStringLiteral("CategoryEdit"));
        // A plain tool button gets its text in the language current at this moment; the rebuild at
        // the next load renews it.
        edit->setToolTip(localizedText(QStringLiteral("Kategorie bearbeiten")));
        edit->setAccessibleName(edit->toolTip());
        row->addTrailing(edit);
        // The button takes its own clicks, so it needs the same handler as the row, and one click
        // opens one dialog. The entry is captured by value because the list it comes from is gone
        // once load() returns.
        connect(edit, &QToolButton::clicked, this, guarded(this, [this, category] { editCategory(category); }));
        connect(row, &SettingsRow::clicked, this, guarded(this, [this, category] { editCategory(category); }));
        // Keeps the order of the list and pushes the add row down: three categories take indexes 0
        // to 2 and the add row ends up at 3.
        m_categoryRows->insertWidget(index++, row);
        m_categoryWidgets.append(row);
    }
}

void SettingsPage::setCategoriesExpanded(bool expanded)
{
    m_categoryList->setVisible(expanded);
    m_categoryChevron->setText(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}

// ---- Actions ----

void SettingsPage::run(const std::function<void()>& action, const QString& germanPrefix)
{
    // Switches flipped by a failed action show the stored state again.
    if (!runStoreAction(this, action, germanPrefix))
        QTimer::singleShot(0, this, [this] { reload(); });
}

void SettingsPage::themeDialog()
{
    // The dialog runs its own event loop, in which the page can be deleted. The guard then turns
    // null, and no member may be used before it has been checked.
    QPointer<SettingsPage> guard(this);
    AppDatabase& store = m_shell.store();
    const auto mode = askThemeMode(this, themeModeFromSetting(store.setting(themeKey)));
    if (!guard || !mode)
        return;
    // The setting is stored before the theme changes, so if storing throws, the app keeps the
    // theme that matches the store.
    run([this, &store, mode] {
        store.setSetting(themeKey, themeModeSettingValue(*mode));
        m_shell.changeThemeMode(*mode);
    });
}

void SettingsPage::languageDialog()
{
    // The preselected language is the running one, not the stored setting.
    QPointer<SettingsPage> guard(this);
    const auto code = askLanguage(this, AppLanguage::instance().code());
    if (!guard || !code)
        return;
    run([this, code] {
        m_shell.store().setSetting(languageKey, *code);
        m_shell.changeLanguage(*code);
    });
}

void SettingsPage::addCategory()
{
    QPointer<SettingsPage> guard(this);
    const auto name = askName(this, QStringLiteral("Neue Bewertungskategorie"), QStringLiteral("Name"),
                              QStringLiteral("Hinzufügen"));
    // A name of blanks alone adds nothing. Trimming serves this check; insertCategory() gets the
    // text as typed.
    if (!guard || !name || name->trimmed().isEmpty())
        return;
    run([this, name] { m_shell.store().insertCategory(QStringLiteral("rating_categories"), *name); });
}

// Takes the entry by value, since the row whose handler holds the original can be deleted by a
// reload while the dialog is open.
void SettingsPage::editCategory(RatingCategoryEntry category)
{
    QPointer<SettingsPage> guard(this);
    const auto edit = askCategoryEdit(this, category);
    if (!guard || !edit)
        return;
    if (edit->action == CategoryEdit::Action::Delete) {
        // The guard is tested again, and after the second dialog, because the page can go away
        // during that one too.
        if (!confirmCategoryDelete(this) || !guard)
            return;
        // Capturing a local by reference works because run() needs the outcome of the action, so
        // the action has finished before run() returns.
        run([this, &category] { m_shell.store().deleteCategory(QStringLiteral("rating_categories"), category.id); });
        return;
    }
    const QString name = edit->name.trimmed();
    // A blank name drops the whole edit, including a changed weight or active flag.
    if (name.isEmpty())
        return;
    // The scale limits are not part of the edit and keep their stored values. The flag is written
    // as 1 or 0 to suit the test in ratingCategories().
    run([this, &category, &edit, &name] {
        m_shell.store().update(QStringLiteral("rating_categories"), category.id,
                               {{QStringLiteral("name"), name},
                                {QStringLiteral("weight"), edit->weight},
                                {QStringLiteral("active"), edit->active ? 1 : 0}});
    });
}

void SettingsPage::manage(const QString& tableName, const QString& germanTitle)
{
    openConfigListPage(m_shell, tableName, germanTitle);
}

void SettingsPage::manageCustomFields()
{
    m_shell.openPage(new CustomFieldsPage(m_shell));
}

void SettingsPage::checkForUpdate()
{
    showNotice(this, QStringLiteral("Prüfe auf Updates …"));
    checkForUpdatesManually(m_shell);
}

void SettingsPage::switchDemoMode(bool enabled)
{
    // The prefix names the side that stays open when the switch fails: the journal when turning
    // demo mode on, the demo when turning it off. The reload after a failure then sets the switch
    // back from m_shell.demoMode().
    run([this, enabled] { m_shell.setDemoMode(enabled); },
        enabled ? QStringLiteral("Der Demo-Modus konnte nicht geöffnet werden, dein Journal bleibt geöffnet: ")
                : QStringLiteral("Dein Journal konnte nicht geöffnet werden, der Demo-Modus bleibt aktiv: "));
}

} // namespace lorvane
