/*
 * Shows a person's overview: picture, three status lines, tags, notes and custom fields. The
 * constructor builds the fixed frame with mostly empty labels, and reload() fills it from the
 * given person and the store, so it can run repeatedly on the same widgets. The ranking is fetched
 * through a StoreLoader and arrives later through showRank, while tags and custom fields are read
 * directly. Custom field editors are reused between reloads to keep unsaved input. Choosing a
 * picture and editing tags are only passed on as signals.
 */
#include "screens/people/person_overview_tab.h"

#include "app/app_shell.h"
#include "app/measured_label.h"
#include "app/store_loader.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "screens/people/avatar_picture.h"
#include "screens/people/custom_field_editor.h"
#include "screens/widgets/flow_layout.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// Most pixels a status line's value may take before it is shortened.
constexpr int valueWidth = 190;

// Missing data takes the danger colour; recorded data takes a green that is lighter on the dark
// theme, for contrast.
QColor recordedColour(bool recorded)
{
    const ThemeColors& theme = currentTheme();
    if (!recorded)
        return theme.danger;
    return theme.dark ? QColor(0x81, 0xC7, 0x84) : QColor(0x2E, 0x7D, 0x32);
}

// A tag as a rounded chip in the tonal colour.
class TagChip : public QWidget {
public:
    TagChip(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text))
    {
        // Keeps the chip at its hinted size instead of letting a layout stretch it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The text is centred, so the extra 28 px leave 14 on either side: a text 40 px wide gives a
    // chip of 68 by 32.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_text) + 28, 32}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeColors& theme = currentTheme();
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.tonal);
        // The half-pixel inset keeps the smoothed edge inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setPen(theme.onTonal);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// Created without text; reload() sets it, so a change of language is picked up there.
QLabel* heading(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty("textStyle", QStringLiteral("title"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Notes as typed, in body type with a line height of 1.45; never read as markup.
QString notesHtml(const QString& text)
{
    // Escaping has to come before the line breaks are inserted, or the break tags would be escaped
    // too. A typed "a<b", a newline and "c" become "a&lt;b<br>c".
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"line-height:145%\">") + escaped + QStringLiteral("</p>");
}

} // namespace

// ---- Avatar ----

PersonAvatarView::PersonAvatarView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(2 * radius, 2 * radius);
}

void PersonAvatarView::setPerson(const Person& person)
{
    // Only the picture's name is kept; the image itself is looked up when it is needed for
    // painting.
    m_picture = person.profileImage;
    m_initial = personInitial(person);
    update();
}

bool PersonAvatarView::showsPicture() const
{
    // True only if a picture is named and can also be loaded, so a named but missing file counts
    // as no picture.
    return m_picture && !avatarPicture(*m_picture, 2 * radius, devicePixelRatioF()).isNull();
}

void PersonAvatarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont large = font();
    // The size is in pixels, so the initial keeps its proportion to the fixed circle whatever the
    // font settings.
    large.setPixelSize(34);
    large.setWeight(QFont::DemiBold);
    // No picture named: the initial. A picture named but missing: the circle stays empty.
    const QPixmap picture = m_picture ? avatarPicture(*m_picture, 2 * radius, devicePixelRatioF()) : QPixmap();
    paintAvatar(painter, QRectF(rect()), picture, m_picture ? QString() : m_initial, large);
}

// ---- Status line ----

StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatusLine::setLine(const QString& label, const QString& value, bool recorded)
{
    m_label = label;
    m_value = value;
    m_recorded = recorded;
    // The texts are painted by hand, so assistive tools would find nothing to read without this
    // name.
    setAccessibleName(label + QStringLiteral(": ") + value);
    update();
}

void StatusLine::paintEvent(QPaintEvent*)
{
    const QColor colour = recordedColour(m_recorded);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The inset is half the pen width of 1.5, so the outline is not cut off at the widget's edge.
    const QRectF outline = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = colour;
    fill.setAlphaF(0.07f);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(outline, 14, 14);

    const int middle = height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(20, middle), 4.5, 4.5);
    painter.setPen(colour);

    // The value takes at most 190 px at the end; the label gets the rest.
    const QFontMetrics metrics(font());
    // Narrow lines shorten the value further: at a width of 500 it may take 190, at 250 only 130,
    // and below 120 nothing.
    const QString value = metrics.elidedText(m_value, Qt::ElideRight, std::min(valueWidth, std::max(0, width() - 120)));
    const int valueDrawn = metrics.horizontalAdvance(value);
    // The rectangle ends 18 px before the right edge and is 2 px wider than the measured text, so
    // rounding does not clip it.
    painter.drawText(QRect(width() - 18 - valueDrawn - 2, 0, valueDrawn + 2, height()), Qt::AlignRight | Qt::AlignVCenter, value);
    QFont labelFont = font();
    labelFont.setWeight(QFont::DemiBold);
    painter.setFont(labelFont);
    // The label starts at 36, behind the dot, and stops 12 px before the value. At a width of 500
    // with a value 100 wide it gets 500 - 18 - 100 - 12 - 36 = 334.
    const int labelWidth = std::max(0, width() - 18 - valueDrawn - 12 - 36);
    // The shortening uses the metrics of the heavier label font, since those taken for the value
    // would underestimate its width.
    painter.drawText(QRect(36, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont).elidedText(m_label, Qt::ElideRight, labelWidth));
}

// ---- Overview ----

PersonOverviewTab::PersonOverviewTab(AppShell& shell, QWidget* parent) : QScrollArea(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("OverviewTab"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    // Has no parent until setWidget hands it to the scroll area at the end of the constructor.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PageViewport"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 12, 24);
    column->setSpacing(14);

    m_avatar = new PersonAvatarView(content);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    m_pictureButton = new IconTextButton(QStringLiteral("add_a_photo"), QStringLiteral("Profilbild auswählen"), content);
    m_pictureButton->setObjectName(QStringLiteral("ChoosePicture"));
    m_pictureButton->setProperty("tonal", true);
    connect(m_pictureButton, &QPushButton::clicked, this, &PersonOverviewTab::choosePictureRequested);
    column->addWidget(m_pictureButton, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    // The position decides the meaning: reload() fills 0 with the status and 1 with the place,
    // showRank() fills 2.
    for (int index = 0; index < 3; ++index) {
        auto* line = new StatusLine(content);
        line->setObjectName(QStringLiteral("StatusLine%1").arg(index));
        m_lines.append(line);
        column->addWidget(line);
    }

    QVBoxLayout* tags = nullptr;
    column->addWidget(card(tags, QStringLiteral("TagsCard")));
    auto* tagsTop = new QHBoxLayout;
    m_tagsHeading = heading(content);
    tagsTop->addWidget(m_tagsHeading, 1);
    m_editTags = new IconTextButton(QStringLiteral("sell"), QStringLiteral("Bearbeiten"), content);
    m_editTags->setObjectName(QStringLiteral("EditTags"));
    connect(m_editTags, &QPushButton::clicked, this, &PersonOverviewTab::editTagsRequested);
    tagsTop->addWidget(m_editTags);
    tags->addLayout(tagsTop);
    // The chips get a container of their own so that showTags can hide them as a whole.
    auto* chips = new QWidget(content);
    m_tagChips = new FlowLayout(chips, 8, 8);
    tags->addWidget(chips);
    m_noTags = new QLabel(content);
    m_noTags->setProperty("muted", true);
    tags->addWidget(m_noTags);

    QVBoxLayout* notes = nullptr;
    column->addWidget(card(notes, QStringLiteral("NotesCard")));
    m_notesHeading = heading(content);
    notes->addWidget(m_notesHeading);
    m_notes = new MeasuredLabel(content);
    m_notes->setObjectName(QStringLiteral("NotesText"));
    m_notes->setWordWrap(true);
    // Rich text is needed for the line height set by notesHtml, which also escapes the typed text.
    m_notes->setTextFormat(Qt::RichText);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes->addWidget(m_notes);

    // This layout is kept as a member because editors are added and removed on later reloads.
    m_fieldsCard = card(m_fieldsLayout, QStringLiteral("CustomFieldsCard"));
    m_fieldsHeading = heading(content);
    m_fieldsLayout->addWidget(m_fieldsHeading);
    column->addWidget(m_fieldsCard);
    // Takes up spare height at the bottom, so the cards stay together at the top.
    column->addStretch(1);
    setWidget(content);
}

// Returns the frame and hands back its layout through the reference. The frame has no parent yet;
// adding it to the column's layout gives it one.
QWidget* PersonOverviewTab::card(QVBoxLayout*& layout, const QString& objectName)
{
    auto* frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setProperty("card", true);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(10);
    return frame;
}

void PersonOverviewTab::reload(const Person& person)
{
    AppDatabase& store = m_shell.store();
    m_avatar->setPerson(person);
    m_pictureButton->setText(localizedText(QStringLiteral("Profilbild auswählen")));

    // The line counts as recorded only if both the id and the name are present and not blank.
    const bool hasStatus = person.statusId && !person.statusId->trimmed().isEmpty() && person.statusName
                           && !person.statusName->trimmed().isEmpty();
    m_lines[0]->setLine(localizedText(QStringLiteral("Status")),
                        person.statusName ? shownReferenceName(*person.statusName) : localizedText(QStringLiteral("Noch nicht gesetzt")),
                        hasStatus);
    m_lines[1]->setLine(localizedText(QStringLiteral("Ort")),
                        person.location ? *person.location : localizedText(QStringLiteral("Noch nicht erfasst")),
                        person.location && !person.location->trimmed().isEmpty());
    // Until the place is known the line says there is none; a later reload keeps the last one.
    if (!m_rankLoader) {
        m_rankLoader = new StoreLoader(store, this);
        connect(m_rankLoader, &StoreLoader::outdated, this, [this, id = person.id] { loadRank(id); });
        showRank(std::nullopt);
    }
    loadRank(person.id);

    m_tagsHeading->setText(localizedText(QStringLiteral("Tags")));
    m_editTags->setText(localizedText(QStringLiteral("Bearbeiten")));
    showTags(store.tagsForPerson(person.id));

    m_notesHeading->setText(localizedText(QStringLiteral("Notizen")));
    const QString notes = person.notes ? person.notes->trimmed() : QString();
    // Style rules on a dynamic property are not applied again by themselves, so the label is
    // restyled, and only when the value really changes.
    if (m_notes->property("muted").toBool() != notes.isEmpty()) {
        m_notes->setProperty("muted", notes.isEmpty());
        m_notes->style()->unpolish(m_notes);
        m_notes->style()->polish(m_notes);
    }
    // The placeholder takes the same path as real notes, so both get the same line height.
    m_notes->setText(notesHtml(notes.isEmpty() ? localizedText(QStringLiteral("Noch keine privaten Notizen.")) : notes));

    showCustomFields(person.id);
}

// The id is captured by value because the query may run after the caller's string is gone. The
// query uses the database handed to it, not the shell's.
void PersonOverviewTab::loadRank(const QString& personId)
{
    m_rankLoader->load([personId](AppDatabase& store) { return store.rankForPerson(personId); },
                       [this](const std::optional<int>& rank) { showRank(rank); });
}

void PersonOverviewTab::showRank(const std::optional<int>& rank)
{
    // Having a rank also decides the colour, so an unrated person's line appears as not recorded.
    m_lines[2]->setLine(localizedText(QStringLiteral("Ranking-Platzierung")),
                        localizedText(rank ? QStringLiteral("Platz %1").arg(*rank) : QStringLiteral("Noch keine Gesamtbewertung")),
                        rank.has_value());
}

void PersonOverviewTab::showTags(const QList<Tag>& tags)
{
    // Chips and names are cleared together, so repeated reloads do not pile up.
    m_tagChips->clear();
    m_tagNames.clear();
    for (const Tag& tag : tags) {
        // The stored name is kept here, while the chip shows the form meant for display.
        m_tagNames.append(tag.name);
        m_tagChips->addWidget(new TagChip(shownReferenceName(tag.name), m_tagChips->parentWidget()));
    }
    m_tagChips->parentWidget()->setVisible(!tags.isEmpty());
    m_noTags->setText(localizedText(QStringLiteral("Noch keine Tags zugeordnet.")));
    m_noTags->setVisible(tags.isEmpty());
}

void PersonOverviewTab::showCustomFields(const QString& personId)
{
    AppDatabase& store = m_shell.store();
    const QList<CustomField> fields = store.customFields();
    m_fieldsCard->setVisible(!fields.isEmpty());
    m_fieldsHeading->setText(localizedText(QStringLiteral("Eigene Felder")));
    if (fields.isEmpty())
        return;

    // An editor keeps what the user typed as long as its field stays the same; new fields get an
    // editor with the stored value, removed ones lose theirs.
    if (personId != m_fieldsPersonId) {
        // Input typed for one person must not carry over to another. The hash is cleared as well,
        // because qDeleteAll leaves its pointers dangling.
        qDeleteAll(m_editors);
        m_editors.clear();
        m_fieldsPersonId = personId;
    }
    QHash<QString, QString> values;
    // The stored values are read at most once, and not at all if every editor can be reused.
    bool valuesRead = false;
    QHash<QString, CustomFieldEditor*> kept;
    for (const CustomField& field : fields) {
        // Taking the editor out of m_editors marks it as still wanted; the result is null for a
        // field without an editor.
        CustomFieldEditor* editor = m_editors.take(field.id);
        if (editor && (editor->field().fieldType != field.fieldType || editor->field().name != field.name)) {
            // A new type or name needs a fresh editor, which starts from the stored value.
            delete editor;
            editor = nullptr;
        }
        if (!editor) {
            if (!valuesRead) {
                values = store.customValues(personId);
                valuesRead = true;
            }
            editor = new CustomFieldEditor(store, field, values.value(field.id), personId, m_fieldsCard);
        }
        kept.insert(field.id, editor);
        // Removing and appending again puts the editors in the order of the fields, below the
        // heading. For a new editor the removal does nothing.
        m_fieldsLayout->removeWidget(editor);
        m_fieldsLayout->addWidget(editor);
    }
    // What is left here belongs to fields that no longer exist. With editors A, B and C and the
    // fields B and D, B is kept, D is created, and A and C are deleted.
    qDeleteAll(m_editors);
    m_editors = kept;
}

// Reads the layout instead of the hash, which has no fixed order, so the editors come in the order
// shown. The cast skips the heading and items without a widget.
QList<CustomFieldEditor*> PersonOverviewTab::customFieldEditors() const
{
    QList<CustomFieldEditor*> editors;
    for (int index = 0; index < m_fieldsLayout->count(); ++index) {
        if (auto* editor = qobject_cast<CustomFieldEditor*>(m_fieldsLayout->itemAt(index)->widget()))
            editors.append(editor);
    }
    return editors;
}

QString PersonOverviewTab::notesText() const
{
    // Gives the label's HTML, including the paragraph tag and escaped characters, and the
    // placeholder text when there are no notes.
    return m_notes->text();
}

} // namespace lorvane
