/*
 * Brings reward widgets into a state worth a picture: the right page opened, its scroll range
 * final, the emblem artwork loaded. Qt delivers layout and first paint through the event loop, so
 * the helpers process events until a condition holds, with a limit on each wait. A caller that
 * scrolls has to wait for emblems afterwards, because scrolling exposes some that were never
 * painted. The two window builders hand their root widget to the Shooter, which owns it until the
 * next window or the end of the picture.
 */
#include "reward_pictures.h"

#include "journal_fixture.h"
#include "shooter.h"

#include "app/app_shell.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "screens/rewards/animated_emblem.h"
#include "screens/rewards/reward_header.h"
#include "screens/rewards/rewards_page.h"
#include "screens/rewards/store_cards.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

namespace lorvane {

RewardsPage* openRewardsPage(Shooter& shooter, AppShell& shell)
{
    shell.findChild<RewardHeader*>()->click();
    auto* page = qobject_cast<RewardsPage*>(shell.currentPage());
    waitForEmblemPictures(shooter, page);
    return page;
}

void scrollPageTo(Page* page, QWidget* widget, int below)
{
    auto* scroll = page->findChild<QScrollArea*>();
    QScrollBar* bar = scroll->verticalScrollBar();
    // The range is final once the page has its layout for the window's width.
    for (int unchanged = 0, round = 0; unchanged < 3 && round < 100; ++round) {
        const int before = bar->maximum();
        QApplication::processEvents();
        // Only a maximum above 0 that stays the same for three rounds in a row counts as final. A
        // page too short to scroll keeps 0, and the limit of 100 rounds ends the wait for it.
        unchanged = bar->maximum() == before && before > 0 ? unchanged + 1 : 0;
    }
    // The 12 pixels leave a gap above the widget. A widget at y 500 with below 150 gives 638; the
    // scroll bar clamps values past its maximum.
    bar->setValue(widget ? widget->mapTo(scroll->widget(), QPoint(0, 0)).y() - 12 + below : bar->maximum());
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

void waitForEmblemPictures(Shooter& shooter, QWidget* root)
{
    // Emblems load their pictures when they are first painted: only those in view ever do.
    const auto loaded = [root] {
        for (const AnimatedEmblem* emblem : root->findChildren<AnimatedEmblem*>()) {
            if (!emblem->visibleRegion().isEmpty() && !emblem->showsPicture())
                return false;
        }
        return true;
    };
    // One waitFor gives up after two seconds, so five rounds allow about ten before the caller
    // goes on regardless.
    for (int round = 0; round < 5 && !loaded(); ++round)
        shooter.waitFor(loaded);
}

AppShell& shellWithEmptyJournal(Shooter& shooter)
{
    static QTemporaryDir folder;
    // The folder is declared before the store and is therefore destroyed after it, so the
    // directory outlives the database using it.
    static std::unique_ptr<AppDatabase> store = [] {
        auto empty = std::make_unique<AppDatabase>(folder.path());
        empty->db();
        return empty;
    }();
    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shell = new AppShell(*store, {}, root);
    layout->addWidget(shell);
    shooter.window(root);
    return *shell;
}

QWidget* emblemEffectsWindow(Shooter& shooter)
{
    provideEmblemPictures(shooter);
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("EmblemEffects"));
    window->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(window);
    row->setContentsMargins(28, 28, 28, 28);
    row->setSpacing(14);
    // One emblem of the catalogue at each level.
    for (const char* id : {"spark_crown", "velvet_rose", "midnight_mask", "velvet_key", "corset_noir", "golden_restraint"}) {
        // The result is dereferenced unchecked, so each id in the list must exist in the
        // catalogue.
        const Emblem emblem = *emblemById(QString::fromLatin1(id));
        auto* frame = new QFrame(window);
        frame->setProperty("card", true);
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(10, 14, 10, 14);
        auto* animated = new AnimatedEmblem(emblem, 112, shooter.store().programFolder(), frame);
        animated->setFixedSize(150, 152);
        column->addWidget(animated, 0, Qt::AlignHCenter);
        auto* level = new QLabel(QStringLiteral("effect %1").arg(emblem.effect), frame);
        level->setAlignment(Qt::AlignHCenter);
        level->setProperty("textStyle", QStringLiteral("title"));
        column->addWidget(level);
        const QString effect = emblemEffectLabel(emblem.effect);
        auto* label = new QLabel(effect.isEmpty() ? QStringLiteral("\u2013") : localizedText(effect), frame);
        label->setAlignment(Qt::AlignHCenter);
        label->setProperty("muted", true);
        label->setWordWrap(true);
        column->addWidget(label);
        row->addWidget(frame);
    }
    shooter.window(window, 1180, 300);
    waitForEmblemPictures(shooter, window);
    return window;
}

} // namespace lorvane
