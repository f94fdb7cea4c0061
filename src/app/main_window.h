#pragma once

#include <QMainWindow>

namespace lorvane {

class AppDatabase;

// The journal's single window. It is shown only once the store is open.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(AppDatabase& store, QWidget* parent = nullptr);

private:
    AppDatabase& m_store;
};

} // namespace lorvane
