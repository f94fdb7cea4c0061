#pragma once

#include "data/people/person_row.h"

#include <QHash>
#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace lorvane {

class AppShell;
class CustomFieldEditor;
class FlowLayout;
class IconTextButton;
class PersonAvatarView;
class StatusLine;
class StoreLoader;

// The "Übersicht" tab of the person detail page: picture with its button, the status lines of
// status, place and ranking, the tags, the notes and the custom fields. Built once; reload()
// fills it from the page's copy of the person and reads tags and custom fields anew, and the
// rank, which needs the whole ranking, off the UI thread.
class PersonOverviewTab : public QScrollArea {
    Q_OBJECT

public:
    explicit PersonOverviewTab(AppShell& shell, QWidget* parent = nullptr);

    void reload(const Person& person);

    // For tests and pictures.
    StatusLine* statusLine(int index) const { return m_lines.value(index); }
    PersonAvatarView* avatar() const { return m_avatar; }
    QList<CustomFieldEditor*> customFieldEditors() const;
    QStringList tagNames() const { return m_tagNames; }
    QString notesText() const;

signals:
    void choosePictureRequested();
    void editTagsRequested();

private:
    QWidget* card(QVBoxLayout*& layout, const QString& objectName);
    void loadRank(const QString& personId);
    void showRank(const std::optional<int>& rank);
    void showTags(const QList<Tag>& tags);
    void showCustomFields(const QString& personId);

    AppShell& m_shell;
    PersonAvatarView* m_avatar = nullptr;
    IconTextButton* m_pictureButton = nullptr;
    QList<StatusLine*> m_lines;
    StoreLoader* m_rankLoader = nullptr;
    QLabel* m_tagsHeading = nullptr;
    IconTextButton* m_editTags = nullptr;
    FlowLayout* m_tagChips = nullptr;
    QLabel* m_noTags = nullptr;
    QStringList m_tagNames;
    QLabel* m_notesHeading = nullptr;
    QLabel* m_notes = nullptr;
    QWidget* m_fieldsCard = nullptr;
    QLabel* m_fieldsHeading = nullptr;
    QVBoxLayout* m_fieldsLayout = nullptr;
    QHash<QString, CustomFieldEditor*> m_editors;
    QString m_fieldsPersonId;
};

// The round picture of the overview, radius 42: the picture file, or the initial when the person
// has none; a circle left empty when the file is missing or unreadable.
class PersonAvatarView : public QWidget {
    Q_OBJECT

public:
    static constexpr int radius = 42;

    explicit PersonAvatarView(QWidget* parent = nullptr);
    void setPerson(const Person& person);

    bool showsPicture() const;
    const QString& initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> m_picture;
    QString m_initial;
};

// One status line: a rounded outline with a dot, the label and the value at its end, green when
// the value is recorded and red when it is not.
class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setLine(const QString& label, const QString& value, bool recorded);
    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }
    bool isRecorded() const { return m_recorded; }

    QSize sizeHint() const override { return {360, 50}; }
    QSize minimumSizeHint() const override { return {200, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    bool m_recorded = false;
};

} // namespace lorvane
