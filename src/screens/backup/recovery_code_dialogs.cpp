#include "screens/backup/recovery_code_dialogs.h"

#include "app/dialogs.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "data/backup/backup_envelope.h"
#include "data/backup/recovery_code.h"
#include "data/errors.h"
#include "screens/widgets/check_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The code in two lines of seven groups, easier to read and to copy by hand.
QString codeLines(const QString& code)
{
    QStringList groups = code.split(QLatin1Char('-'));
    const QStringList second = groups.mid(recovery::groupCount / 2);
    groups = groups.mid(0, recovery::groupCount / 2);
    return groups.join(QLatin1Char(' ')) + QLatin1Char('\n') + second.join(QLatin1Char(' '));
}

} // namespace

bool confirmRecoveryCode(QWidget* parent, const QString& code)
{
    const auto answer = showDialog(parent, [&code](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("RecoveryCodeDialog"));
        dialog.setFixedWidth(540);
        dialog.setHeading(QStringLiteral("Dein Wiederherstellungscode"), QStringLiteral("key"));
        dialog.addText(QStringLiteral("Ab jetzt werden alle Backups verschlüsselt. Auf einem anderen Journal – nach einer "
                                      "Neuinstallation oder auf einem neuen Gerät – lässt sich ein Backup nur mit diesem Code "
                                      "öffnen. Bewahre ihn getrennt von deinen Backups auf, zum Beispiel in einem Passwortmanager. "
                                      "Er wird nur dieses eine Mal angezeigt."));

        auto* shown = new QLabel(codeLines(code), &dialog);
        shown->setObjectName(QStringLiteral("RecoveryCode"));
        shown->setTextFormat(Qt::PlainText);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSizeF(mono.pointSizeF() * 1.25);
        mono.setBold(true);
        shown->setFont(mono);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setAlignment(Qt::AlignCenter);
        shown->setProperty("card", true);
        shown->setContentsMargins(12, 12, 12, 12);
        dialog.addWidget(shown);

        auto* copy = new IconTextButton(QStringLiteral("content_copy"), QStringLiteral("Code kopieren"), &dialog);
        copy->setObjectName(QStringLiteral("CopyRecoveryCode"));
        copy->setProperty("tonal", true);
        QObject::connect(copy, &QPushButton::clicked, &dialog, [copy, code] {
            QApplication::clipboard()->setText(code);
            copy->setText(localizedText(QStringLiteral("Kopiert")));
        });
        dialog.contentLayout()->addWidget(copy, 0, Qt::AlignLeft);

        auto* kept = new CheckBox(localizedText(QStringLiteral("Ich habe den Code sicher aufbewahrt.")), &dialog);
        kept->setObjectName(QStringLiteral("RecoveryCodeKept"));
        dialog.addWidget(kept);

        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        DialogConfirmButton* confirm =
            dialog.addConfirmButton(QStringLiteral("Verschlüsselung einschalten"), [&dialog] { dialog.finish(true); });
        confirm->setEnabled(false);
        QObject::connect(kept, &QCheckBox::toggled, confirm, &QWidget::setEnabled);
    });
    return answer.has_value();
}

std::optional<QByteArray> askRecoveryCode(QWidget* parent, const QString& archive)
{
    const auto answer = showDialog(parent, [&archive](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("RecoveryCodeEntry"));
        dialog.setFixedWidth(520);
        dialog.setHeading(QStringLiteral("Verschlüsseltes Backup"), QStringLiteral("lock"));
        dialog.addText(QStringLiteral("Dieses Backup ist verschlüsselt, und dieses Journal hat nicht den passenden Schlüssel. Gib den "
                                      "Wiederherstellungscode ein, der beim Einschalten von „Backups verschlüsseln“ angezeigt wurde."));
        const AppDialog::Field field = dialog.addLabelledField(QStringLiteral("Wiederherstellungscode"), true);
        field.edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        field.edit->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX-…"));
        field.edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Entschlüsseln"), [&dialog, &archive, field] {
            try {
                const recovery::Reading reading = recovery::read(field.edit->text());
                if (reading.problem == recovery::Reading::Problem::Incomplete)
                    field.showError(QStringLiteral("Der Code ist unvollständig: Er hat 14 Gruppen aus je vier Zeichen."));
                else if (!reading.key)
                    field.showError(QStringLiteral("Der Code enthält einen Tippfehler. Prüfe die Zeichen noch einmal."));
                else if (envelope::keyFit(archive, reading.key) != envelope::KeyFit::Fits)
                    field.showError(QStringLiteral("Dieser Wiederherstellungscode passt nicht zu diesem Backup."));
                else
                    dialog.finish(*reading.key);
            } catch (const LorvaneError& error) {
                // The file cannot be read any more, or changed since it was chosen.
                field.showError(error.message());
            }
        });
        field.edit->setFocus();
    });
    if (!answer)
        return std::nullopt;
    return answer->toByteArray();
}

bool provideBackupKey(QWidget* parent, RestoreSource& source)
{
    const envelope::KeyFit fit = envelope::keyFit(source.archive, source.backupKey);
    if (fit == envelope::KeyFit::Plain || fit == envelope::KeyFit::Fits)
        return true;
    const std::optional<QByteArray> key = askRecoveryCode(parent, source.archive);
    if (!key)
        return false;
    source.backupKey = key;
    return true;
}

} // namespace lorvane
