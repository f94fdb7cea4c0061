/*
 * Lets the user pick one person from a list that narrows while they type. Each change of the text
 * runs the search over the full list of persons, refills the model and switches to a notice when
 * no row is left. A click or the activation of a row ends the dialog with that person's id, while
 * cancelling ends it without an answer. The delegate draws the rows at a fixed height from the
 * model's roles.
 */
#include "screens/goals/person_search_dialog.h"

#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/theme.h"
#include "screens/people/person_choice_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// The name starts 9 pixels below the top of the row and the status ends 9 above its bottom, so
// both lines have to fit in the 40 pixels between.
constexpr int rowHeight = 58;

// A person row: blocked or person icon, the label and below it the status; thin lines between.
class PersonRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // As wide as the viewport: a list view stretches rows of no width to it.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, rowHeight}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ThemeColors& theme = currentTheme();
        // The delegate shares the painter with the rest of the view; restore at the end keeps
        // pens, fonts and hints from leaking into other rows.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect row = option.rect;
        // Hover, focus and selection look the same. The veil is 2 pixels shorter at the top and
        // bottom, 54 in a row of 58, so that it stays off the dividers.
        if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Selected)) {
            QColor veil = theme.onSurface;
            veil.setAlphaF(0.07f);
            painter->setPen(Qt::NoPen);
            painter->setBrush(veil);
            painter->drawRoundedRect(QRectF(row).adjusted(0, 2, 0, -2), 10, 10);
        }
        const bool ended = index.data(PersonChoiceModel::ContactEndedRole).toBool();
        painter->setFont(iconFont(22));
        painter->setPen(ended ? theme.danger : theme.primary);
        // The icon is a piece of text in the icon font, and the string is the icon's name, so it
        // must not be localized.
        painter->drawText(QRect(row.left() + 10, row.top(), 24, row.height()), Qt::AlignCenter,
                          ended ? QStringLiteral("block") : QStringLiteral("person"));

        const int textLeft = row.left() + 48;
        // right() is the last pixel inside the rectangle: a row 400 wide from 0 has right() = 399,
        // and the text gets 399 - 48 - 8 = 343 pixels before it is elided.
        const int textWidth = row.right() - textLeft - 8;
        QFont name = option.font;
        name.setWeight(QFont::DemiBold);
        painter->setFont(name);
        painter->setPen(theme.onSurface);
        const QFontMetrics nameMetrics(name);
        painter->drawText(QRect(textLeft, row.top() + 9, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
        QFont caption = option.font;
        caption.setPixelSize(12);
        painter->setFont(caption);
        painter->setPen(theme.muted);
        const QFontMetrics captionMetrics(caption);
        painter->drawText(QRect(textLeft, row.bottom() - 9 - captionMetrics.height(), textWidth, captionMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(index.data(PersonChoiceModel::StatusTextRole).toString(), Qt::ElideRight, textWidth));
        // The last row gets no line below it: of 5 rows, row 4 gives 5 < 5.
        if (index.row() + 1 < index.model()->rowCount()) {
            painter->setPen(QPen(theme.divider, 1));
            // The added 0.5 puts the line on the centre of the bottom pixel row; on the edge
            // between two rows, antialiasing would smear it over both. It starts at 48, where the
            // texts start.
            painter->drawLine(QPointF(row.left() + 48, row.bottom() + 0.5), QPointF(row.right(), row.bottom() + 0.5));
        }
        painter->restore();
    }
};

} // namespace

std::optional<QString> showPersonSearch(QWidget* parent, const QList<LorvanePersonChoice>& persons)
{
    // persons is captured by reference here and in show below, so it has to stay alive until the
    // dialog has ended.
    const auto answer = showDialog(parent, [&persons](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("PersonSearch"));
        dialog.setFixedSize(480, 420);
        dialog.setHeading(QStringLiteral("Person suchen"));

        auto* caption = new QLabel(localizedText(QStringLiteral("Person suchen")), &dialog);
        caption->setProperty("textStyle", QStringLiteral("caption"));
        caption->setProperty("muted", true);
        auto* field = new QLineEdit(&dialog);
        field->setObjectName(QStringLiteral("PersonSearchField"));
        field->setPlaceholderText(localizedText(QStringLiteral("Namen eingeben …")));
        field->setAccessibleName(caption->text());
        field->addAction(materialIcon(QStringLiteral("search"), IconTone::Muted), QLineEdit::LeadingPosition);
        auto* fieldGroup = new QVBoxLayout;
        fieldGroup->setSpacing(6);
        fieldGroup->addWidget(caption);
        fieldGroup->addWidget(field);
        dialog.contentLayout()->addLayout(fieldGroup);

        auto* model = new PersonChoiceModel(&dialog);
        model->setPersons(persons);
        auto* list = new QListView(&dialog);
        list->setObjectName(QStringLiteral("PersonSearchResults"));
        list->setModel(model);
        list->setItemDelegate(new PersonRowDelegate(list));
        list->setFrameShape(QFrame::NoFrame);
        // Valid because sizeHint gives the same size for each row; the view can then measure one
        // row instead of all.
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setResizeMode(QListView::Adjust);
        list->setMouseTracking(true);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->viewport()->setAutoFillBackground(false);
        list->setCursor(Qt::PointingHandCursor);

        auto* nothing = new QLabel(localizedText(QStringLiteral("Keine passende Person gefunden.")), &dialog);
        nothing->setObjectName(QStringLiteral("PersonSearchEmpty"));
        nothing->setProperty("muted", true);
        nothing->setAlignment(Qt::AlignCenter);
        nothing->setWordWrap(true);

        auto* results = new QStackedWidget(&dialog);
        results->addWidget(list);
        results->addWidget(nothing);
        dialog.contentLayout()->addWidget(results, 1);

        // The widget pointers are copied, since the local variables are gone once this setup
        // returns, while the widgets live on as children of the dialog. Searching the full list,
        // not the rows shown, brings persons back when letters are deleted.
        const auto show = [=, &persons](const QString& typed) {
            model->setPersons(searchLorvanePersons(persons, typed));
            results->setCurrentWidget(model->rowCount() == 0 ? static_cast<QWidget*>(nothing) : list);
        };
        // textChanged fires only on a change, so the first state has to be set by hand.
        show(QString());
        QObject::connect(field, &QLineEdit::textChanged, &dialog, show);
        const auto choose = [&dialog](const QModelIndex& index) {
            if (index.isValid())
                dialog.finish(index.data(PersonChoiceModel::PersonIdRole));
        };
        // clicked makes a single click enough where the platform activates items by double click;
        // activated adds the keyboard.
        QObject::connect(list, &QListView::clicked, &dialog, choose);
        QObject::connect(list, &QListView::activated, &dialog, choose);

        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        // Typing can start at once, without a click into the field.
        field->setFocus();
    });
    // No answer means the dialog was closed, and the caller must not take that for an empty id.
    if (!answer)
        return std::nullopt;
    return answer->toString();
}

} // namespace lorvane
