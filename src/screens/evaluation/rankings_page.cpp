/*
 * Shows the scored persons as a ranked list, offers periods to compare with and opens a person's
 * profile. A period picked by chip or dialog goes through setPeriod(), which stores it in m_period
 * and reloads. load() then queries the store, fills the model, brings the chips in line with
 * m_period and switches between list and placeholder. The chips in m_chips follow the preset list
 * shifted by one, because the first chip stands for no comparison; buildPeriodSelector() and
 * syncChips() both depend on that.
 */
#include "screens/evaluation/rankings_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/widgets/flow_layout.h"
#include "screens/evaluation/ranking_card_delegate.h"
#include "screens/evaluation/ranking_list_model.h"
#include "screens/evaluation/ranking_profile_page.h"
#include "screens/widgets/toggle_chip.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lorvane {

namespace {

const QString hideChangesLabel = QStringLiteral("Veränderungen ausblenden");

// Gives "30 Tage" for 30; the caller localizes the finished text.
QString presetLabel(int days)
{
    return QStringLiteral("%1 Tage").arg(days);
}

// The plain ranking: the ranked persons with their places and no comparison.
QList<RankedPersonWithChange> withoutComparison(const QList<Person>& persons)
{
    QList<RankedPersonWithChange> rows;
    rows.reserve(persons.size());
    // The size is read before the row is added, so the first person gets place 1. Places simply
    // count up in the order given, so equal scores still get different places. The two empty
    // optionals mean that there is no movement to show.
    for (const Person& person : persons)
        rows.append({person, static_cast<int>(rows.size()) + 1, std::nullopt, std::nullopt});
    return rows;
}

} // namespace

RankingsPage::RankingsPage(AppShell& shell)
    : Page(QStringLiteral("Rankings"), QStringLiteral("Bei gleicher Wertung stehen Favoriten zuerst, danach wird nach Name sortiert.")),
      m_shell(shell)
{
    setObjectName(QStringLiteral("RankingsPage"));
    // The first widget added becomes the current one, so the placeholder is what shows until
    // load() decides.
    m_content = new QStackedWidget(body());

    m_empty = new Empty(QStringLiteral("leaderboard"), QStringLiteral("Bewerte Personen, um ein Ranking zu sehen."), m_content);
    m_empty->setObjectName(QStringLiteral("NoRanking"));
    m_content->addWidget(m_empty);

    // Must exist before buildPeriodSelector() runs, which uses it as parent.
    m_ranking = new QWidget(m_content);
    auto* column = new QVBoxLayout(m_ranking);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(RankingCardDelegate::gap);
    column->addWidget(buildPeriodSelector());

    m_model = new RankingListModel(this);
    m_list = new QListView(m_ranking);
    m_list->setObjectName(QStringLiteral("RankingList"));
    m_list->setModel(m_model);
    auto* delegate = new RankingCardDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setSingleStep(24);
    // Delivers mouse moves without a pressed button, so the delegate can react to the pointer.
    m_list->setMouseTracking(true);
    // The commentary wraps its paragraph: measured again when the width changes.
    m_list->setResizeMode(QListView::Adjust);
    // Thousands of rows are laid out in slices so the window stays responsive.
    m_list->setLayoutMode(QListView::Batched);
    m_list->viewport()->setAutoFillBackground(false);
    column->addWidget(m_list, 1);
    m_content->addWidget(m_ranking);
    bodyLayout()->addWidget(m_content, 1);

    // Clicks handled by the delegate and activation in the view, for instance by keyboard, both
    // end in openProfile(), which checks the row.
    connect(delegate, &RankingCardDelegate::openRequested, this, guarded(this, [this](const QModelIndex& index) { openProfile(index.row()); }));
    connect(m_list, &QListView::activated, this, guarded(this, [this](const QModelIndex& index) { openProfile(index.row()); }));
}

QWidget* RankingsPage::buildPeriodSelector()
{
    auto* selector = new QWidget(m_ranking);
    selector->setObjectName(QStringLiteral("PeriodSelector"));
    auto* chips = new FlowLayout(selector, 8, 8);
    chips->setContentsMargins(0, 0, 0, 4);

    // "No comparison" comes first, so the preset at position i belongs to the chip at i + 1.
    QList<std::optional<int>> periods = {std::nullopt};
    for (const int days : comparisonPeriodPresets())
        periods.append(days);
    for (const std::optional<int>& days : periods) {
        // Made without text: syncChips() sets the label on each load, in the language current at
        // that time.
        auto* chip = new ToggleChip(QString(), selector);
        chip->setObjectName(days ? QStringLiteral("Period%1").arg(*days) : QStringLiteral("HideChanges"));
        // Captures a copy of the period, since the loop's reference is gone by the time of a
        // click.
        connect(chip, &QAbstractButton::clicked, this, guarded(this, [this, days] { setPeriod(days); }));
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    // Not part of m_chips, so it is never marked as chosen, even while a custom period is active.
    m_custom = new IconTextButton(QStringLiteral("calendar_month"), QStringLiteral("Eigener Zeitraum"), selector);
    m_custom->setObjectName(QStringLiteral("CustomPeriod"));
    connect(m_custom, &QPushButton::clicked, this, guarded(this, [this] { chooseCustomPeriod(); }));
    chips->addWidget(m_custom);
    return selector;
}

bool RankingsPage::showsPlaceholder() const
{
    return m_content->currentWidget() == m_empty;
}

// The period has to be stored before the reload, because load() reads it. Picking the current
// period again reloads too, which also sets the chips' checked state anew.
void RankingsPage::setPeriod(std::optional<int> days)
{
    m_period = days;
    reload();
}

void RankingsPage::chooseCustomPeriod()
{
    // The page can be destroyed while the dialog is open. The pointer then turns null, and the
    // check after the dialog returns before any member is used.
    QPointer<RankingsPage> self(this);
    // Starts with the current period, or with 30 when no comparison is active.
    const QString current = QString::number(m_period.value_or(30));
    const auto answer = showDialog(this, [&current](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("CustomPeriodDialog"));
        dialog.setFixedWidth(380);
        dialog.setHeading(QStringLiteral("Zeitraum festlegen"));
        auto* caption = new QLabel(localizedText(QStringLiteral("Tage")), &dialog);
        caption->setProperty("muted", true);
        caption->setProperty("textStyle", QStringLiteral("caption"));
        dialog.addWidget(caption);
        auto* days = new QLineEdit(current, &dialog);
        days->setObjectName(QStringLiteral("PeriodDays"));
        // Only a hint to input methods; other characters can still be entered, so the text is
        // parsed after the dialog closes.
        days->setInputMethodHints(Qt::ImhDigitsOnly);
        days->selectAll();
        dialog.addWidget(days);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Anzeigen"), [&dialog, days] { dialog.finish(days->text()); });
        days->setFocus();
    });
    if (!self || !answer)
        return;
    // Input that does not parse leaves the current period in place.
    if (const std::optional<int> days = parseComparisonPeriod(answer->toString()))
        setPeriod(days);
}

// The commentary is a row of the list but not of ranking(): with five persons it is row 5, equal
// to the size, and opens nothing.
void RankingsPage::openProfile(int row)
{
    if (row < 0 || row >= m_model->ranking().size())
        return;
    m_shell.openPage(new RankingProfilePage(m_shell, m_model->ranking().at(row).person.id));
}

void RankingsPage::syncChips()
{
    for (qsizetype index = 0; index < m_chips.size(); ++index) {
        ToggleChip* chip = m_chips.at(index);
        // Undoes the shift by one: chip 0 has no period, chip 3 takes preset 2.
        const std::optional<int> days = index == 0 ? std::nullopt : std::optional<int>(comparisonPeriodPresets().at(index - 1));
        chip->setText(localizedText(days ? presetLabel(*days) : hideChangesLabel));
        // Two empty optionals are equal, so the first chip is checked when there is no comparison.
        // A custom period that matches no preset leaves every chip unchecked.
        chip->setChecked(days == m_period);
        // The new text can have another width, so the layout has to place the chips again.
        chip->updateGeometry();
    }
    m_custom->setText(localizedText(QStringLiteral("Eigener Zeitraum")));
}

void RankingsPage::load()
{
    QList<RankedPersonWithChange> rows =
        m_period ? m_shell.store().rankingWithChanges(*m_period) : withoutComparison(m_shell.store().rankedPersons());
    // Persons without a score are dropped after the places were given, and the remaining rows keep
    // their numbers.
    rows.removeIf([](const RankedPersonWithChange& row) { return !row.person.score.has_value(); });
    // Read before the model is reset, which would lose the position, and put back at the end. The
    // scroll bar limits the value if the list has become shorter.
    const int scrolled = m_list->verticalScrollBar()->value();
    m_model->setRanking(std::move(rows), m_period);
    syncChips();
    // The period selector is part of m_ranking, so it disappears along with the list when nobody
    // is ranked.
    m_content->setCurrentWidget(m_model->ranking().isEmpty() ? static_cast<QWidget*>(m_empty) : m_ranking);
    m_list->verticalScrollBar()->setValue(scrolled);
}

} // namespace lorvane
