/*
 * Shows the interview analysis as a scrolling list, or a placeholder when the model has no rows.
 * The constructor builds both widgets into one stack; load() fetches the analysis from the store,
 * hands it to the model and then picks the widget to show. Model and delegate are created with Qt
 * parents, which delete them.
 */
#include "screens/interview/interview_analysis_page.h"

#include "app/app_shell.h"
#include "data/app_database.h"
#include "screens/interview/interview_analysis_delegate.h"
#include "screens/interview/interview_analysis_model.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lorvane {

InterviewAnalysisPage::InterviewAnalysisPage(AppShell& shell) : Page(QStringLiteral("Interview-Analyse"), QString()), m_shell(shell)
{
    setObjectName(QStringLiteral("InterviewAnalysisPage"));
    m_model = new InterviewAnalysisModel(this);
    m_list = new QListView(body());
    m_list->setObjectName(QStringLiteral("InterviewAnalysisList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new InterviewAnalysisDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->verticalScrollBar()->setSingleStep(24);
    // Rows that wrap their text are measured again when the width changes.
    m_list->setResizeMode(QListView::Adjust);
    m_list->viewport()->setAutoFillBackground(false);

    m_empty = new Empty(QStringLiteral("star_border"),
                        QStringLiteral("Vergib im Interview Sterne, damit hier passende Auswertungen entstehen."), body());
    m_content = new QStackedWidget(body());
    m_content->addWidget(m_list);
    m_content->addWidget(m_empty);
    bodyLayout()->addWidget(m_content, 1);
}

bool InterviewAnalysisPage::showsPlaceholder() const
{
    return m_content->currentWidget() == m_empty;
}

void InterviewAnalysisPage::load()
{
    loadInBackground(m_shell.store(), [](AppDatabase& store) { return store.interviewAnalysis(); },
                     [this](const InterviewAnalysis& analysis) {
                         // Read before the model is reset, because the reset and the new layout
                         // can move the list back to the top.
                         const int scrolled = m_list->verticalScrollBar()->value();
                         m_model->setAnalysis(analysis);
                         // The cast gives both branches one common pointer type; Empty and
                         // QListView do not convert to each other.
                         m_content->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget*>(m_empty) : m_list);
                         // Lays the rows out now rather than later, so the scroll bar has its new
                         // range before the old position is set. If the list became shorter,
                         // setValue() clamps to the new maximum.
                         m_list->doItemsLayout();
                         m_list->verticalScrollBar()->setValue(scrolled);
                     });
}

} // namespace lorvane
