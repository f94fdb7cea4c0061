/*
 * Shows the compatibility analysis in a list, or a placeholder when there are no profiles. load
 * fetches the profiles from the store, hands them to the model and picks the page of the stack to
 * show. Clicks reported by the delegate and activations from the list both end in toggleCard,
 * which changes the model first and then has the list measure the card again.
 */
#include "screens/evaluation/compatibility_page.h"

#include "app/app_shell.h"
#include "data/app_database.h"
#include "screens/evaluation/compatibility_delegate.h"
#include "screens/evaluation/compatibility_model.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lorvane {

CompatibilityAnalysisPage::CompatibilityAnalysisPage(AppShell& shell)
    : Page(QStringLiteral("Kompatibilitäts-Analyse"), QString()), m_shell(shell)
{
    setObjectName(QStringLiteral("CompatibilityAnalysisPage"));
    m_model = new CompatibilityModel(this);
    m_list = new QListView(body());
    m_list->setObjectName(QStringLiteral("CompatibilityList"));
    m_list->setModel(m_model);
    // The list does not take ownership through setItemDelegate; the parent given here is what
    // deletes the delegate.
    m_delegate = new CompatibilityDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setSingleStep(24);
    m_list->setMouseTracking(true);
    // Wrapped texts and expanded cards are measured again when the width changes.
    m_list->setResizeMode(QListView::Adjust);
    // Rows are laid out in batches with events handled in between, as measuring wrapped texts
    // takes time.
    m_list->setLayoutMode(QListView::Batched);
    m_list->viewport()->setAutoFillBackground(false);

    m_empty = new Empty(QStringLiteral("psychology"), QStringLiteral("Lege mindestens ein Profil an, damit die Analyse starten kann."),
                        body());
    m_empty->setObjectName(QStringLiteral("NoProfiles"));
    m_content = new QStackedWidget(body());
    m_content->addWidget(m_list);
    m_content->addWidget(m_empty);
    bodyLayout()->addWidget(m_content, 1);

    connect(m_delegate, &CompatibilityDelegate::toggleRequested, this, [this](const QModelIndex& index) { toggleCard(index.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { toggleCard(index.row()); });
}

bool CompatibilityAnalysisPage::showsPlaceholder() const
{
    return m_content->currentWidget() == m_empty;
}

void CompatibilityAnalysisPage::toggleCard(int row)
{
    // The header, explanation and heading rows are enabled and can be activated too; they have no
    // profile and stop here.
    if (!m_model->profileAt(row))
        return;
    m_model->toggleExpanded(row);
    // The card changes its height: the rows below move.
    emit m_delegate->sizeHintChanged(m_model->index(row));
}

void CompatibilityAnalysisPage::load()
{
    // The first lambda uses only the store it is handed; the page's widgets are touched in the
    // second.
    loadInBackground(m_shell.store(), [](AppDatabase& store) { return store.compatibilityAnalysis(); },
                     [this](QList<CompatibilityProfile> profiles) {
                         // Read before the model reset, so that the reader's place survives a
                         // reload.
                         const int scrolled = m_list->verticalScrollBar()->value();
                         m_model->setProfiles(std::move(profiles));
                         // The cast gives both branches a common type, as Empty* and QListView* do
                         // not convert to each other.
                         m_content->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
                         // Lays out now instead of at a later event, so the scroll bar's range is
                         // refreshed before the old value is set. setValue clamps, so a shorter
                         // list ends up at its bottom.
                         m_list->doItemsLayout();
                         m_list->verticalScrollBar()->setValue(scrolled);
                     });
}

void openCompatibilityAnalysis(AppShell& shell)
{
    shell.openPage(new CompatibilityAnalysisPage(shell));
}

} // namespace lorvane
