#pragma once

#include "app/page.h"

class QFrame;
class QListView;
class QPushButton;

namespace lorvane {

class AppShell;
class ConfigEntryDelegate;
class ConfigEntryModel;

// The frame both configuration pages share: a list in a card (or the empty placeholder) and a
// wide floating add button at the bottom right.
class ConfigPageFrame : public Page {
    Q_OBJECT

public:
    ConfigEntryModel* model() const { return m_model; }
    QListView* view() const { return m_view; }
    QPushButton* addButton() const { return m_add; }

protected:
    ConfigPageFrame(AppShell& shell, const QString& germanTitle, const QString& listIcon, bool deletable,
                    const QString& emptyIcon, const QString& germanEmptyText, const QString& addIcon,
                    const QString& germanAddLabel);

    AppShell& shell() const { return m_shell; }
    ConfigEntryDelegate* delegate() const { return m_delegate; }
    // Shows the model's entries, or the placeholder when there are none.
    void showEntriesOrEmpty();
    virtual void add() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeAddButton();

    AppShell& m_shell;
    ConfigEntryModel* m_model = nullptr;
    ConfigEntryDelegate* m_delegate = nullptr;
    QListView* m_view = nullptr;
    QFrame* m_card = nullptr;
    Empty* m_empty = nullptr;
    QPushButton* m_add = nullptr;
    QString m_addLabel;
};

// One reference list (tags, statuses or event types) by name: add entries, delete them at once.
// A deletion the database refuses (an entry still in use) and a tag name that exists already
// are told in a notice.
class ConfigListPage : public ConfigPageFrame {
    Q_OBJECT

public:
    ConfigListPage(AppShell& shell, QString tableName, const QString& germanTitle);

    const QString& tableName() const { return m_tableName; }

protected:
    void load() override;
    void add() override;

private:
    void remove(const QString& id);

    QString m_tableName;
};

// The person custom fields with their type; new fields are added here, nothing is edited.
class CustomFieldsPage : public ConfigPageFrame {
    Q_OBJECT

public:
    explicit CustomFieldsPage(AppShell& shell);

protected:
    void load() override;
    void add() override;
};

} // namespace lorvane
