/*
 * Provides the small modal questions of the settings, along with the slider and the labelled field
 * they are built from. Each question passes showDialog() a function that fills the dialog; its
 * buttons either finish with a value or reject. A rejected dialog gives no answer, which the
 * functions hand on as nullopt or false, so callers can tell a cancel from an empty text. Nothing
 * is stored here: the result is returned and the caller acts on it.
 */
#include "screens/settings/settings_dialogs.h"

#include "data/values/number_text.h"
#include "app/app_text.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "screens/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace lorvane {

namespace {

// A slider in the theme's colours: a slim track, filled in the primary colour up to a round
// handle. Geometry and input stay the style's, so the handle is where the style expects it.
class ThemedSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // Replaces the style's drawing completely. The handle rectangle is still asked from the style,
    // so the painted circle follows the spot where the mouse grabs it.
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const ThemeColors& colors = currentTheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double centreY = rect().center().y() + 0.5;
        // The handle's centre cannot reach the widget's edges, so the track is inset by half a
        // handle: a 20 px handle in a 300 px slider gives a track from 10 to 290.
        const double left = handle.width() / 2.0;
        const double right = width() - handle.width() / 2.0;
        const double x = handle.center().x() + 0.5;
        QColor rest = colors.primary;
        rest.setAlphaF(0.25f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(rest);
        // The pale track is drawn over its full length first; the filled part and the handle then
        // cover it, so the order matters.
        painter.drawRoundedRect(QRectF(left, centreY - 2, right - left, 4), 2, 2);
        painter.setBrush(colors.primary);
        painter.drawRoundedRect(QRectF(left, centreY - 2, x - left, 4), 2, 2);
        // Drawn before the handle, so that the solid circle of radius 9 stays on top of the halo
        // of radius 16.
        if (hasFocus() || underMouse()) {
            QColor halo = colors.primary;
            halo.setAlphaF(0.16f);
            painter.setBrush(halo);
            painter.drawEllipse(QPointF(x, centreY), 16, 16);
        }
        painter.setBrush(colors.primary);
        painter.drawEllipse(QPointF(x, centreY), 9, 9);
    }
};

} // namespace

// Writes the shortest text that reads back as the same double and marks whole numbers as such: 5
// becomes "5.0", while 0.1 stays "0.1".
QString plainNumber(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A point or an exponent already shows a floating-point number, as in "1e+20". The letters n
    // and i catch "nan" and "inf", which must not get ".0" appended.
    const bool integral = !text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i');
    if (integral)
        text += QStringLiteral(".0");
    return text;
}

// Adds caption and field to the dialog's content and returns the field, which the dialog owns as
// its parent. The pointer is therefore good only while the dialog exists.
QLineEdit* addLabelledField(AppDialog& dialog, const QString& germanLabel)
{
    // Caption and field sit closer to each other than to the rest of the dialog.
    auto* group = new QVBoxLayout;
    group->setSpacing(6);
    auto* caption = new QLabel(localizedText(germanLabel), &dialog);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    caption->setProperty("muted", true);
    group->addWidget(caption);
    auto* field = new QLineEdit(&dialog);
    // The caption is already localized, so screen readers hear the same words that are shown.
    field->setAccessibleName(caption->text());
    caption->setBuddy(field);
    group->addWidget(field);
    dialog.contentLayout()->addLayout(group);
    return field;
}

// Returns the text exactly as typed, neither trimmed nor checked. An empty string means the user
// confirmed an empty field, and nullopt means there was no confirmation.
std::optional<QString> askName(QWidget* parent, const QString& germanHeading, const QString& germanFieldLabel,
                               const QString& germanConfirm)
{
    const auto answer = showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("NameDialog"));
        dialog.setFixedWidth(420);
        dialog.setHeading(germanHeading);
        QLineEdit* field = addLabelledField(dialog, germanFieldLabel);
        field->setObjectName(QStringLiteral("NameField"));
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(germanConfirm, [&dialog, field] { dialog.finish(field->text()); });
        field->setFocus();
    });
    if (!answer)
        return std::nullopt;
    return answer->toString();
}

namespace {

struct Choice {
    QString icon;
    QString label;
    // The answer of the dialog when this entry is clicked; it is also compared with the current
    // value and becomes part of the button's object name.
    QString value;
};

// A list of choices; the current one has the keyboard focus, so Enter keeps it.
std::optional<QString> askChoice(QWidget* parent, const QString& objectName, const QString& germanHeading,
                                 const QList<Choice>& choices, const QString& current)
{
    const auto answer = showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(objectName);
        dialog.setFixedWidth(360);
        dialog.setHeading(germanHeading);
        auto* list = new QVBoxLayout;
        list->setSpacing(2);
        for (const Choice& choice : choices) {
            auto* entry = IconTextButton::listEntry(choice.icon, choice.label, &dialog);
            entry->setObjectName(QStringLiteral("choice_") + choice.value);
            // The value is copied into the handler, because the click comes long after this loop
            // has moved on.
            QObject::connect(entry, &QPushButton::clicked, &dialog, [&dialog, value = choice.value] { dialog.finish(value); });
            list->addWidget(entry);
            if (choice.value == current)
                entry->setFocus();
        }
        dialog.contentLayout()->addLayout(list);
    });
    if (!answer)
        return std::nullopt;
    return answer->toString();
}

} // namespace

// Modes travel through the dialog as their setting strings. Labels can therefore change freely,
// and the answer is turned back into a mode at the end.
std::optional<ThemeMode> askThemeMode(QWidget* parent, ThemeMode current)
{
    const QList<Choice> choices = {
        {QStringLiteral("dark_mode"), QStringLiteral("Dark"), themeModeSettingValue(ThemeMode::Dark)},
        {QStringLiteral("light_mode"), QStringLiteral("Light"), themeModeSettingValue(ThemeMode::Light)},
        {QStringLiteral("brightness_auto"), QStringLiteral("System"), themeModeSettingValue(ThemeMode::System)},
    };
    const auto value = askChoice(parent, QStringLiteral("ThemeDialog"), QStringLiteral("Darstellung"), choices,
                                 themeModeSettingValue(current));
    if (!value)
        return std::nullopt;
    return themeModeFromSetting(*value);
}

std::optional<QString> askLanguage(QWidget* parent, const QString& currentCode)
{
    const QList<Choice> choices = {
        {QStringLiteral("translate"), QStringLiteral("Deutsch"), QStringLiteral("de")},
        {QStringLiteral("translate"), QStringLiteral("Italiano"), QStringLiteral("it")},
    };
    // A code other than "it" counts as German here, so one entry has the focus even for an unknown
    // or empty code.
    return askChoice(parent, QStringLiteral("LanguageDialog"), QStringLiteral("Sprache auswählen"), choices,
                     currentCode == QStringLiteral("it") ? currentCode : QStringLiteral("de"));
}

// Collects the changes in a local copy and returns it with the chosen action; the category passed
// in is not modified. Slider and switch write to the copy at once, the name only on saving.
// Cancelling discards the copy. After a delete it still carries the stored name, but perhaps a
// weight or active state that was changed before.
std::optional<CategoryEdit> askCategoryEdit(QWidget* parent, const RatingCategoryEntry& category)
{
    // The handlers below hold references to this object, so it must outlive the dialog; it does,
    // as it is read only after showDialog() has returned.
    CategoryEdit edit;
    edit.name = category.name;
    // The stored weight stays as it is until the slider moves (older journals may hold weights
    // outside the slider's range).
    edit.weight = category.weight;
    edit.active = category.active;

    const auto answer = showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("CategoryDialog"));
        dialog.setFixedWidth(440);
        dialog.setHeading(JournalText{shownReferenceName(category.name)});

        QLineEdit* name = addLabelledField(dialog, QStringLiteral("Name"));
        name->setObjectName(QStringLiteral("CategoryName"));
        // The field gets the stored name, not the shown one from the heading. Saving without an
        // edit thus cannot replace the stored name with its localized form.
        name->setText(category.name);

        auto* weightLabel = new QLabel(&dialog);
        weightLabel->setObjectName(QStringLiteral("CategoryWeightLabel"));
        weightLabel->setText(localizedText(QStringLiteral("Gewichtung: ") + oneDecimalText(edit.weight)));
        dialog.addWidget(weightLabel);

        auto* slider = new ThemedSlider(Qt::Horizontal, &dialog);
        // The focus halo is 32 px across and would be cut off in a lower widget.
        slider->setMinimumHeight(36);
        slider->setObjectName(QStringLiteral("CategoryWeight"));
        // The slider counts in tenths, since it handles whole numbers only: position 15 stands for
        // a weight of 1.5, and a page step of 5 for 0.5.
        slider->setRange(weightSliderMinimum, weightSliderMaximum);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        // Must come before the connect below. A stored 1.25 is shown at the rounded position 13 if
        // the range allows it; with the handler already connected, that alone would change the
        // weight to 1.3. Clamping affects the handle's position only, and the label still shows
        // the stored weight.
        slider->setValue(std::clamp(static_cast<int>(std::lround(edit.weight * 10)), weightSliderMinimum, weightSliderMaximum));
        slider->setAccessibleName(localizedText(QStringLiteral("Gewichtung: ")).trimmed());
        slider->setCursor(Qt::PointingHandCursor);
        QObject::connect(slider, &QSlider::valueChanged, &dialog, [&edit, weightLabel](int position) {
            edit.weight = position / 10.0;
            weightLabel->setText(localizedText(QStringLiteral("Gewichtung: ") + oneDecimalText(edit.weight)));
        });
        dialog.addWidget(slider);

        auto* activeRow = new QHBoxLayout;
        activeRow->setContentsMargins(0, 4, 0, 0);
        auto* activeLabel = new AppText(QStringLiteral("Aktiv"), &dialog);
        activeRow->addWidget(activeLabel, 1);
        auto* active = new ToggleSwitch(&dialog);
        active->setObjectName(QStringLiteral("CategoryActive"));
        active->setAccessibleName(activeLabel->text());
        // Set before the handler is connected, so filling the dialog does not count as a change by
        // the user.
        active->setChecked(edit.active);
        QObject::connect(active, &ToggleSwitch::toggled, &dialog, [&edit](bool on) { edit.active = on; });
        activeRow->addWidget(active);
        dialog.contentLayout()->addLayout(activeRow);

        QPushButton* remove = dialog.addButton(QStringLiteral("Löschen"), [&dialog] { dialog.finish(QStringLiteral("delete")); });
        remove->setObjectName(QStringLiteral("CategoryDelete"));
        remove->setIcon(materialIcon(QStringLiteral("delete"), IconTone::Danger));
        remove->setProperty("danger", true);
        // Style sheets do not look at a dynamic property again when it changes. Removing and
        // reapplying the style makes the "danger" rule take effect.
        remove->style()->unpolish(remove);
        remove->style()->polish(remove);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Speichern"), [&dialog, &edit, name] {
            // The name is taken as typed; an empty one is not rejected here, so the caller has to
            // deal with it.
            edit.name = name->text();
            dialog.finish(QStringLiteral("save"));
        });
        name->setFocus();
    });
    if (!answer)
        return std::nullopt;
    // The buttons finish with either "delete" or "save", so anything but "delete" means saving.
    edit.action = answer->toString() == QStringLiteral("delete") ? CategoryEdit::Action::Delete : CategoryEdit::Action::Save;
    return edit;
}

// Only asks and deletes nothing itself. The confirm button is the one that finishes with a value,
// so having an answer at all means yes.
bool confirmCategoryDelete(QWidget* parent)
{
    const auto answer = showDialog(parent, [](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("CategoryDeleteDialog"));
        dialog.setFixedWidth(420);
        dialog.setHeading(QStringLiteral("Kategorie löschen?"));
        dialog.addText(QStringLiteral("Alle Bewertungen in dieser Kategorie werden ebenfalls unwiderruflich entfernt."));
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Löschen"), [&dialog] { dialog.finish(true); });
    });
    return answer.has_value();
}

} // namespace lorvane
