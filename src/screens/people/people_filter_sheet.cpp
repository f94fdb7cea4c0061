/*
 * Builds a modal sheet whose controls write straight into a local copy of the filter, and returns
 * that copy only if the user confirms. Each control is first set from the copy and then reports
 * user changes back into it, so what is not touched keeps its exact value. There is no collecting
 * step at the end: closing the sheet in another way simply drops the copy. The caller's filter is
 * never changed here.
 */
#include "screens/people/people_filter_sheet.h"

#include "app/dialogs.h"
#include "app/journal_text.h"
#include "app/localization.h"
#include "screens/widgets/bottom_sheet.h"
#include "screens/widgets/choice_box.h"
#include "screens/widgets/toggle_switch.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The slider counts half points: 0 … 20 is 0.0 … 10.0.
constexpr int halfPointsPerPoint = 2;
constexpr int sliderSteps = 20;

QLabel* fieldCaption(const QString& german, QWidget* parent)
{
    auto* caption = new QLabel(localizedText(german), parent);
    caption->setProperty("muted", true);
    caption->setProperty("textStyle", QStringLiteral("caption"));
    return caption;
}

// The number goes into the German text before it is localized, so localizedText() receives the
// finished line, for example "Mindestrating: 7.5".
QString minimumScoreText(double value)
{
    return localizedText(QStringLiteral("Mindestrating: ") + QString::number(value, 'f', 1));
}

// The key is what ends up in contactFilter, the label is only shown. The first entry doubles as
// the one displayed when the stored key is not in the list.
const QList<std::pair<QString, QString>>& contactChoices()
{
    static const QList<std::pair<QString, QString>> choices = {
        {QStringLiteral("all"), QStringLiteral("Alle Kontakte")},
        {QStringLiteral("active"), QStringLiteral("Nur noch Kontakt")},
        {QStringLiteral("ended"), QStringLiteral("Kontakt beendet")},
    };
    return choices;
}

} // namespace

std::optional<PeopleFilterConfig> askPeopleFilter(QWidget* parent, const PeopleFilterConfig& current,
                                                  const QList<Status>& statuses)
{
    // The sheet edits this copy; values the user does not touch (also a status that no longer
    // exists, or a score off the half-point grid) stay as they were.
    PeopleFilterConfig edited = current;
    // The lambdas connected below hold references to edited, which is declared outside so that it
    // outlives the dialog.
    const auto answer = showDialog(parent, [&](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PeopleFilterSheet"));
        dialog.setFixedWidth(560);
        dialog.setHeading(QStringLiteral("Personen filtern"));

        auto* status = new ChoiceBox(&dialog);
        status->setObjectName(QStringLiteral("StatusChoice"));
        // The first entry carries no data and means no status filter; the rows after it carry the
        // status id.
        status->addItem(localizedText(QStringLiteral("Alle Statuswerte")));
        for (const Status& row : statuses)
            status->addItem(shownReferenceName(row.name), row.id);
        if (edited.statusId) {
            // A status deleted since still filters: it shows as such until another is chosen.
            if (status->findData(*edited.statusId) < 0)
                status->insertItem(1, localizedText(QStringLiteral("Gelöschter Status")), *edited.statusId);
            status->setCurrentIndex(status->findData(*edited.statusId));
        }
        // activated comes from a choice by the user and not from setCurrentIndex(), so filling the
        // box does not write to the copy. Index 0 clears the status filter; any later entry, also
        // the one for a deleted status, gives its id.
        QObject::connect(status, &QComboBox::activated, &dialog, [&edited, status](int index) {
            edited.statusId = index <= 0 ? std::nullopt : std::optional<QString>(status->itemData(index).toString());
        });
        dialog.addWidget(fieldCaption(QStringLiteral("Status"), &dialog));
        dialog.addWidget(status);

        // member refers to a field of edited, and the connected lambda keeps referring to that
        // field after addSwitch() has returned. The switch is set before it is connected, so the
        // initial state does not count as a change.
        const auto addSwitch = [&dialog](const QString& title, const QString& explanation, bool& member, const char* name) {
            auto* row = new SwitchRow(title, explanation, &dialog);
            row->setObjectName(QString::fromLatin1(name));
            row->setChecked(member);
            QObject::connect(row->toggle(), &ToggleSwitch::toggled, &dialog, [&member](bool on) { member = on; });
            dialog.addWidget(row);
        };
        addSwitch(QStringLiteral("Nur Favoriten"), {}, edited.favoritesOnly, "FavoritesOnly");
        addSwitch(QStringLiteral("Nur Kontakte mit Ort"), QStringLiteral("Blendet Profile ohne Ortsangabe aus."),
                  edited.onlyWithLocation, "OnlyWithLocation");
        addSwitch(QStringLiteral("Nur ohne Bewertung"), QStringLiteral("Zeigt Kontakte ohne gespeicherte Profilbewertung."),
                  edited.onlyWithoutRatings, "OnlyWithoutRatings");
        addSwitch(QStringLiteral("Nur ohne Timeline"), QStringLiteral("Zeigt Kontakte ohne Timeline-Eintrag."),
                  edited.onlyWithoutTimeline, "OnlyWithoutTimeline");

        auto* contact = new ChoiceBox(&dialog);
        contact->setObjectName(QStringLiteral("ContactChoice"));
        for (const auto& [key, label] : contactChoices())
            contact->addItem(localizedText(label), key);
        // findData() gives -1 for a key that is not offered; the box then shows the first entry,
        // while the copy keeps its key until the user picks one.
        contact->setCurrentIndex(std::max(0, contact->findData(edited.contactFilter)));
        QObject::connect(contact, &QComboBox::activated, &dialog, [&edited, contact](int index) {
            edited.contactFilter = contact->itemData(index).toString();
        });
        dialog.addWidget(fieldCaption(QStringLiteral("Kontaktstatus filtern"), &dialog));
        dialog.addWidget(contact);

        auto* scoreLabel = new QLabel(minimumScoreText(edited.minScore), &dialog);
        scoreLabel->setObjectName(QStringLiteral("MinimumScoreLabel"));
        auto* score = new QSlider(Qt::Horizontal, &dialog);
        score->setObjectName(QStringLiteral("MinimumScore"));
        score->setRange(0, sliderSteps);
        score->setPageStep(2);
        // 7.5 becomes step 15. A score of 3.3 gives 6.6 and rounds to step 7, the position of 3.5,
        // while the label above still reads 3.3. Values outside 0 to 10 land on the nearer end.
        // The connection is made after this line on purpose: otherwise merely opening the sheet
        // would write the rounded score into the copy.
        score->setValue(std::clamp(qRound(edited.minScore * halfPointsPerPoint), 0, sliderSteps));
        QObject::connect(score, &QSlider::valueChanged, &dialog, [&edited, scoreLabel](int halfPoints) {
            edited.minScore = static_cast<double>(halfPoints) / halfPointsPerPoint;
            scoreLabel->setText(minimumScoreText(edited.minScore));
        });
        dialog.addWidget(scoreLabel);
        dialog.addWidget(score);

        // The only button added here that gives an answer; without one the function returns none
        // below.
        dialog.addConfirmButton(QStringLiteral("Filter anwenden"), [&dialog] { dialog.finish(true); });
        placeAsBottomSheet(dialog);
    });
    if (!answer)
        return std::nullopt;
    // The sheet has no control for the sort order, so it is taken from the caller's filter.
    edited.sortMode = current.sortMode;
    return edited;
}

} // namespace lorvane
