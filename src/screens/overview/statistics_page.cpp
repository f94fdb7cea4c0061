/*
 * Builds a scrolling page once in the constructor and fills it in load from figures computed out
 * of the stored persons and the timeline digest. The constructor leaves headings, labels and
 * values without text; load sets them on each run. Tiles and figure lines are matched to their
 * figures by position, so the order of the icon lists in the constructor has to agree with the
 * order used in load. The distribution and the status overview vary in length and take their rows
 * from pools.
 */
#include "screens/overview/statistics_page.h"

#include "app/app_shell.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "data/values/number_text.h"
#include "data/overview/overview_figures.h"
#include "screens/evaluation/compatibility_page.h"
#include "screens/widgets/flow_layout.h"
#include "screens/overview/overview_widgets.h"
#include "screens/overview/responsive_columns.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace lorvane {

namespace {

// Width of the name column in the distribution, in pixels. It is the same for each row, so the
// bars start at one x position; a longer name is cut by its ElidedLabel.
constexpr int labelColumn = 135;

// The card that leads to the compatibility analysis: clicked, or Enter/Space while focused.
class LinkCard : public QFrame {
public:
    // A plain QFrame takes no keyboard focus. With TabFocus the card can be reached by the Tab
    // key, which the key handling below depends on, while a click does not move the focus to it.
    LinkCard(std::function<void()> open, QWidget* parent) : QFrame(parent), m_open(std::move(open))
    {
        setProperty("card", true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release position is checked against the card, so pressing on it and letting go
        // outside opens nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            runStoreAction(this, m_open);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Key_Return is the main Enter key and Key_Enter the one on the keypad. Other keys go to
        // the base class, which leaves them unaccepted so that they can travel on to the parent
        // widgets.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            runStoreAction(this, m_open);
        else
            QFrame::keyPressEvent(event);
    }

private:
    std::function<void()> m_open;
};

// The small dot before a status name.
class Dot : public QWidget {
public:
    explicit Dot(QWidget* parent) : QWidget(parent) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(currentTheme().primary);
        // The inset of 1 px on each side makes a circle 8 px across in the 10 px widget, so the
        // smoothed edge is not cut off.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The default format of a QLabel guesses, and would render a text that looks like HTML as rich
    // text. Plain text shows names as they were typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* strongLabel(QWidget* parent)
{
    QLabel* label = plainLabel(QString(), parent);
    QFont bold = label->font();
    bold.setWeight(QFont::DemiBold);
    label->setFont(bold);
    return label;
}

} // namespace

// A row of the distribution: the label in its column, the bar to score / 10, the score.
class DistributionRow : public QWidget {
public:
    explicit DistributionRow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("DistributionRow"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        m_name = new ElidedLabel(this);
        m_name->setFixedWidth(labelColumn);
        layout->addWidget(m_name);
        m_bar = new ValueBar(8, this);
        layout->addWidget(m_bar, 1);
        m_score = strongLabel(this);
        // Reserves the width of "10.0" plus 4 px, measured in the heavier font set by strongLabel.
        // A row showing "7.5" thus gets a bar as long as a row showing "10.0", and the bars can be
        // compared.
        m_score->setMinimumWidth(m_score->fontMetrics().horizontalAdvance(QStringLiteral("10.0")) + 4);
        m_score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(m_score);
    }

    void fill(const Person& person)
    {
        m_name->setText(shownPersonLabel(personLabel(person)));
        // The score is dereferenced without a test, so each person passed here must have one. A
        // score of 8.4 fills the bar to 0.84.
        m_bar->setFraction(*person.score / 10.0);
        m_score->setText(oneDecimalText(*person.score));
    }

private:
    ElidedLabel* m_name = nullptr;
    ValueBar* m_bar = nullptr;
    QLabel* m_score = nullptr;
};

// A row of the status overview: a small dot, the status name and its count.
class StatusRow : public QWidget {
public:
    explicit StatusRow(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("StatusRow"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        layout->addWidget(new Dot(this), 0, Qt::AlignVCenter);
        m_name = new ElidedLabel(this);
        layout->addWidget(m_name, 1);
        m_count = strongLabel(this);
        layout->addWidget(m_count);
    }

    void fill(const StatusCount& status)
    {
        m_name->setText(shownReferenceName(status.name));
        m_count->setText(QString::number(status.count));
    }

private:
    ElidedLabel* m_name = nullptr;
    QLabel* m_count = nullptr;
};

namespace {

// Shows the first count rows of a pool, filled by fill(row, index); makes what is missing.
template <typename Row>
void showPool(QList<Row*>& pool, QVBoxLayout* layout, qsizetype count, const std::function<void(Row*, qsizetype)>& fill)
{
    while (pool.size() < count) {
        // The layout must already be installed on a widget. That widget becomes the parent and
        // owner of the row; the pool itself keeps bare pointers and deletes nothing.
        auto* row = new Row(layout->parentWidget());
        layout->addWidget(row);
        pool.append(row);
    }
    // Runs over the whole pool, not just to count, so that rows left from a longer list disappear.
    // With 5 rows made and a count of 3, rows 0 to 2 are refilled and shown, while 3 and 4 are
    // hidden with their old texts. A later count of 7 makes two more.
    for (qsizetype i = 0; i < pool.size(); ++i) {
        if (i < count)
            fill(pool[i], i);
        pool[i]->setVisible(i < count);
    }
}

} // namespace

StatisticsPage::StatisticsPage(AppShell& shell)
    : Page(QStringLiteral("Statistiken"),
           QStringLiteral("Aus deinen lokalen Einträgen berechnet – fehlende Bewertungen zählen nicht als Null."), Page::Body::Scrolling),
      m_shell(shell)
{
    setObjectName(QStringLiteral("StatisticsPage"));
    m_empty = new Empty(QStringLiteral("bar_chart"),
                        QStringLiteral("Sobald du Personen oder Timeline-Einträge anlegst, erscheinen hier Auswertungen."), body());
    bodyLayout()->addWidget(m_empty, 1);

    m_content = new QWidget(body());
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(28);

    // The callback reaches the shell through this. The card sits inside the page and so goes with
    // it, but the shell is held by reference and must outlive the page.
    auto* link = new LinkCard([this] { openCompatibilityAnalysis(m_shell); }, m_content);
    link->setObjectName(QStringLiteral("CompatibilityLink"));
    auto* linkLayout = new QHBoxLayout(link);
    linkLayout->setContentsMargins(20, 16, 16, 16);
    linkLayout->setSpacing(14);
    QLabel* linkIcon = iconLabel(QStringLiteral("join_inner"), 28, link);
    linkIcon->setProperty("iconTone", QStringLiteral("primary"));
    linkLayout->addWidget(linkIcon);
    auto* linkTexts = new QVBoxLayout;
    linkTexts->setSpacing(2);
    m_linkTitle = plainLabel(QString(), link);
    m_linkTitle->setProperty("textStyle", QStringLiteral("title"));
    linkTexts->addWidget(m_linkTitle);
    m_linkText = plainLabel(QString(), link);
    m_linkText->setProperty("muted", true);
    m_linkText->setWordWrap(true);
    linkTexts->addWidget(m_linkText);
    linkLayout->addLayout(linkTexts, 1);
    QLabel* chevron = iconLabel(QStringLiteral("chevron_right"), 26, link);
    chevron->setProperty("iconTone", QStringLiteral("muted"));
    linkLayout->addWidget(chevron);
    layout->addWidget(link);

    auto* tiles = new QWidget(m_content);
    auto* tileGrid = new FlowLayout(tiles, 14, 14);
    tileGrid->setEvenColumns(MetricTile::minimumTileWidth);
    // The position in this list decides which figure a tile gets in load, so a tile added, removed
    // or moved here needs the same change in the array there.
    for (const char* icon : {"people", "star_rate", "star", "timeline", "block"}) {
        auto* tile = new MetricTile(QString::fromLatin1(icon), tiles);
        tileGrid->addWidget(tile);
        m_tiles.append(tile);
    }
    layout->addWidget(tiles);

    // Two columns from a width of 860 px on: ratings and distribution at the left, activity and
    // statuses at the right. Below that width the sections stand in the order of the addSection
    // calls.
    m_columns = new ResponsiveColumns(860, m_content);
    // Reused for the ratings and the activity: each call of section points it at the new card's
    // layout, so a card must get its widgets before the next call. The distribution and the
    // statuses use member pointers instead, because load adds their rows later.
    QVBoxLayout* rows = nullptr;

    QWidget* ratings = section(m_ratingsHeading, rows);
    auto* ratingValues = new QWidget;
    auto* ratingFlow = new FlowLayout(ratingValues, 22, 22);
    for (const char* icon : {"functions", "star_half", "emoji_events"}) {
        auto* value = new FigureLine(QString::fromLatin1(icon), ratingValues);
        value->setMinimumWidth(150);
        ratingFlow->addWidget(value);
        m_ratingValues.append(value);
    }
    rows->addWidget(ratingValues);
    m_columns->addSection(ratings, 0);

    m_distribution = section(m_distributionHeading, m_distributionRows);
    m_distribution->setObjectName(QStringLiteral("Distribution"));
    m_columns->addSection(m_distribution, 0);

    QWidget* activity = section(m_activityHeading, rows);
    for (const char* icon : {"calendar_month", "favorite"}) {
        auto* value = new FigureLine(QString::fromLatin1(icon));
        rows->addWidget(value);
        m_activityValues.append(value);
    }
    m_columns->addSection(activity, 1);

    QWidget* statuses = section(m_statusHeading, m_statusRows);
    m_columns->addSection(statuses, 1);

    layout->addWidget(m_columns);
    bodyLayout()->addWidget(m_content);
    // Takes up the height left below the content, so that a short page stays at the top.
    bodyLayout()->addStretch(1);
}

// Both parameters are outputs: heading receives the new label, still without text, and rows the
// layout inside the card. The returned widget has no parent until addSection gives it one.
QWidget* StatisticsPage::section(QLabel*& heading, QVBoxLayout*& rows)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    heading = sectionHeading(section);
    layout->addWidget(heading);
    layout->addWidget(card(rows, 14, section));
    return section;
}

void StatisticsPage::load()
{
    AppDatabase& store = m_shell.store();
    const StatisticsFigures figures = statisticsFigures(store.overviewPersons(), store.timelineDigest(0));
    m_empty->setVisible(figures.isEmpty());
    m_content->setVisible(!figures.isEmpty());
    // The hidden content keeps the texts of the previous load. They do not come back into view,
    // because a later load with figures overwrites them.
    if (figures.isEmpty())
        return;

    m_linkTitle->setText(localizedText(QStringLiteral("Kompatibilitäts-Analyse")));
    m_linkText->setText(localizedText(QStringLiteral("Vergleicht Profile anhand von Bewertungen, Interview, Timeline, Lorvane und Profilangaben.")));

    // In the order of the tile icons made in the constructor. The loop below counts the tiles, not
    // these entries, so there must be at least one entry per tile.
    const std::pair<const char*, int> tiles[] = {
        {"Profile", figures.persons}, {"Bewertet", figures.ratedPersons}, {"Favoriten", figures.favorites},
        {"Begegnungen", figures.events}, {"Kontakt beendet", figures.contactEnded},
    };
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setTexts(localizedText(QString::fromUtf8(tiles[i].first)), QString::number(tiles[i].second));

    m_ratingsHeading->setText(localizedText(QStringLiteral("Bewertungen")));
    m_ratingValues[0]->setTexts(localizedText(QStringLiteral("Ø Gesamtwertung")), oneDecimalOrDash(figures.averageScore));
    m_ratingValues[1]->setTexts(localizedText(QStringLiteral("Ø Ereigniswertung")), oneDecimalOrDash(figures.averageEventRating));
    m_ratingValues[2]->setTexts(localizedText(QStringLiteral("Beste Bewertung")), oneDecimalOrDash(figures.bestScore));

    // Without scores to show, the section goes as a whole, heading and card included. showPool
    // then runs with a count of 0 and hides its rows.
    m_distribution->setVisible(!figures.distribution.isEmpty());
    m_distributionHeading->setText(localizedText(QStringLiteral("Ranking-Verteilung")));
    // The callback may capture figures by reference because showPool calls it only before
    // returning and does not keep it.
    showPool<DistributionRow>(m_distributionPool, m_distributionRows, figures.distribution.size(),
                              [&](DistributionRow* row, qsizetype i) { row->fill(figures.distribution[i]); });

    m_activityHeading->setText(localizedText(QStringLiteral("Aktivität")));
    m_activityValues[0]->setTexts(localizedText(QStringLiteral("Aktive Jahre")), activeYearsText(figures.activeYears));
    // A copy, since figures is const and the name has to be replaced by its shown form before the
    // text is built. If there is no entry, the empty optional is passed on as it is.
    std::optional<NameCount> most = figures.mostEncounters;
    if (most)
        most->name = shownPersonLabel(most->name);
    m_activityValues[1]->setTexts(localizedText(QStringLiteral("Meiste Begegnungen")), mostEncountersText(most));

    m_statusHeading->setText(localizedText(QStringLiteral("Statusübersicht")));
    showPool<StatusRow>(m_statusPool, m_statusRows, figures.statusOverview.size(),
                        [&](StatusRow* row, qsizetype i) { row->fill(figures.statusOverview[i]); });
}

} // namespace lorvane
