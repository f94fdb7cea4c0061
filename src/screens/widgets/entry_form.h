#pragma once

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QString>

class QLabel;

namespace lorvane {

// Pieces of the entry dialogs of the timeline and the person notes.

// A field with its label above it (German source text, localized here).
QWidget* entryFormField(const QString& germanLabel, QWidget* field, QWidget* parent);

// A hidden line in the error style below a field; entryFormShowError shows a German text in it.
QLabel* entryFormError(QWidget* parent);
void entryFormShowError(QLabel* label, const QString& german);

// The scroll area of a long dialog form: as tall as the form at the given width (wrapped rows
// included) while the screen allows it, scrolling beyond that.
class EntryFormScrollArea : public QScrollArea {
    Q_OBJECT

public:
    EntryFormScrollArea(int contentWidth, QWidget* parent = nullptr);

    // The form scrolls on the dialog's own background.
    void setForm(QWidget* form);

    QSize sizeHint() const override;

    // Gives the dialog holding the form the height it asks for (a new window otherwise gets at
    // most two thirds of the screen), within the screen.
    static void fitDialog(QWidget* dialog);

private:
    int m_contentWidth;
};

// A multi-line field that is minLines lines high and grows with its text up to maxLines, then
// scrolls. Enter starts a new line (the dialogs leave Enter to multi-line fields).
class GrowingPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    GrowingPlainTextEdit(int minLines, int maxLines, QWidget* parent = nullptr);

    // The trimmed text.
    QString trimmedText() const { return toPlainText().trimmed(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    int m_minLines;
    int m_maxLines;
    int m_lines = 0;
};

} // namespace lorvane
