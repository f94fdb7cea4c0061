#include "app/main_window.h"
#include "data/app_database.h"
#include "data/errors.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    lorvane::AppDatabase& store = lorvane::AppDatabase::instance();
    try {
        store.db();
    } catch (const lorvane::LorvaneError& error) {
        QMessageBox::critical(nullptr, QStringLiteral("Lorvane"), error.message());
        return 1;
    }
    lorvane::MainWindow window(store);
    window.show();
    return application.exec();
}
