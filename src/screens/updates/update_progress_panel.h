#pragma once

#include "core/update_download.h"

#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;

namespace lorvane {

// The body of the update progress dialog: the status line, the progress bar, the amount line
// and the note about the separate update window. The bar runs indeterminately while the total
// is unknown and stays empty once a failure is shown.
class UpdateProgressPanel : public QWidget {
    Q_OBJECT

public:
    // Starts with "Download wird vorbereitet …", nothing received, and the check's size as total.
    explicit UpdateProgressPanel(std::optional<qint64> totalBytes, QWidget* parent = nullptr);

    // A report of the download: replaces the status and the received bytes, and the total when
    // the report has one.
    void showProgress(const UpdateDownloadProgress& report);
    // A status line of the dialog's own (German source text).
    void showStatus(const QString& german);
    // "Update fehlgeschlagen: " + error (German source text); the status stays like this.
    void showFailure(const QString& germanError);

    bool hasFailed() const { return m_failed; }
    QString statusText() const;
    QString amountText() const;
    QProgressBar* progressBar() const { return m_bar; }

signals:
    // Every status line shown, as German source text (failures with their prefix).
    void statusShown(const QString& german);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    // After the event loop has laid out the new texts: the dialog takes the height they need.
    void fitWindowLater();

    QLabel* m_status = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_amount = nullptr;
    QString m_statusGerman;
    qint64 m_received = 0;
    std::optional<qint64> m_total;
    bool m_failed = false;
};

// Gives a dialog with word-wrapped texts the height they need at its width; a window's layout
// leaves that out of its minimum size.
void fitDialogHeight(QWidget& dialog);

} // namespace lorvane
