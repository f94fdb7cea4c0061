#pragma once

#include "app/journal_text.h"

#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace lorvane {

// The frame of every page: title, subtitle and a body below them (28 px margins). A page
// shows stored data by reading it in load(); the shell calls reload() whenever the page is
// shown after a change of the store, the language or the shell's state, so texts set in
// load() through localizedText always follow the language.
class Page : public QWidget {
    Q_OBJECT

public:
    // Scrolling puts the whole body into a scroll area; Fixed leaves scrolling to the body's own
    // views (lists that grow with the journal are item views that scroll themselves).
    enum class Body { Fixed, Scrolling };

    Page(const QString& germanTitle, const QString& germanSubtitle, Body body = Body::Fixed, QWidget* parent = nullptr);

    void setTitle(const QString& german);
    // A title from the journal (a person's name): shown as given, never translated.
    void setTitle(const JournalText& title);
    void setSubtitle(const QString& german);
    const QString& title() const { return m_title; }
    const QString& subtitle() const { return m_subtitle; }

    // Where the page puts its content.
    QWidget* body() const { return m_body; }
    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }

    // Re-renders the frame texts and runs load() through runStoreAction (store_action.h): a
    // failure there becomes a notice and the page keeps what it showed. Clears the stale mark.
    void reload();
    // The shell marks pages that are not shown when something changed; they reload when shown.
    void markStale() { m_stale = true; }
    bool isStale() const { return m_stale; }
    int reloadCount() const { return m_reloadCount; }

signals:
    // A page opened on top of the shell asks to be closed (e.g. after deleting what it shows).
    void closeRequested();

protected:
    // Reads the store and sets every text and value the page shows. Errors may propagate.
    virtual void load() {}

private:
    QString m_title;
    bool m_titleFromJournal = false;
    QString m_subtitle;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_subtitleLabel = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    bool m_stale = true;
    int m_reloadCount = 0;
};

// The placeholder of an empty list: a large icon in the primary colour and a centred text.
class Empty : public QWidget {
    Q_OBJECT

public:
    Empty(const QString& icon, const QString& germanText, QWidget* parent = nullptr);
    void setText(const QString& german);

private:
    void retranslate();

    QString m_text;
    QLabel* m_label = nullptr;
};

} // namespace lorvane
