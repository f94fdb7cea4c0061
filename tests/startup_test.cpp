/*
 * Runs the startup sequence against a TestStore and also checks the theme and icon helpers. The
 * gate tests prepare or block the database file, build a StartupGate with a chosen minimum
 * duration, connect signal spies before show() and then wait on the event loop for storeOpened,
 * ready or failed. After ready there is a visible app; after failed there is an error screen whose
 * retry button makes the same gate try again. Language and accent live in process-wide singletons,
 * so the test that reads them first sets both to known values.
 */
#include "app/lorvane_app.h"
#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/startup_screen.h"
#include "app/startup_gate.h"
#include "app/theme.h"
#include "data/rewards/reward_catalog.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

using namespace lorvane;
using lorvane::test::TestStore;
using namespace std::chrono_literals;

namespace {

using Settings = QList<std::pair<QString, QString>>;

// A journal whose onboarding is done, closed again so that the gate opens it itself.
void prepareJournal(TestStore& store, const Settings& settings = {})
{
    store->setSetting(QStringLiteral("onboarding_complete"), QStringLiteral("true"));
    for (const auto& [key, value] : settings)
        store->setSetting(key, value);
    // The settings have to be written before this point, because the restart leaves the journal
    // closed for the gate to open.
    store.restart();
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test, so the dialog setting is in place for
    // the tests that follow.
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    // One hour is far longer than the test runs, so the minimum duration cannot end while it
    // watches. The store does open, yet the gate must still hold the app back.
    void startScreenStaysForTheMinimumDuration()
    {
        TestStore store;
        prepareJournal(store);
        StartupGate gate(store.store(), 1h);
        QSignalSpy opened(&gate, &StartupGate::storeOpened);
        gate.show();
        // Runs the event loop until the signal has arrived or the macro's timeout ends, so opening
        // may finish asynchronously.
        QTRY_COMPARE(opened.count(), 1);
        QVERIFY(store->isOpen());
        // Gives the gate a turn to react to the opened store. A gate that ignored the minimum
        // would move on here and fail the checks below.
        QCoreApplication::processEvents();
        QVERIFY(!gate.isReady());
        QVERIFY(gate.startupScreen()->isVisible());
        QCOMPARE(gate.lorvaneApp(), nullptr);
    }

    void theAppFollowsOnceStoreAndMinimumAreDone()
    {
        TestStore store;
        prepareJournal(store);
        // Started before the gate is built, so the measured time includes the gate's whole wait
        // and cannot come out shorter than the minimum.
        QElapsedTimer clock;
        clock.start();
        StartupGate gate(store.store(), 250ms);
        QSignalSpy ready(&gate, &StartupGate::ready);
        gate.show();
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(clock.elapsed() >= 250);
        QVERIFY(gate.lorvaneApp() && gate.lorvaneApp()->isVisible());
        QCOMPARE(gate.lorvaneApp()->shell()->title(), applicationTitle());
        // The version is spelled out, so this text has to change together with the version number
        // of the app.
        QCOMPARE(gate.windowTitle(), QStringLiteral("Lorvane \u00B7 v0.9.14"));
        // Retried instead of compared at once, since the start screen may outlive the ready signal
        // by a few turns of the event loop.
        QTRY_COMPARE(gate.startupScreen(), nullptr);
    }

    void storedLanguageAndAccentAreApplied_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QRgb>("accent");
        const AppDesign design = designCatalog().last();
        // German and the default accent are what the app falls back to when the journal holds
        // neither setting.
        QTest::newRow("nothing stored") << Settings{} << QStringLiteral("de") << QRgb(defaultAccentColor);
        QTest::newRow("italian and a design")
            << Settings{{QStringLiteral("app_language"), QStringLiteral("it")},
                                                  {QStringLiteral("equipped_design_id"), design.id}}
            << QStringLiteral("it") << QRgb(design.color);
        // A design id without a design behind it must not stop the start; the accent falls back to
        // the default.
        QTest::newRow("unknown design")
            << Settings{{QStringLiteral("equipped_design_id"), QStringLiteral("design_gone")}}
            << QStringLiteral("de") << QRgb(defaultAccentColor);
    }

    void storedLanguageAndAccentAreApplied()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, language);
        QFETCH(QRgb, accent);
        AppLanguage::instance().setCode(QStringLiteral("de"));
        // The singletons keep their values between data rows. Starting from green means that a
        // gate which never sets the accent leaves a visible trace.
        AppAccent::instance().setColor(Qt::green);
        TestStore store;
        prepareJournal(store, settings);
        StartupGate gate(store.store(), 0ms);
        QSignalSpy ready(&gate, &StartupGate::ready);
        gate.show();
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(AppLanguage::instance().code(), language);
        QCOMPARE(AppAccent::instance().color().rgba(), accent);
        AppLanguage::instance().setCode(QStringLiteral("de"));
    }

    void aStoreThatCannotOpenShowsTheErrorScreen()
    {
        TestStore store;
        const QString file = store.storagePath(QStringLiteral("lorvane.sqlite"));
        // A folder under the name of the database file cannot be opened as a database, which makes
        // opening fail without touching permissions.
        QVERIFY(QDir().mkpath(file));
        StartupGate gate(store.store(), 0ms);
        QSignalSpy failed(&gate, &StartupGate::failed);
        QSignalSpy ready(&gate, &StartupGate::ready);
        gate.show();
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(gate.errorScreen() && gate.errorScreen()->isVisible());
        QCOMPARE(gate.errorScreen()->findChild<QLabel*>(QStringLiteral("ErrorDatabaseFile"))->text(), QDir::toNativeSeparators(file));
        QVERIFY(!gate.errorScreen()->findChild<QLabel*>(QStringLiteral("ErrorReason"))->text().isEmpty());
        QCOMPARE(gate.lorvaneApp(), nullptr);
        QVERIFY(!store->isOpen());

        // Once the cause is gone, trying again opens the journal.
        QVERIFY(QDir(file).removeRecursively());
        // The click goes to the same gate, so the spies connected before the failure also see the
        // second attempt.
        QTest::mouseClick(gate.errorScreen()->findChild<QPushButton*>(QStringLiteral("RetryButton")), Qt::LeftButton);
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(store->isOpen());
        QTRY_COMPARE(gate.errorScreen(), nullptr);
    }

    void themeModesFollowTheStoredText_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<ThemeMode>("mode");
        QTest::newRow("light") << std::optional<QString>(QStringLiteral("light")) << ThemeMode::Light;
        QTest::newRow("system") << std::optional<QString>(QStringLiteral("system")) << ThemeMode::System;
        QTest::newRow("dark") << std::optional<QString>(QStringLiteral("dark")) << ThemeMode::Dark;
        QTest::newRow("absent") << std::optional<QString>() << ThemeMode::Dark;
        // Matching is case-sensitive: "Light" is not "light" and ends up dark, just like a missing
        // setting.
        QTest::newRow("other text") << std::optional<QString>(QStringLiteral("Light")) << ThemeMode::Dark;
    }

    void themeModesFollowTheStoredText()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(ThemeMode, mode);
        QCOMPARE(themeModeFromSetting(stored), mode);
    }

    void darkThemeHasTheFixedSurfaces()
    {
        // Green as the accent shows that these surfaces do not follow it. The values read
        // 0xAARRGGBB: the card border has alpha 0x33, 51 of 255 or one fifth opaque, while the
        // others are fully opaque.
        const ThemeColors dark = themeColors(QColor(Qt::green), true);
        QCOMPARE(dark.window.rgba(), 0xFF101016u);
        QCOMPARE(dark.card.rgba(), 0xFF1A1B2Au);
        QCOMPARE(dark.cardBorder.rgba(), 0x335F75FFu);
        QCOMPARE(dark.input.rgba(), 0xFF202133u);
        QCOMPARE(dark.inputFocus.rgba(), 0xFFB58CFFu);
        QCOMPARE(dark.topBar.rgba(), 0xFF101016u);
        const ThemeColors light = themeColors(QColor(Qt::green), false);
        QVERIFY(light.window.lightness() > 240);
        QVERIFY(light.onSurface.lightness() < 60);
    }

    void iconNamesRenderAsOneGlyph()
    {
        // Built into the program: the installed font is not needed at run time.
        QVERIFY(QFile::exists(QStringLiteral(":/lorvane/fonts/MaterialIcons-Regular.ttf")));
        // Each name is a ligature that the font turns into one symbol. Without the font, or
        // without ligatures, "home" would come out as four glyphs, one per letter.
        for (const QString& name : {QStringLiteral("home"), QStringLiteral("visibility_off"), QStringLiteral("emoji_events")}) {
            QTextLayout layout(name, iconFont(24));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Summed over the runs, because a layout may split its text into several.
            qsizetype glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns())
                glyphs += run.glyphIndexes().size();
            QCOMPARE(glyphs, 1);
        }
    }
};

// The tests show and click widgets, so they need the application object with GUI support that this
// macro creates.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
