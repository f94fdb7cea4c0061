#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class QWidget;

namespace lorvane {

class AppDatabase;
class AppDialog;
class AppShell;

// Renders surfaces of the program to PNG files: one store with demo data for the whole run, a
// fresh shell window per picture, dialogs composed over their dimmed window.
class Shooter {
public:
    explicit Shooter(QString outputFolder);
    ~Shooter();

    AppDatabase& store() { return *m_store; }
    // A shell in a 1180 x 780 window (made on first use for each picture), in demo mode.
    AppShell& shell();
    // Takes ownership of a widget shown as its own window at the given size.
    QWidget* window(QWidget* widget, int width = 1180, int height = 780);

    // Lets animations run until ready() holds (at most two seconds).
    void waitFor(const std::function<bool()>& ready);

    // Pictures of a widget, or of the next dialog that open() opens (then closed unanswered);
    // prepare may bring the dialog into the state to show first.
    void capture(QWidget* widget);
    void captureDialog(const std::function<void()>& open, const std::function<void(AppDialog&)>& prepare = {});

    // Runs one surface for the current language and theme and writes <name>.png.
    bool shoot(const QString& fileName, const std::function<void(Shooter&)>& surface);

private:
    void reset();

    QString m_outputFolder;
    QTemporaryDir m_folder;
    std::unique_ptr<AppDatabase> m_store;
    std::unique_ptr<QWidget> m_window;
    AppShell* m_shell = nullptr;
    QString m_fileName;
    bool m_written = false;
};

// One picture: a name, whether it is taken in both themes, and how to bring the surface up.
struct Surface {
    QString name;
    bool bothThemes = true;
    std::function<void(Shooter&)> shoot;
};

// Every surface, in the order the pictures are taken.
QList<Surface> surfaces();
// The groups surfaces() adds, one file each.
QList<Surface> timelineSurfaces();
QList<Surface> updateSurfaces();
QList<Surface> rewardSurfaces();
QList<Surface> evaluationSurfaces();
QList<Surface> backupSurfaces();

} // namespace lorvane
