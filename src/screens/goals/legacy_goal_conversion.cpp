/*
 * Asks the user which partly finished goals from the percentage days were really reached, and
 * hands the answer to the store. runLegacyLorvaneConversion checks the marker, fetches the
 * undecided goals and opens the dialog only when there are some. The dialog writes nothing itself:
 * its confirm button collects the ids of the ticked rows, and an optional keeps "closed" apart
 * from "confirmed with nothing ticked".
 */
#include "screens/goals/legacy_goal_conversion.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "screens/widgets/dialog_scroll_area.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// A goal with its former percentage; a click anywhere on the row ticks it.
class ConversionRow : public QFrame {
public:
    ConversionRow(const LegacyLorvaneGoal& goal, QWidget* parent) : QFrame(parent), m_goalId(goal.id)
    {
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 8, 4, 8);
        layout->setSpacing(12);
        m_check = new QCheckBox(this);
        m_check->setObjectName(QStringLiteral("convert:") + goal.id);
        layout->addWidget(m_check, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(goal.title, this);
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        // The number is inserted before the lookup, so localizedText receives the finished
        // sentence, for example "Bisheriger Fortschritt: 40 %".
        auto* progress = new QLabel(localizedText(QStringLiteral("Bisheriger Fortschritt: %1 %").arg(goal.progress)), this);
        progress->setProperty("textStyle", QStringLiteral("caption"));
        progress->setProperty("muted", true);
        texts->addWidget(title);
        texts->addWidget(progress);
        layout->addLayout(texts, 1);
        m_check->setAccessibleName(title->text());
    }

    const QString& goalId() const { return m_goalId; }
    bool isTicked() const { return m_check->isChecked(); }

protected:
    // Clicks on the labels and the free space arrive here. A click that the checkbox handles
    // itself does not reach the row, so the tick is not toggled twice.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_check->toggle();
        QFrame::mouseReleaseEvent(event);
    }

private:
    QString m_goalId;
    QCheckBox* m_check = nullptr;
};

} // namespace

std::optional<QSet<QString>> askLegacyLorvaneConversion(QWidget* parent, const QList<LegacyLorvaneGoal>& goals)
{
    // Filled by the confirm button through a reference and read once showDialog returns; it stays
    // empty when the dialog ends any other way.
    std::optional<QSet<QString>> ticked;
    showDialog(
        parent,
        [&](AppDialog& dialog) {
            dialog.setObjectName(QStringLiteral("LegacyGoalConversion"));
            dialog.setFixedWidth(520);
            dialog.setHeading(QStringLiteral("Lorvane-Fortschritt umstellen"));
            dialog.addText(QStringLiteral("Seit Version 0.8.4 werden Ziele nicht mehr über Prozentwerte abgeschlossen. Markiere die "
                                          "folgenden alten Einträge nur dann als erledigt, wenn das Ziel wirklich erreicht wurde."));
            auto* rows = new QWidget(&dialog);
            auto* layout = new QVBoxLayout(rows);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            QList<ConversionRow*> entries;
            for (const LegacyLorvaneGoal& goal : goals) {
                auto* row = new ConversionRow(goal, rows);
                layout->addWidget(row);
                entries.append(row);
            }
            // Takes up spare height, so that a few rows stay together at the top.
            layout->addStretch(1);
            dialog.addWidget(new DialogScrollArea(rows, &dialog));
            // entries is captured by value because the local list is gone by the time the button
            // is pressed; the row widgets it points to belong to the dialog's content.
            dialog.addConfirmButton(QStringLiteral("Übernehmen"), [&dialog, &ticked, entries] {
                QSet<QString> ids;
                for (const ConversionRow* row : entries) {
                    if (row->isTicked())
                        ids.insert(row->goalId());
                }
                // Assigned even when no row is ticked: an empty set is an answer, and the caller
                // then completes the conversion.
                ticked = ids;
                dialog.finish();
            });
            fitToContent(&dialog);
        },
        false);
    return ticked;
}

bool runLegacyLorvaneConversion(AppShell& shell)
{
    AppDatabase& store = shell.store();
    if (store.lorvaneProgressMigrationDone())
        return true;
    const QList<LegacyLorvaneGoal> undecided = store.legacyLorvaneProgress();
    // With nobody to ask about, the store is still called with an empty set, so the conversion is
    // completed without a dialog.
    if (undecided.isEmpty()) {
        store.migrateLegacyLorvaneProgress({});
        return true;
    }
    // The shell can go away while the dialog is open. The store reference was obtained from it, so
    // after that neither may be touched, and false tells the caller to stop.
    QPointer<AppShell> guard(&shell);
    const std::optional<QSet<QString>> ticked = askLegacyLorvaneConversion(&shell, undecided);
    if (!guard)
        return false;
    if (ticked)
        store.migrateLegacyLorvaneProgress(*ticked);
    return true;
}

} // namespace lorvane
