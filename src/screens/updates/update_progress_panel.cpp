/*
 * Shows the state of a running download as a status line, a bar and an amount line. Reports,
 * status lines and failures each update the stored state, let render() bring the widgets in line
 * with it and emit the German status text. The first failure is final: later reports and status
 * lines are ignored. Changes that may alter the wrapped text's height also schedule a resize of
 * the surrounding dialog.
 */
#include "screens/updates/update_progress_panel.h"

#include "app/localization.h"
#include "screens/updates/update_texts.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace lorvane {

namespace {

// QProgressBar counts in int while byte counts are qint64, so the bar shows a fraction in steps of
// 0.1 %.
constexpr int barSteps = 1000;

// Plain text keeps characters such as "<" in a message from being read as markup.
QLabel* wrappedLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// render() comes last because it writes to all three member widgets.
UpdateProgressPanel::UpdateProgressPanel(std::optional<qint64> totalBytes, QWidget* parent)
    : QWidget(parent), m_statusGerman(QStringLiteral("Download wird vorbereitet …")), m_total(totalBytes)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_status = wrappedLabel(this);
    m_status->setObjectName(QStringLiteral("UpdateStatus"));
    layout->addWidget(m_status);

    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    layout->addWidget(m_bar);

    m_amount = wrappedLabel(this);
    m_amount->setObjectName(QStringLiteral("UpdateAmount"));
    m_amount->setProperty("textStyle", QStringLiteral("caption"));
    m_amount->setProperty("muted", true);
    layout->addWidget(m_amount);

    layout->addSpacing(6);
    auto* note = wrappedLabel(this);
    note->setProperty("muted", true);
    note->setText(localizedText(
        QStringLiteral("Nach dem Download übernimmt das separate Update-Fenster das Entpacken und den Neustart.")));
    layout->addWidget(note);

    render();
}

// Changes only the height. heightForWidth() gives -1 when the layout does not depend on the width,
// and the dialog then keeps its size.
void fitDialogHeight(QWidget& dialog)
{
    dialog.ensurePolished();
    if (const int height = dialog.heightForWidth(dialog.width()); height > 0)
        dialog.resize(dialog.width(), height);
}

void UpdateProgressPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitWindowLater();
}

// Tied to the panel, so nothing runs if it is destroyed first. A panel without a parent is its own
// window and is left alone.
void UpdateProgressPanel::fitWindowLater()
{
    QTimer::singleShot(0, this, [this] {
        if (window() != this)
            fitDialogHeight(*window());
    });
}

void UpdateProgressPanel::showProgress(const UpdateDownloadProgress& report)
{
    if (m_failed)
        return;
    // Reports come per chunk; only a new status line can change the height.
    if (report.message != m_statusGerman)
        fitWindowLater();
    // Stored only after the comparison above, which needs the previous text.
    m_statusGerman = report.message;
    m_received = report.receivedBytes;
    // A report without a total keeps the one known so far.
    if (report.totalBytes)
        m_total = report.totalBytes;
    render();
    emit statusShown(m_statusGerman);
}

void UpdateProgressPanel::showStatus(const QString& german)
{
    if (m_failed)
        return;
    if (german != m_statusGerman)
        fitWindowLater();
    m_statusGerman = german;
    render();
    emit statusShown(m_statusGerman);
}

void UpdateProgressPanel::showFailure(const QString& germanError)
{
    // Set before render(), which then leaves the status label alone. The label gets its text from
    // separately localized pieces, while m_statusGerman keeps the joined German text for the
    // signal.
    m_failed = true;
    m_statusGerman = QStringLiteral("Update fehlgeschlagen: ") + germanError;
    m_status->setText(updateFailureText(germanError));
    render();
    fitWindowLater();
    emit statusShown(m_statusGerman);
}

QString UpdateProgressPanel::statusText() const
{
    return m_status->text();
}

QString UpdateProgressPanel::amountText() const
{
    return m_amount->text();
}

void UpdateProgressPanel::render()
{
    // A total of zero or less counts as unknown, which also rules out a division by zero below.
    const std::optional<qint64> total = m_total && *m_total > 0 ? m_total : std::nullopt;
    if (!m_failed)
        m_status->setText(localizedText(m_statusGerman));
    m_amount->setText(downloadAmountText(m_received, total));

    // The range is set again because the bar may still be running with the range 0 to 0.
    if (m_failed) {
        m_bar->setRange(0, barSteps);
        m_bar->setValue(0);
    } else if (total) {
        // 150 of 300 bytes give 0.5 and step 500; 330 of 300 are clamped to 1.0 and step 1000.
        const double fraction = std::clamp(static_cast<double>(m_received) / static_cast<double>(*total), 0.0, 1.0);
        m_bar->setRange(0, barSteps);
        m_bar->setValue(static_cast<int>(fraction * barSteps));
    } else {
        // Unknown size: a running bar.
        m_bar->setRange(0, 0);
    }
}

} // namespace lorvane
