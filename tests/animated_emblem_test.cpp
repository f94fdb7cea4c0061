/*
 * Checks an animated emblem from two sides: the functions that turn elapsed time into an animation
 * value and that value into a frame description, and live widgets in shown windows. The functions
 * are compared with tables of numbers. The widget tests point the emblem at a temporary folder,
 * show a window, wait until it is exposed and then poll, because frames and pictures arrive
 * through the event loop. The count of painted frames proves that an animation runs, and grabbed
 * pixels prove what was drawn.
 */
#include "core/assets.h"
#include "data/rewards/reward_catalog.h"
#include "screens/rewards/animated_emblem.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>

using namespace lorvane;

namespace {

// Copies a catalogue entry and overrides its effect, so a test picks the animation level without
// depending on the level the catalogue gives. The lookup result is dereferenced directly, so the
// id has to exist in the catalogue.
Emblem emblemWithEffect(int effect)
{
    Emblem emblem = *emblemById(QStringLiteral("spark_crown"));
    emblem.effect = effect;
    return emblem;
}

// Counts the timers registered on exactly this object with the calling thread's event dispatcher.
// Timers of its children are not included, so a count of 0 for a widget says nothing about objects
// it owns.
int registeredTimerCount(QObject* object)
{
    return int(QAbstractEventDispatcher::instance()->registeredTimers(object).size());
}

// A parent that paints itself in a colour of its own choosing, the way a card with a hover
// effect repaints without telling its children.
class Backdrop : public QWidget {
public:
    // Assigning this schedules no repaint. The test decides separately how the change becomes
    // visible.
    QColor colour = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

} // namespace

class AnimatedEmblemTest : public QObject {
    Q_OBJECT

private slots:
    void animationValue_data();
    void animationValue();
    void frameFormulas_data();
    void frameFormulas();
    void sparkPlacesAndColours();
    void stopsWhileHiddenAndResumesWhenShown_data();
    void stopsWhileHiddenAndResumesWhenShown();
    void oneTimerDrivesAllEmblems();
    void unreadablePictureShowsStandIn_data();
    void unreadablePictureShowsStandIn();
    void loadsPictureFromProgramFolder();
    void keptBackdropFollowsItsParent_data();
    void keptBackdropFollowsItsParent();
};

// The rows describe a triangle wave: 3000 ms up, 3000 ms down, repeating after 6000 ms. For 11400
// ms, one cycle leaves 5400 ms, which is 600 ms before the end of the way down, so the value is
// 600 / 3000 = 0.2.
void AnimatedEmblemTest::animationValue_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qreal>("v");
    QTest::newRow("start") << qint64(0) << 0.0;
    QTest::newRow("quarter way up") << qint64(750) << 0.25;
    QTest::newRow("top") << qint64(3000) << 1.0;
    QTest::newRow("on the way back") << qint64(4500) << 0.5;
    QTest::newRow("back at the start") << qint64(6000) << 0.0;
    QTest::newRow("second cycle up") << qint64(6600) << 0.2;
    QTest::newRow("second cycle down") << qint64(11400) << 0.2;
    // Time before the start is held at 0. Mirroring the wave into negative time would give 500 /
    // 3000, about 0.17, instead.
    QTest::newRow("before the start") << qint64(-500) << 0.0;
}

void AnimatedEmblemTest::animationValue()
{
    QFETCH(qint64, ms);
    QFETCH(qreal, v);
    QCOMPARE(emblemAnimationValue(ms), v);
}

// An empty list or a width of 0 means the frame must not have that part at all. The test derives
// the expected flags and the spark count from these columns, so a row needs no separate booleans
// for them.
void AnimatedEmblemTest::frameFormulas_data()
{
    QTest::addColumn<int>("effect");
    QTest::addColumn<qreal>("v");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("angle");
    QTest::addColumn<bool>("boxed");
    // glow: diameter (× s), opacity, blur radius, spread; all 0 without a glow
    QTest::addColumn<QList<qreal>>("glow");
    QTest::addColumn<qreal>("ringWidth");  // 0 without a ring
    QTest::addColumn<QList<qreal>>("sparkOpacities");

    const QList<qreal> none;
    // Levels swing evenly around scale 1 and angle 0, with v 0.5 as the resting point. Here the
    // scale runs from 0.96 to 1.04 and the angle from -0.025 to 0.025.
    QTest::newRow("0 at v 0") << 0 << 0.0 << 0.96 << -0.025 << false << none << 0.0 << none;
    QTest::newRow("0 at v 1") << 0 << 1.0 << 1.04 << 0.025 << false << none << 0.0 << none;
    QTest::newRow("1 at v 0") << 1 << 0.0 << 0.93 << -0.025 << true << QList<qreal>{0.76, 0.18, 22, 4} << 0.0 << none;
    QTest::newRow("1 at v 0.5") << 1 << 0.5 << 1.0 << 0.0 << true << QList<qreal>{0.85, 0.29, 28.5, 6} << 0.0 << none;
    QTest::newRow("1 at v 1") << 1 << 1.0 << 1.07 << 0.025 << true << QList<qreal>{0.94, 0.40, 35, 8} << 0.0 << none;
    QTest::newRow("2 at v 0") << 2 << 0.0 << 0.96 << -0.345575 << true << none << 0.0 << none;
    QTest::newRow("2 at v 1") << 2 << 1.0 << 1.04 << 0.345575 << true << none << 0.0 << none;
    QTest::newRow("3 at v 0") << 3 << 0.0 << 0.95 << -0.025 << true << none << 0.0 << QList<qreal>{0, 1, 0};
    QTest::newRow("3 at v 0.5") << 3 << 0.5 << 1.0 << 0.0 << true << none << 0.0 << QList<qreal>{0.5, 0.5, 0.4};
    // A value between the ends shows that the parts are interpolated linearly: the scale is 0.91 +
    // 0.18 × 0.25 = 0.955, the glow diameter 0.76 + 0.18 × 0.25 = 0.805 and the blur 22 + 13 ×
    // 0.25 = 25.25. The three sparks follow v, 1 - v and 0.8 × v.
    QTest::newRow("4 at v 0.25") << 4 << 0.25 << 0.955 << -0.424115 << true << QList<qreal>{0.805, 0.235, 25.25, 5} << 1.0
                                 << QList<qreal>{0.25, 0.75, 0.2};
    QTest::newRow("4 at v 1") << 4 << 1.0 << 1.09 << 0.848230 << true << QList<qreal>{0.94, 0.40, 35, 8} << 1.0
                              << QList<qreal>{1, 0, 0.8};
    QTest::newRow("5 at v 0") << 5 << 0.0 << 0.91 << -0.848230 << true << QList<qreal>{0.76, 0.18, 22, 4} << 2.0
                              << QList<qreal>{0, 1, 0, 1};
    // The fourth spark exists only at this level. It fades from 1 at v 0 to 0.4 here, while the
    // first three keep the v, 1 - v and 0.8 × v of level 4.
    QTest::newRow("5 at v 0.8") << 5 << 0.8 << 1.054 << 0.508938 << true << QList<qreal>{0.904, 0.356, 32.4, 7.2} << 2.0
                                << QList<qreal>{0.8, 0.2, 0.64, 0.4};
    QTest::newRow("unknown level shows as 0") << 7 << 1.0 << 1.04 << 0.025 << false << none << 0.0 << none;
}

void AnimatedEmblemTest::frameFormulas()
{
    QFETCH(int, effect);
    QFETCH(qreal, v);
    QFETCH(qreal, scale);
    QFETCH(qreal, angle);
    QFETCH(bool, boxed);
    QFETCH(QList<qreal>, glow);
    QFETCH(qreal, ringWidth);
    QFETCH(QList<qreal>, sparkOpacities);

    const EmblemFrame frame = emblemFrame(effect, v);
    // The expected angles are rounded to six decimals, so they need an absolute tolerance. The
    // relative one of QCOMPARE would reject them, and it is of little use for expected values of
    // 0.
    const auto near = [](qreal actual, qreal expected) { return std::abs(actual - expected) < 1e-5; };
    QVERIFY2(near(frame.scale, scale), qPrintable(QString::number(frame.scale)));
    QVERIFY2(near(frame.angle, angle), qPrintable(QString::number(frame.angle)));
    QCOMPARE(frame.boxed, boxed);

    // Must come before the block below: a mismatch returns here, so the glow list is indexed only
    // when it has entries.
    QCOMPARE(frame.glow, !glow.isEmpty());
    if (frame.glow) {
        QVERIFY(near(frame.glowDiameter, glow[0]));
        QVERIFY(near(frame.glowOpacity, glow[1]));
        QVERIFY(near(frame.glowBlurRadius, glow[2]));
        QVERIFY(near(frame.glowSpread, glow[3]));
    }

    // Diameter and opacity are the same for each level with a ring; only the width differs. The
    // ring makes one full turn while v goes from 0 to 1, so v 0.25 expects a quarter turn, about
    // 1.5708.
    QCOMPARE(frame.ring, ringWidth > 0);
    if (frame.ring) {
        QCOMPARE(frame.ringWidth, ringWidth);
        QCOMPARE(frame.ringDiameter, 1.05);
        QCOMPARE(frame.ringOpacity, 0.35);
        QVERIFY(near(frame.ringAngle, v * 2 * M_PI));
    }

    // Comparing the counts first keeps the loop from reading past the end of the expected list.
    QCOMPARE(frame.sparkCount, int(sparkOpacities.size()));
    for (int i = 0; i < frame.sparkCount; ++i)
        QVERIFY2(near(frame.sparks[i].opacity, sparkOpacities[i]), qPrintable(QString::number(i)));
}

// Uses level 5 because it has four sparks, the largest set in the table. Positions and colours are
// fixed per spark index, so the order of both lists matters.
void AnimatedEmblemTest::sparkPlacesAndColours()
{
    const EmblemFrame frame = emblemFrame(5, 0.3);
    const QList<QPointF> places = {{-0.85, -0.72}, {0.82, -0.55}, {0.76, 0.78}, {-0.9, 0.64}};
    const QList<bool> white = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(frame.sparks[i].position, places[i]);
        QCOMPARE(frame.sparks[i].white, white[i]);
    }
    // Opacities stay within 0 … 1 at both ends of the animation.
    for (qreal v : {0.0, 1.0}) {
        const EmblemFrame end = emblemFrame(5, v);
        for (int i = 0; i < end.sparkCount; ++i)
            QVERIFY(end.sparks[i].opacity >= 0 && end.sparks[i].opacity <= 1);
    }
}

void AnimatedEmblemTest::stopsWhileHiddenAndResumesWhenShown_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("emblem hidden") << QStringLiteral("emblem");
    QTest::newRow("window hidden") << QStringLiteral("window");
    QTest::newRow("window minimised") << QStringLiteral("minimise");
}

// Hides the emblem in one of three ways, expects the animation and its shared timer to stop, then
// brings it back and expects new frames.
void AnimatedEmblemTest::stopsWhileHiddenAndResumesWhenShown()
{
    QFETCH(QString, how);
    QTemporaryDir folder;
    QWidget window;
    auto* emblem = new AnimatedEmblem(emblemWithEffect(4), 64, folder.path(), &window);
    // The widget asks for 20 pixels more than the picture size of 64, which leaves room for what
    // is drawn around the picture.
    QCOMPARE(emblem->sizeHint(), QSize(84, 84));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(emblem->isAnimating());
    QTRY_VERIFY(emblem->paintedFrames() > 2);

    if (how == QLatin1String("emblem"))
        emblem->hide();
    else if (how == QLatin1String("window"))
        window.hide();
    else
        window.showMinimized();
    // Polled, because the window system may report a minimised window late. Once this single
    // emblem stops, the driver must have no timer left that keeps waking the program.
    QTRY_VERIFY(!emblem->isAnimating());
    QCOMPARE(registeredTimerCount(AnimatedEmblem::animationDriver()), 0);

    if (how == QLatin1String("emblem"))
        emblem->show();
    else
        window.showNormal();
    QTRY_VERIFY(emblem->isAnimating());
    // Taken after the restart, so frames painted before hiding cannot satisfy the check.
    const int painted = emblem->paintedFrames();
    QTRY_VERIFY(emblem->paintedFrames() > painted + 2);
}

void AnimatedEmblemTest::oneTimerDrivesAllEmblems()
{
    QTemporaryDir folder;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QList<AnimatedEmblem*> emblems;
    for (int i = 0; i < 40; ++i) {
        // The remainder spreads levels 0 to 5 over the 40 emblems. For the first six the index
        // equals the level, which the lookup of emblem 5 below relies on.
        emblems.append(new AnimatedEmblem(emblemWithEffect(i % 6), 24, folder.path(), &window));
        layout->addWidget(emblems.last());
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The timer sits on the shared driver, and the loop below confirms that no emblem registered
    // one of its own.
    QCOMPARE(registeredTimerCount(AnimatedEmblem::animationDriver()), 1);
    for (AnimatedEmblem* emblem : std::as_const(emblems)) {
        QVERIFY(emblem->isAnimating());
        QCOMPARE(registeredTimerCount(emblem), 0);
    }
    // Level 5 swings visibly on every tick.
    AnimatedEmblem* swinging = emblems[5];
    const int painted = swinging->paintedFrames();
    QTRY_VERIFY(swinging->paintedFrames() > painted + 2);
}

// Empty content means that no file is written. The damaged row starts with the PNG signature but
// has no image data behind it.
void AnimatedEmblemTest::unreadablePictureShowsStandIn_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("damaged") << QByteArray("\x89PNG\r\n\x1a\n not a picture");
}

// Also under Wine: a process whose loader looked for image plugins hangs in its exit.
void AnimatedEmblemTest::unreadablePictureShowsStandIn()
{
    QFETCH(QByteArray, content);
    QTemporaryDir programFolder;
    const Emblem picture = emblemWithEffect(0);
    if (!content.isEmpty()) {
        const QString path = assetFilePath(programFolder.path(), picture.assetPath);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The file is closed at the end of this block, so its bytes are written out before the
        // emblem is created.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    QWidget window;
    auto* emblem = new AnimatedEmblem(picture, 64, programFolder.path(), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(emblem->showsPicture());
    const QImage shown = emblem->grab().toImage();
    // Sampled 20 pixels to the right of the middle. Red and blue must lie less than 40 apart, so a
    // nearly neutral tone passes; green is not checked.
    const QColor centre = shown.pixelColor(shown.width() / 2 + 20, shown.height() / 2);
    QVERIFY2(centre.alpha() > 0 && std::abs(centre.red() - centre.blue()) < 40, qPrintable(centre.name(QColor::HexArgb)));
}

// A picture of one flat colour makes the centre pixel exact, whatever scale or angle the frame has
// at that moment. Effect 0 adds no box, glow, ring or sparks that could tint it.
void AnimatedEmblemTest::loadsPictureFromProgramFolder()
{
    QTemporaryDir programFolder;
    const Emblem emblem = emblemWithEffect(0);
    const QString path = assetFilePath(programFolder.path(), emblem.assetPath);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(0, 200, 0));
    // QImage takes the format from the file name's suffix, so the asset path must end in one that
    // Qt can write.
    QVERIFY(picture.save(path));

    QWidget window;
    auto* shown = new AnimatedEmblem(emblem, 64, programFolder.path(), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(shown->showsPicture());
    const QImage image = shown->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 200, 0));
}

void AnimatedEmblemTest::keptBackdropFollowsItsParent_data()
{
    QTest::addColumn<bool>("throughPalette");
    QTest::newRow("palette change") << true;
    QTest::newRow("parent repaints itself") << false;
}

// The emblem keeps a copy of what lies behind it. The test changes the card's colour, with or
// without a palette change, and expects the copy to be renewed without picking up the emblem's own
// picture.
void AnimatedEmblemTest::keptBackdropFollowsItsParent()
{
    QFETCH(bool, throughPalette);
    QTemporaryDir emptyFolder;
    QWidget window;
    window.resize(300, 300);
    auto* card = new Backdrop;
    card->setParent(&window);
    card->setGeometry(50, 50, 200, 200);
    auto* emblem = new AnimatedEmblem(emblemWithEffect(2), 64, emptyFolder.path(), card);
    // The emblem ends at 58 + 84 = 142, well inside the 200 pixel card, so each of its pixels has
    // the card behind it.
    emblem->setGeometry(58, 58, 84, 84);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(emblem->showsPicture());
    // The emblem's corner shows what lies behind it: its kept copy of the card.
    const auto corner = [&] { return emblem->grab().toImage().pixelColor(1, 1); };
    QTRY_COMPARE(corner(), QColor(Qt::red));

    card->colour = Qt::blue;
    if (throughPalette) {
        QPalette palette = card->palette();
        // The card paints with its colour member and ignores the palette. This call only supplies
        // the change notification, while the other branch merely requests a repaint.
        palette.setColor(QPalette::Window, Qt::blue);
        card->setPalette(palette);
    } else {
        card->update();
    }
    QTRY_COMPARE(corner(), QColor(Qt::blue));
    // The new copy holds only the card: the swinging picture left no trace in it.
    const int painted = emblem->paintedFrames();
    // Several frames let the picture swing through different angles, so a trace left in the copy
    // would have time to show.
    QTRY_VERIFY(emblem->paintedFrames() > painted + 10);
    QCOMPARE(corner(), QColor(Qt::blue));
    const QImage shown = emblem->grab().toImage();
    // The middles of the four sides of the 84 pixel square, about two pixels in, where a rotated
    // picture would reach furthest beyond its upright outline.
    for (const QPoint& edge : {QPoint(42, 2), QPoint(2, 42), QPoint(81, 42), QPoint(42, 81)})
        QCOMPARE(shown.pixelColor(edge), QColor(Qt::blue));
}

QTEST_MAIN(AnimatedEmblemTest)
#include "animated_emblem_test.moc"
