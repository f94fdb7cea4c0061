/*
 * Builds the dialogs for creating, editing and deleting a goal and returns what the user decided.
 * Only loadGoalDialogChoices() reads the store; the dialogs work on the lists it returns and save
 * nothing themselves, so the caller has to apply the result. Creating and editing share GoalForm:
 * its constructor builds the fields from the choices and presets them, and draft() reads them back
 * when the confirm button is pressed. Closing a dialog in another way leaves the result empty, or
 * false for the deletion.
 */
#include "screens/goals/goal_dialogs.h"

#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "data/app_database.h"
#include "screens/widgets/dialog_scroll_area.h"
#include "screens/widgets/flow_layout.h"
#include "screens/goals/goal_person_selector.h"
#include "screens/goals/goal_priority.h"
#include "screens/widgets/toggle_chip.h"
#include "screens/widgets/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lorvane {

namespace {

constexpr int dialogWidth = 560;

QIcon priorityDot(int priority)
{
    QPixmap dot(16, 16);
    // A new pixmap has undefined content; the fill makes the area around the 12 pixel circle
    // transparent.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lorvanePriorityColor(priority));
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(dot);
}

// A description field two lines high.
class TwoLineEdit : public QPlainTextEdit {
public:
    explicit TwoLineEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent)
    {
        // Tab moves on to the next field instead of inserting a tab character.
        setTabChangesFocus(true);
        // The height is fixed once, from the font in use at construction; a later font change does
        // not adjust it.
        setFixedHeight(sizeHint().height());
    }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        // With a line spacing of 18, a document margin of 4 and content margins of 1, the height
        // is 36 + 8 + 2 + 22 = 68.
        return {QPlainTextEdit::sizeHint().width(),
                2 * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) + margins.top() + margins.bottom() + 22};
    }
};

// The fields both goal dialogs share. A goal given presets them; the switch for "reached" is
// there only then.
class GoalForm : public QWidget {
public:
    // The goal is null for a new one and is read only during construction. Presetting comes last
    // because it looks up entries in the filled combo boxes and checks chips that must already
    // exist.
    GoalForm(const GoalDialogChoices& choices, const LorvaneGoal* goal, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 4, 0);
        layout->setSpacing(14);

        m_title = new QLineEdit(this);
        m_title->setObjectName(QStringLiteral("GoalTitle"));
        // The asterisk appears only for a new goal. It is just a caption: the form does not check
        // the title, and draft() passes on a blank one.
        layout->addWidget(captionedField(goal ? QStringLiteral("Titel") : QStringLiteral("Titel *"), m_title, this));

        m_description = new TwoLineEdit(this);
        m_description->setObjectName(QStringLiteral("GoalDescription"));
        layout->addWidget(captionedField(QStringLiteral("Beschreibung"), m_description, this));

        m_priority = new QComboBox(this);
        m_priority->setObjectName(QStringLiteral("GoalPriority"));
        // The priority's value goes in as item data, as the category's id does below. findData()
        // and draft() work with this data, so the shown texts can be translated freely.
        for (const LorvanePriority& priority : lorvanePriorities())
            m_priority->addItem(priorityDot(priority.value), localizedText(priority.label), priority.value);
        m_category = new QComboBox(this);
        m_category->setObjectName(QStringLiteral("GoalCategory"));
        for (const LorvaneCategory& category : choices.categories)
            m_category->addItem(shownReferenceName(category.name), category.id);
        auto* choicesRow = new QHBoxLayout;
        choicesRow->setSpacing(12);
        choicesRow->addWidget(captionedField(QStringLiteral("Priorität"), m_priority, this), 1);
        choicesRow->addWidget(captionedField(QStringLiteral("Kategorie"), m_category, this), 1);
        layout->addLayout(choicesRow);

        // The selector gets its initial person here, so preset() has nothing to do for it.
        m_person = new LorvanePersonSelector(choices.persons, goal ? goal->personId : std::nullopt, this);
        layout->addWidget(m_person);

        if (goal) {
            auto* reachedRow = new QHBoxLayout;
            reachedRow->setSpacing(14);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* label = new QLabel(localizedText(QStringLiteral("Ziel als erledigt markieren")), this);
            auto* line = new QLabel(localizedText(QStringLiteral("Erledigte Ziele erscheinen separat unter „Ziel erreicht“.")), this);
            line->setProperty("textStyle", QStringLiteral("caption"));
            line->setProperty("muted", true);
            line->setWordWrap(true);
            texts->addWidget(label);
            texts->addWidget(line);
            reachedRow->addLayout(texts, 1);
            m_reached = new ToggleSwitch(this);
            m_reached->setObjectName(QStringLiteral("GoalReached"));
            m_reached->setAccessibleName(label->text());
            reachedRow->addWidget(m_reached, 0, Qt::AlignVCenter);
            layout->addLayout(reachedRow);
        }

        // Without tags the whole field is left out, caption included, and m_tags stays empty.
        if (!choices.tags.isEmpty()) {
            auto* chips = new QWidget(this);
            auto* flow = new FlowLayout(chips);
            for (const Tag& tag : choices.tags) {
                auto* chip = new ToggleChip(shownReferenceName(tag.name), chips);
                chip->setObjectName(QStringLiteral("tag:") + tag.id);
                // draft() and preset() use this property to match a chip with its tag, since the
                // chip's text is only for display.
                chip->setProperty("tagId", tag.id);
                flow->addWidget(chip);
                m_tags.append(chip);
            }
            layout->addWidget(captionedField(QStringLiteral("Tags"), chips, this));
        }

        if (goal)
            preset(*goal);
        else
            m_priority->setCurrentIndex(m_priority->findData(defaultLorvanePriority));
    }

    QLineEdit* titleField() const { return m_title; }

    LorvaneGoalDraft draft() const
    {
        LorvaneGoalDraft draft;
        draft.title = m_title->text();
        draft.description = m_description->toPlainText();
        // The index is -1 if there are no categories or if preset() found none to select; the
        // draft's category is then not set.
        if (m_category->currentIndex() >= 0)
            draft.categoryId = m_category->currentData().toString();
        draft.personId = m_person->selectedPersonId();
        draft.priority = m_priority->currentData().toInt();
        for (const ToggleChip* chip : m_tags) {
            if (chip->isChecked())
                draft.tagIds.append(chip->property("tagId").toString());
        }
        return draft;
    }

    // The switch is missing in the form for a new goal, which therefore counts as not reached.
    bool reached() const { return m_reached && m_reached->isChecked(); }

private:
    void preset(const LorvaneGoal& goal)
    {
        m_title->setText(goal.title);
        m_description->setPlainText(goal.description.value_or(QString()));
        // A stored priority outside the four shows as the default one.
        const int priority = m_priority->findData(goal.priority);
        m_priority->setCurrentIndex(priority >= 0 ? priority : m_priority->findData(defaultLorvanePriority));
        // findData() returns -1 for an id that is not among the choices, so such a goal shows an
        // empty category, just like a goal without one. Saving it that way yields a draft with no
        // category set.
        m_category->setCurrentIndex(goal.categoryId ? m_category->findData(*goal.categoryId) : -1);
        // The switch exists here because the constructor calls preset() only when a goal was
        // given.
        m_reached->setChecked(goal.isReached());
        // Only tags among the choices have a chip. An id in the goal that matches none of them is
        // not shown and does not come back in draft().
        for (ToggleChip* chip : std::as_const(m_tags))
            chip->setChecked(goal.tagIds.contains(chip->property("tagId").toString()));
    }

    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QComboBox* m_priority = nullptr;
    QComboBox* m_category = nullptr;
    LorvanePersonSelector* m_person = nullptr;
    ToggleSwitch* m_reached = nullptr;
    QList<ToggleChip*> m_tags;
};

// The form belongs to the dialog's widgets. The returned pointer is for reading the fields while
// the dialog exists and must not be deleted or kept.
GoalForm* addGoalForm(AppDialog& dialog, const GoalDialogChoices& choices, const LorvaneGoal* goal)
{
    dialog.setFixedWidth(dialogWidth);
    auto* form = new GoalForm(choices, goal, &dialog);
    dialog.addWidget(new DialogScrollArea(form, &dialog));
    return form;
}

} // namespace

GoalDialogChoices loadGoalDialogChoices(AppDatabase& store)
{
    return {store.lorvaneCategories(), store.lorvanePersonChoices(), store.tags()};
}

std::optional<LorvaneGoalDraft> askNewGoal(QWidget* parent, const GoalDialogChoices& choices)
{
    // The button handler writes into this local through a reference, which relies on showDialog()
    // returning only after the dialog has closed. Cancelling never touches it, so it stays empty.
    std::optional<LorvaneGoalDraft> result;
    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("NewGoalDialog"));
        dialog.setHeading(QStringLiteral("Neues Lorvane-Ziel"));
        GoalForm* form = addGoalForm(dialog, choices, nullptr);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Erstellen"), [&dialog, &result, form] {
            // The fields are read before the dialog finishes, while the form is sure to exist.
            result = form->draft();
            dialog.finish();
        });
        form->titleField()->setFocus();
        // Fitting comes last, when the form and the buttons are in place and count towards the
        // size.
        fitToContent(&dialog);
    });
    return result;
}

std::optional<GoalEdit> askGoalEdit(QWidget* parent, const GoalDialogChoices& choices, const LorvaneGoal& goal)
{
    std::optional<GoalEdit> result;
    showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("EditGoalDialog"));
        dialog.setHeading(QStringLiteral("Lorvane-Ziel bearbeiten"));
        GoalForm* form = addGoalForm(dialog, choices, &goal);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &result, form] {
            // The reached state travels beside the draft, because the draft holds only the fields
            // that a new goal has as well.
            result = GoalEdit{form->draft(), form->reached()};
            dialog.finish();
        });
        form->titleField()->setFocus();
        fitToContent(&dialog);
    });
    return result;
}

bool confirmGoalDeletion(QWidget* parent, const LorvaneGoal& goal)
{
    const auto answer = showDialog(parent, [&goal](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("DeleteGoalDialog"));
        dialog.setFixedWidth(440);
        dialog.setHeading(QStringLiteral("Lorvane-Ziel löschen?"));
        dialog.addText(QStringLiteral("„%1“ wird dauerhaft entfernt.").arg(goal.title));
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // A plain button, not the confirm button: Enter never deletes.
        QPushButton* remove = dialog.addButton(QStringLiteral("Löschen"), [&dialog] { dialog.finish(true); });
        remove->setObjectName(QStringLiteral("DeleteGoal"));
        remove->setProperty("danger", true);
        remove->setProperty("tonal", true);
    });
    // Cancelling gives no answer at all, so both the presence of a value and the value itself are
    // checked; only finish(true) from the delete button leads to true.
    return answer && answer->toBool();
}

} // namespace lorvane
