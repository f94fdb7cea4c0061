/*
 * Shows key figures and short lists from the store on a page whose frame is built once and whose
 * contents are refilled by load. The constructor creates the tiles and five empty sections, each
 * with a heading and a card for its rows. load sets the tiles and, outside privacy mode, gets the
 * figures for the sections from one dashboardFigures call, then empties and refills each card. The
 * free functions build single rows, parented to the widget of the card they go into.
 */
#include "screens/dashboard_page.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "data/clock.h"
#include "data/number_text.h"
#include "data/overview_figures.h"
#include "screens/flow_layout.h"
#include "screens/overview_widgets.h"
#include "screens/responsive_columns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Shown instead of the number on each tile in privacy mode, where no count is read.
const QString hidden = QStringLiteral("\u2014");
// Joined on after translation, so localizedText gets the plain words "Kontakt beendet", the same
// text the quick check passes.
const QString contactEndedNote = QStringLiteral("\u26D4 ");

QLabel* textLabel(const QString& text, QWidget* parent, const char* style = nullptr, bool muted = false)
{
    auto* label = new QLabel(text, parent);
    // QLabel guesses by default whether a text is rich text; as plain text, angle brackets and the
    // like are shown as they are.
    label->setTextFormat(Qt::PlainText);
    if (style)
        label->setProperty("textStyle", QString::fromLatin1(style));
    if (muted)
        label->setProperty("muted", true);
    return label;
}

ElidedLabel* strongLine(const QString& text, QWidget* parent)
{
    auto* line = new ElidedLabel(parent);
    QFont font = line->font();
    font.setWeight(QFont::DemiBold);
    line->setFont(font);
    line->setText(text);
    return line;
}

ElidedLabel* captionLine(const QString& text, QWidget* parent)
{
    auto* line = new ElidedLabel(parent);
    QFont font = line->font();
    font.setPixelSize(12);
    line->setFont(font);
    // A palette role instead of a fixed colour lets the caption follow a change of palette.
    line->setForegroundRole(QPalette::PlaceholderText);
    line->setText(text);
    return line;
}

// A row of a card: two lines at the left, something at the right.
QWidget* twoLineRow(QWidget* parent, const QString& title, const QString& caption, QWidget* trailing)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(strongLine(title, row));
    // An empty caption gets no widget, so a title alone takes no space for a second line.
    if (!caption.isEmpty())
        lines->addWidget(captionLine(caption, row));
    layout->addLayout(lines, 1);
    if (trailing) {
        // The trailing widget may arrive with the section's widget as parent, as the score label
        // does, or with none, as the goal bar does. From here the row owns it and deletes it with
        // itself.
        trailing->setParent(row);
        layout->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

// A row with a label at the left and its value at the right.
QWidget* valueRow(QWidget* parent, const QString& label, const QString& value)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* name = textLabel(label, row, nullptr, true);
    // The label keeps its width; a long value is cut.
    name->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    layout->addWidget(name, 1);
    auto* shown = new ElidedLabel(row);
    QFont font = shown->font();
    font.setWeight(QFont::DemiBold);
    shown->setFont(font);
    shown->setText(value);
    shown->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(shown, 0, Qt::AlignRight);
    return row;
}

// Translates the text itself, so callers pass German. rows must already sit on a widget, because
// the label takes its parent from there.
void addEmptyRow(QVBoxLayout* rows, const QString& german)
{
    QLabel* empty = textLabel(localizedText(german), rows->parentWidget(), nullptr, true);
    empty->setWordWrap(true);
    rows->addWidget(empty);
}

} // namespace

DashboardPage::DashboardPage(AppShell& shell)
    : Page(QStringLiteral("Dein Überblick"), QStringLiteral("Gedächtnis war gestern. Datenbank ist heute."), Page::Body::Scrolling),
      m_shell(shell)
{
    setObjectName(QStringLiteral("DashboardPage"));
    QVBoxLayout* layout = bodyLayout();
    layout->setSpacing(28);

    auto* tiles = new QWidget(body());
    auto* tileGrid = new FlowLayout(14, tiles);
    tileGrid->setEvenColumns(MetricTile::minimumTileWidth);
    // The order is tied to tileKeys and tileLabels in load, which are matched to the tiles by
    // position: "star" is third here, as are "favorites" and "Favoriten" there.
    for (const char* icon : {"people", "timeline", "star", "flag"}) {
        auto* tile = new MetricTile(QString::fromLatin1(icon), tiles);
        tileGrid->addWidget(tile);
        m_tiles.append(tile);
    }
    layout->addWidget(tiles);

    // Has to exist before the first addSection call, which hands its section over to it.
    m_details = new ResponsiveColumns(860, body());
    m_quickCheck = addSection(0, QStringLiteral("QuickCheck"));
    m_activity = addSection(0, QStringLiteral("Activity"));
    m_latestEvents = addSection(0, QStringLiteral("LatestEvents"));
    m_ranking = addSection(1, QStringLiteral("TopRanking"));
    m_goals = addSection(1, QStringLiteral("NewestGoals"));
    layout->addWidget(m_details);
    // Takes up the spare height, so the contents stay at the top of a tall page.
    layout->addStretch(1);
}

QWidget* DashboardPage::details() const
{
    return m_details;
}

// Builds one empty section and hands it to m_details for the given wide column. Only the two parts
// that load needs later, the heading and the layout for the rows, are returned. Both live in the
// widget tree, so Section holds plain pointers and deletes nothing.
DashboardPage::Section DashboardPage::addSection(int wideColumn, const QString& objectName)
{
    auto* section = new QWidget;
    section->setObjectName(objectName);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    Section parts;
    parts.heading = sectionHeading(section);
    layout->addWidget(parts.heading);
    // rows is null until card sets it through its argument, so this call has to come before parts
    // is returned.
    layout->addWidget(card(parts.rows, 14, section));
    m_details->addSection(section, wideColumn);
    return parts;
}

// Can run any number of times: texts are overwritten and each card is cleared before new rows go
// in. The section headings are set here rather than in the constructor, so they use the language
// in force at the time of the load.
void DashboardPage::load()
{
    const bool privacy = m_shell.privacyMode();
    setTitle(privacy ? QStringLiteral("Willkommen") : QStringLiteral("Dein Überblick"));
    setSubtitle(privacy ? QStringLiteral("Privacy Mode ist aktiv. Persönliche Inhalte sind ausgeblendet.")
                        : QStringLiteral("Gedächtnis war gestern. Datenbank ist heute."));

    static const char* const tileKeys[] = {"persons", "events", "favorites", "goals"};
    static const char* const tileLabels[] = {"Personen", "Begegnungen", "Favoriten", "Ziele erreicht"};
    // Privacy mode reads nothing: the tiles only show that something is hidden.
    const QHash<QString, int> counts = privacy ? QHash<QString, int>() : m_shell.store().dashboard();
    // A key missing from counts is shown as 0, since QHash::value falls back to a default int. The
    // loop relies on there being as many keys and labels as tiles, four of each.
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setTexts(localizedText(QString::fromUtf8(tileLabels[i])),
                             privacy ? hidden : QString::number(counts.value(QString::fromLatin1(tileKeys[i]))));
    }
    // Has to come before the return, so the sections vanish in privacy mode and come back on the
    // next load outside it.
    m_details->setVisible(!privacy);
    if (privacy)
        return;

    AppDatabase& store = m_shell.store();
    const DashboardFigures figures = dashboardFigures(store.overviewPersons(), store.lorvane(), store.timelineDigest(3));

    // Quick check
    m_quickCheck.heading->setText(localizedText(QStringLiteral("Schnellcheck")));
    // Without this, each further load would add another grid below the old one.
    clearLayout(m_quickCheck.rows);
    auto* checks = new QWidget(m_quickCheck.rows->parentWidget());
    auto* grid = new QGridLayout(checks);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(16);
    int placed = 0;
    // Fills the grid row by row, two lines to a row: with placed at 3 a line goes to row 1, column
    // 1, with 4 to row 2, column 0. Counting only what is really placed lets the optional lines
    // below drop out without leaving a gap.
    const auto summary = [&](const char* icon, const QString& value, const QString& label, bool warn) {
        auto* line = new FigureLine(QString::fromLatin1(icon), checks);
        line->setTexts(localizedText(label), value, warn);
        grid->addWidget(line, placed / 2, placed % 2);
        ++placed;
    };
    summary("star_rate", QStringLiteral("%1 / %2").arg(figures.ratedPersons).arg(figures.persons),
            QStringLiteral("Profile bewertet"), false);
    summary("location_off", QString::number(figures.withoutPlace), QStringLiteral("ohne Ort"), figures.withoutPlace > 0);
    summary("flag", QString::number(figures.openGoals), QStringLiteral("offene Ziele"), false);
    summary("event_busy", QString::number(figures.withoutTimeline), QStringLiteral("ohne Timeline"), figures.withoutTimeline > 0);
    // The last two lines appear only with something to report. If no person lacks a status but two
    // have ended contact, the "block" line moves up to the left of the third row.
    if (figures.withoutStatus > 0)
        summary("label_off", QString::number(figures.withoutStatus), QStringLiteral("ohne Status"), true);
    if (figures.contactEnded > 0)
        summary("block", QString::number(figures.contactEnded), QStringLiteral("Kontakt beendet"), true);
    for (int column = 0; column < 2; ++column)
        grid->setColumnStretch(column, 1);
    m_quickCheck.rows->addWidget(checks);

    // Activity at a glance
    m_activity.heading->setText(localizedText(QStringLiteral("Aktivität auf einen Blick")));
    clearLayout(m_activity.rows);
    QWidget* activity = m_activity.rows->parentWidget();
    m_activity.rows->addWidget(valueRow(activity, localizedText(QStringLiteral("Begegnungen diesen Monat")),
                                        QString::number(figures.eventsThisMonth)));
    m_activity.rows->addWidget(valueRow(activity, localizedText(QStringLiteral("Ø Ereignisbewertung")),
                                        oneDecimalOrDash(figures.averageEventRating)));
    // newestPerson may be unset, so it is tested before its name and date are read.
    m_activity.rows->addWidget(valueRow(activity, localizedText(QStringLiteral("Zuletzt gelistet")),
                                        figures.newestPerson ? shownName(personLabel(*figures.newestPerson)) + QStringLiteral(" \u00B7 ")
                                                                   + datePart(figures.newestPerson->createdAt)
                                                             : localizedText(QStringLiteral("Noch keine Person angelegt."))));

    // Top ranking
    m_ranking.heading->setText(localizedText(QStringLiteral("Top-Ranking")));
    clearLayout(m_ranking.rows);
    QWidget* ranking = m_ranking.rows->parentWidget();
    for (const Person& person : figures.topRated) {
        // The score is read without a test, so topRated must hold only persons that have one.
        QLabel* score = textLabel(oneDecimalText(*person.score), ranking, "title");
        m_ranking.rows->addWidget(twoLineRow(ranking, shownName(personLabel(person)),
                                             person.contactEnded ? localizedText(QStringLiteral("⛔ Kontakt beendet · nicht mehr relevant"))
                                                                 : QString(),
                                             score));
    }
    if (figures.topRated.isEmpty())
        addEmptyRow(m_ranking.rows, QStringLiteral("Noch keine Bewertungen vorhanden."));

    // Newest goals
    m_goals.heading->setText(localizedText(QStringLiteral("Aktuelles Lorvane")));
    clearLayout(m_goals.rows);
    QWidget* goals = m_goals.rows->parentWidget();
    for (const LorvaneGoal& goal : figures.newestGoals) {
        auto* bar = new ValueBar(6);
        bar->setFixedWidth(70);
        // Progress is a percentage while the bar takes a fraction: 45 gives 0.45. Dividing by
        // 100.0 rather than 100 keeps the decimals.
        bar->setFraction(goal.progress / 100.0);
        m_goals.rows->addWidget(twoLineRow(goals, goal.title, localizedText(lorvaneStatusText(goal)), bar));
    }
    if (figures.newestGoals.isEmpty())
        addEmptyRow(m_goals.rows, QStringLiteral("Noch keine Ziele angelegt."));

    // Latest encounters
    m_latestEvents.heading->setText(localizedText(QStringLiteral("Letzte Aktivität")));
    clearLayout(m_latestEvents.rows);
    QWidget* events = m_latestEvents.rows->parentWidget();
    for (const Event& event : figures.latestEvents) {
        // Empty unless the contact ended, so the caption is normally just the name and the date;
        // otherwise the note and a separating dot come before them.
        const QString ended = event.contactEnded ? contactEndedNote + localizedText(QStringLiteral("Kontakt beendet")) + QStringLiteral(" \u00B7 ")
                                                 : QString();
        m_latestEvents.rows->addWidget(twoLineRow(events, event.title,
                                                  ended + shownName(event.personName) + QStringLiteral(" \u00B7 ") + datePart(event.happenedAt),
                                                  nullptr));
    }
    if (figures.latestEvents.isEmpty())
        addEmptyRow(m_latestEvents.rows, QStringLiteral("Noch keine Timeline-Einträge."));
}

} // namespace lorvane
