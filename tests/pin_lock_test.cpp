/*
 * Exercises the PIN lock from key derivation and the text form of the stored values up to the
 * flows that set up, ask for and remove a PIN. A flow comes back only once its dialog has closed,
 * so a test first queues an answer with DialogHooks, then calls configurePin, disablePin or
 * unlockIfNeeded, and afterwards reads the settings, the notice on the window or the return value.
 * Tests that touch settings build their own TestStore, while the DialogHooks instance is shared by
 * the whole run and is checked and cleared in cleanup.
 */
#include "app/dialogs.h"
#include "app/notices.h"
#include "app/pin_lock.h"
#include "core/app_security.h"
#include "support/test_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace lorvane;
using lorvane::test::TestStore;

namespace {

const QString saltKey = QStringLiteral("pin_salt");
// The trigger in aFailedReplacementKeepsTheOldPin spells this key out inside its SQL, so a change
// here must be repeated there.
const QString hashKey = QStringLiteral("pin_hash");

// A label counts only if its dynamic property "error" is true and it is on screen; a hidden error
// label is passed over. The result is empty when nothing matches.
QString errorText(const AppDialog& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->property("error").toBool() && label->isVisible())
            return label->text();
    }
    return QString();
}

// Answers the next dialog by typing one text per PIN field and pressing Enter in the first.
// Records what the dialog shows once it has answered (or nothing, when it closed).
void typeIntoNextDialog(const QStringList& texts, QString* shownError = nullptr)
{
    // The texts are copied into the answer, but shownError is kept as a pointer, so its target
    // must live until the flow under test has returned.
    DialogHooks::instance().answerNext([texts, shownError](AppDialog& dialog) {
        // Texts are matched to fields by position in the object tree. A dialog with fewer fields
        // than texts would make fields.at() go out of range.
        const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
        for (int i = 0; i < texts.size(); ++i)
            QTest::keyClicks(fields.at(i), texts.at(i));
        QTest::keyClick(fields.first(), Qt::Key_Return);
        // Either the dialog closes after the derivation or it shows an error and stays.
        QTRY_VERIFY(!dialog.isVisible() || fields.first()->isEnabled());
        // A dialog that is still open has refused the input. The error has to be read before
        // reject(), because errorText skips labels that are no longer visible; reject() then lets
        // the waiting flow return.
        if (dialog.isVisible()) {
            if (shownError)
                *shownError = errorText(dialog);
            dialog.reject();
        }
    });
}

QString noticeOf(QWidget* window)
{
    return NoticeOverlay::of(window)->text();
}

// Stores an active lock without a dialog. The key must be derived from the very salt that is saved
// beside it, or no PIN would match.
void lockWith(AppDatabase& store, const QString& pin)
{
    const QByteArray salt = AppSecurity::randomSalt();
    savePinLock(store, salt, AppSecurity::deriveKey(pin, salt));
}

} // namespace

class PinLockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DialogHooks::instance().setCloseUnanswered(true); }

    void cleanup()
    {
        // An answer left in the queue means that the flow never opened its dialog, which the
        // test's own checks might not notice.
        QVERIFY2(!DialogHooks::instance().hasPendingAnswers(), "a dialog the test expected was not shown");
        DialogHooks::instance().clear();
    }

    void derivationIsPbkdf2Sha256With210000Iterations()
    {
        // The bytes 0 to 15 make a 16-byte salt. Base64 turns 15 of them into 20 characters and
        // the last one into "Dw==", 24 in all.
        QByteArray salt;
        for (char byte = 0; byte < 16; ++byte)
            salt.append(byte);
        QCOMPARE(AppSecurity::encode(salt), QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="));
        // Reference values from OpenSSL's and Python's PBKDF2 with the same parameters.
        QCOMPARE(AppSecurity::encode(AppSecurity::deriveKey(QStringLiteral("1234"), salt)),
                 QStringLiteral("lC7thYbwSqjMSxRTfrArtgG2cXSbb5XAei0iYfg-dac="));
        // The umlaut ties down how the PIN's text becomes bytes, which "1234" cannot show. This
        // call also takes the future-based route; result() blocks until the key is there.
        QFuture<QByteArray> future = AppSecurity::derive(QStringLiteral("Pässwort"), salt);
        QCOMPARE(AppSecurity::encode(future.result()), QStringLiteral("dLB3t5mobJYm0Q3U1LBAmLeOEd49qZd4M8W76Ro7Qqs="));
    }

    void storedValuesMustBeCanonicalUrlSafeBase64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("padded url-safe") << QStringLiteral("lC7thYbwSqjMSxRTfrArtgG2cXSbb5XAei0iYfg-dac=") << true;
        // This row and the next two each alter the valid text in one place. Qt's lenient Base64
        // decoding skips characters it doesn't know and does without the fill, so a decoder built
        // on its defaults would let such texts through.
        QTest::newRow("missing fill") << QStringLiteral("lC7thYbwSqjMSxRTfrArtgG2cXSbb5XAei0iYfg-dac") << false;
        QTest::newRow("standard alphabet") << QStringLiteral("lC7thYbwSqjMSxRTfrArtgG2cXSbb5XAei0iYfg+dac=") << false;
        QTest::newRow("blank inside") << QStringLiteral("lC7thYbw SqjMSxRTfrArtgG2cXSbb5XAei0iYfg-dac=") << false;
        QTest::newRow("not base64") << QStringLiteral("kein-salz!") << false;
        QTest::newRow("non-ascii") << QStringLiteral("ÄÄÄÄ") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void storedValuesMustBeCanonicalUrlSafeBase64()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(AppSecurity::decode(text).has_value(), valid);
    }

    void keysCompareByContent()
    {
        const QByteArray key = AppSecurity::deriveKey(QStringLiteral("1234"), QByteArray(16, 'x'));
        QVERIFY(AppSecurity::sameKey(key, QByteArray(key)));
        QByteArray other = key;
        // Flips the lowest bit of the last of 32 bytes, so a comparison that stops early would
        // miss it.
        other[31] = char(other[31] ^ 1);
        QVERIFY(!AppSecurity::sameKey(key, other));
        QVERIFY(!AppSecurity::sameKey(key, key.left(31)));
        // Two empty keys have equal content and still must not match; otherwise an absent key
        // would open the lock.
        QVERIFY(!AppSecurity::sameKey(QByteArray(), QByteArray()));
    }

    void configureChecksLengthAndRepetition_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("3 characters") << QStringLiteral("123") << QStringLiteral("123") << false;
        QTest::newRow("4 digits") << QStringLiteral("1234") << QStringLiteral("1234") << true;
        QTest::newRow("4 letters") << QStringLiteral("Abcd") << QStringLiteral("Abcd") << true;
        // Both entries have four characters, so only the mismatch can be the reason for refusal.
        QTest::newRow("different repetition") << QStringLiteral("1234") << QStringLiteral("1243") << false;
    }

    void configureChecksLengthAndRepetition()
    {
        QFETCH(QString, pin);
        QFETCH(QString, repeated);
        QFETCH(bool, accepted);
        TestStore store;
        QWidget window;
        window.show();
        QString error;
        typeIntoNextDialog({pin, repeated}, &error);
        configurePin(&window, store.store());
        const PinLock lock = readPinLock(store.store());
        if (accepted) {
            QCOMPARE(lock.state, PinLock::State::Active);
            // The salt is random, so there is no fixed key to expect; the PIN is derived again
            // with the stored salt.
            QVERIFY(AppSecurity::sameKey(AppSecurity::deriveKey(pin, lock.salt), lock.key));
            // 16 salt bytes become 24 Base64 characters and 32 key bytes become 44, fill included.
            QCOMPARE(store->setting(saltKey)->size(), 24);
            QCOMPARE(store->setting(hashKey)->size(), 44);
            QCOMPARE(noticeOf(&window), QStringLiteral("PIN-Sperre ist aktiviert."));
        } else {
            QCOMPARE(lock.state, PinLock::State::None);
            QCOMPARE(error, QStringLiteral("PINs müssen übereinstimmen und mindestens 4 Zeichen haben."));
        }
    }

    void theSamePinTwiceGetsNewSaltAndKey()
    {
        TestStore store;
        QWidget window;
        typeIntoNextDialog({QStringLiteral("2468"), QStringLiteral("2468")});
        configurePin(&window, store.store());
        const auto firstSalt = store->setting(saltKey);
        const auto firstHash = store->setting(hashKey);
        typeIntoNextDialog({QStringLiteral("2468"), QStringLiteral("2468")});
        configurePin(&window, store.store());
        // Without this check, settings missing after the first call would differ from the later
        // ones and let the test pass.
        QVERIFY(firstSalt && firstHash);
        QVERIFY(store->setting(saltKey) != firstSalt);
        QVERIFY(store->setting(hashKey) != firstHash);
    }

    // A replacement whose second write fails (a full disk, say) leaves the old PIN in force
    // instead of a new salt with the old key, which no PIN opens.
    void aFailedReplacementKeepsTheOldPin()
    {
        TestStore store;
        lockWith(store.store(), QStringLiteral("1234"));
        const PinLock before = readPinLock(store.store());
        // Created after lockWith, since it would refuse that first key too. It fires on inserts,
        // so it relies on the store writing a setting with an INSERT even when the row exists. The
        // text given to RAISE comes back in the notice.
        test::execSql(store.store(), QStringLiteral("CREATE TEMP TRIGGER refuse_key BEFORE INSERT ON settings WHEN NEW.key = 'pin_hash'"
                                                    " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QWidget window;
        window.show();
        QString error;
        // Only the new PIN is typed, twice; replacing a lock does not ask for the old one.
        typeIntoNextDialog({QStringLiteral("5678"), QStringLiteral("5678")}, &error);
        configurePin(&window, store.store());
        QVERIFY2(noticeOf(&window).startsWith(QStringLiteral("PIN konnte nicht gespeichert werden: disk full")), qPrintable(noticeOf(&window)));

        const PinLock after = readPinLock(store.store());
        QCOMPARE(after.state, PinLock::State::Active);
        QCOMPARE(after.salt, before.salt);
        QVERIFY(AppSecurity::sameKey(AppSecurity::deriveKey(QStringLiteral("1234"), after.salt), after.key));
    }

    void oneSettingAloneIsNoLock_data()
    {
        QTest::addColumn<QString>("present");
        QTest::newRow("only pin_salt") << saltKey;
        QTest::newRow("only pin_hash") << hashKey;
    }

    void oneSettingAloneIsNoLock()
    {
        QFETCH(QString, present);
        TestStore store;
        // The text is valid Base64 for 16 bytes. As pin_hash it would be too short for a key, yet
        // the state is None and not Damaged: a missing partner counts before the content does.
        store->setSetting(present, QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="));
        QWidget window;
        QCOMPARE(readPinLock(store.store()).state, PinLock::State::None);
        QVERIFY(unlockIfNeeded(&window, store.store()));
        disablePin(&window, store.store());
        QCOMPARE(noticeOf(&window), QStringLiteral("Keine PIN-Sperre eingerichtet."));
        QVERIFY(store->setting(present).has_value());
    }

    void removalNeedsTheCurrentPin()
    {
        TestStore store;
        lockWith(store.store(), QStringLiteral("2468"));
        const auto salt = store->setting(saltKey);
        const auto hash = store->setting(hashKey);
        QWidget window;

        // The right digits in reverse order, so the length alone cannot give the PIN away as
        // wrong.
        typeIntoNextDialog({QStringLiteral("8642")});
        disablePin(&window, store.store());
        QCOMPARE(noticeOf(&window), QStringLiteral("PIN ist nicht korrekt."));
        QCOMPARE(store->setting(saltKey), salt);
        QCOMPARE(store->setting(hashKey), hash);

        typeIntoNextDialog({QStringLiteral("2468")});
        disablePin(&window, store.store());
        QCOMPARE(noticeOf(&window), QStringLiteral("PIN-Sperre deaktiviert."));
        QCOMPARE(store->setting(saltKey), std::nullopt);
        QCOMPARE(store->setting(hashKey), std::nullopt);
    }

    void aDamagedLockStaysClosed_data()
    {
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("hash");
        const QString goodHash = AppSecurity::encode(QByteArray(32, 'k'));
        QTest::newRow("salt not base64") << QStringLiteral("kein salz!") << goodHash;
        QTest::newRow("salt without fill") << QStringLiteral("AAECAwQFBgcICQoLDA0ODw") << goodHash;
        // 31 bytes also encode to 44 characters, just like a good key, so only the decoded length
        // shows the damage.
        QTest::newRow("key of the wrong length") << QStringLiteral("AAECAwQFBgcICQoLDA0ODw==") << AppSecurity::encode(QByteArray(31, 'k'));
    }

    void aDamagedLockStaysClosed()
    {
        QFETCH(QString, salt);
        QFETCH(QString, hash);
        TestStore store;
        store->setSetting(saltKey, salt);
        store->setSetting(hashKey, hash);
        QWidget window;
        QCOMPARE(readPinLock(store.store()).state, PinLock::State::Damaged);

        QString shown;
        // This dialog has no input field, so typeIntoNextDialog, which needs a first field, cannot
        // answer it.
        DialogHooks::instance().answerNext([&shown](AppDialog& dialog) {
            shown = dialog.objectName();
            QCOMPARE(dialog.findChild<QLineEdit*>(), nullptr);
            dialog.reject();
        });
        QVERIFY(!unlockIfNeeded(&window, store.store()));
        QCOMPARE(shown, QStringLiteral("PinUnlockDamaged"));

        // No answer is queued here: removal stops with a notice before asking for a PIN, and both
        // damaged values stay as they were.
        disablePin(&window, store.store());
        QCOMPARE(noticeOf(&window), QStringLiteral("Die gespeicherte PIN-Sperre ist beschädigt und kann nicht geprüft werden."));
        QCOMPARE(store->setting(saltKey), std::optional<QString>(salt));
        QCOMPARE(store->setting(hashKey), std::optional<QString>(hash));
    }

    void closingTheUnlockDialogDoesNotUnlock()
    {
        TestStore store;
        lockWith(store.store(), QStringLiteral("2468"));
        QWidget window;
        DialogHooks::instance().answerNext([](AppDialog& dialog) {
            // Escape must leave the dialog open. Closing it does end the flow, but with false, so
            // the caller must not go on as if unlocked.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            dialog.close();
        });
        QVERIFY(!unlockIfNeeded(&window, store.store()));
    }
};

QTEST_MAIN(PinLockTest)
#include "pin_lock_test.moc"
