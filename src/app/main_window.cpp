/*
 * Opens as a 1100 by 760 window whose title carries the compiled-in version and whose only content
 * is a centred label.
 */
#include "app/main_window.h"

#include "data/app_database.h"

#include <QLabel>

namespace lorvane {

MainWindow::MainWindow(AppDatabase& store, QWidget* parent) : QMainWindow(parent), m_store(store)
{
    setWindowTitle(QStringLiteral("Lorvane · v") + QStringLiteral(LORVANE_VERSION));
    auto* label = new QLabel(QStringLiteral("Lorvane"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(1100, 760);
}

} // namespace lorvane
