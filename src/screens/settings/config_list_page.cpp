/*
 * Builds the settings pages that show a list of entries with a floating button to add one. The
 * shared frame owns the model, delegate, view, placeholder and button, while the subclasses supply
 * load() and add(). A load reads the store, converts its rows to entries, puts them into the model
 * and then calls showEntriesOrEmpty(), which relies on the model being filled already. Changes go
 * the other way: a dialog or a delete click yields a value, and runStoreAction() wraps the store
 * call.
 */
#include "screens/settings/config_list_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/localization.h"
#include "app/store_action.h"
#include "data/app_database.h"
#include "screens/settings/config_list_model.h"
#include "screens/settings/settings_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace lorvane {

namespace {

// A list as tall as its lines (up to the room it gets), so a short list makes a short card.
class FittingListView : public QListView {
public:
    using QListView::QListView;

    // Adds up the row heights the delegate reports, so three one-line entries without a frame ask
    // for 3 * 52 = 156 px. Each query visits every row.
    QSize sizeHint() const override
    {
        int height = 2 * frameWidth();
        if (model()) {
            for (int row = 0; row < model()->rowCount(); ++row)
                height += sizeHintForRow(row);
        }
        return {QListView::sizeHint().width(), height};
    }
    // Lets the layout squeeze the list below its full height; the lines that no longer fit are
    // then reached by scrolling.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// Compares with the German type words as stored, not with their localized form. A type not matched
// here gets the text icon.
QString fieldTypeIcon(const QString& fieldType)
{
    if (fieldType == QStringLiteral("Zahl"))
        return QStringLiteral("pin");
    if (fieldType == QStringLiteral("Datum"))
        return QStringLiteral("event");
    if (fieldType == QStringLiteral("Ja/Nein"))
        return QStringLiteral("toggle_on");
    return QStringLiteral("text_fields");
}

} // namespace

// ---- Shared frame ----

ConfigPageFrame::ConfigPageFrame(AppShell& shell, const QString& germanTitle, const QString& listIcon, bool deletable,
                                 const QString& emptyIcon, const QString& germanEmptyText, const QString& addIcon,
                                 const QString& germanAddLabel)
    : Page(germanTitle, QString()), m_shell(shell), m_addLabel(germanAddLabel)
{
    // Room below the list for the floating add button.
    bodyLayout()->setContentsMargins(0, 0, 0, 64);

    m_card = new QFrame(body());
    m_card->setProperty("card", true);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(8, 8, 8, 8);

    // A view does not take ownership of its model or delegate, so both are parented to the page.
    m_model = new ConfigEntryModel(this);
    m_delegate = new ConfigEntryDelegate(listIcon, deletable, this);
    auto* view = new FittingListView(m_card);
    view->setObjectName(QStringLiteral("ConfigList"));
    view->setModel(m_model);
    view->setItemDelegate(m_delegate);
    view->setFrameShape(QFrame::NoFrame);
    view->setMouseTracking(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAutoFillBackground(false);
    view->viewport()->setAutoFillBackground(false);
    // Maximum turns the size hint into an upper limit: the list may shrink, but it does not grow
    // beyond its lines.
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    view->setAccessibleName(localizedText(germanTitle));
    m_view = view;
    cardLayout->addWidget(view);
    bodyLayout()->addWidget(m_card);

    m_empty = new Empty(emptyIcon, germanEmptyText, body());
    bodyLayout()->addWidget(m_empty, 1);
    // With the placeholder hidden, this stretch takes the spare height and keeps a short card at
    // the top.
    bodyLayout()->addStretch(1);

    // A child of the page itself and in no layout, so it can float over the body; placeAddButton()
    // has to position it.
    m_add = new IconTextButton(addIcon, germanAddLabel, this);
    m_add->setObjectName(QStringLiteral("Fab"));
    // add() is pure virtual in this class. It is called only on a click, when the subclass is
    // fully constructed, and not from this constructor.
    connect(m_add, &QPushButton::clicked, this, guarded(this, [this] { add(); }));
}

void ConfigPageFrame::showEntriesOrEmpty()
{
    const bool empty = m_model->rowCount() == 0;
    m_card->setVisible(!empty);
    m_empty->setVisible(empty);
    // The size hint depends on the rows, so the layout must be told to ask for it again after a
    // load.
    m_view->updateGeometry();
    // The label is kept in German and localized again on each load. Its width may change with
    // that, so the button is placed afterwards.
    m_add->setText(localizedText(m_addLabel));
    placeAddButton();
}

void ConfigPageFrame::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    placeAddButton();
}

void ConfigPageFrame::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Polishing for display can change the button's size hint, so a position computed before the
    // page was shown may be off.
    placeAddButton();
}

void ConfigPageFrame::placeAddButton()
{
    // The size must be settled before the move, which counts back from the right and bottom edges.
    // On an 800 x 600 page a 160 x 40 button lands at x = 800 - 160 - 28 = 612 and y = 600 - 40 -
    // 28 = 532.
    m_add->adjustSize();
    m_add->move(width() - m_add->width() - 28, height() - m_add->height() - 28);
    // Keeps the button above sibling widgets that would otherwise cover it and take its clicks.
    m_add->raise();
}

// ---- Reference lists ----

ConfigListPage::ConfigListPage(AppShell& shell, QString tableName, const QString& germanTitle)
    : ConfigPageFrame(shell, germanTitle, QStringLiteral("label"), true, QStringLiteral("list"),
                      QStringLiteral("Noch keine Einträge vorhanden."), QStringLiteral("add"), QStringLiteral("Hinzufügen")),
      m_tableName(std::move(tableName))
{
    setObjectName(QStringLiteral("ConfigListPage"));
    // Deleting changes the list under the click; it runs once the click is over.
    connect(delegate(), &ConfigEntryDelegate::deleteRequested, this, guarded(this, [this](const QString& id) { remove(id); }),
            Qt::QueuedConnection);
}

void ConfigListPage::load()
{
    QList<ConfigEntry> entries;
    // Detail and icon stay empty, which gives one-line entries with the list's own icon.
    for (const Row& row : shell().store().table(m_tableName))
        entries.append({row.value(u"id").toString(), row.value(u"name").toString(), QString(), QString()});
    model()->setEntries(std::move(entries));
    showEntriesOrEmpty();
}

void ConfigListPage::add()
{
    // The page may be destroyed while the dialog is open, so the guard is checked before any
    // member is used again.
    QPointer<ConfigListPage> guard(this);
    const auto name = askName(this, title() + QStringLiteral(" hinzufügen"), QStringLiteral("Name"), QStringLiteral("Speichern"));
    // A cancelled dialog and a name of nothing but spaces both end here without touching the
    // store. The check trims a copy; the name is passed on as typed.
    if (!guard || !name || name->trimmed().isEmpty())
        return;
    runStoreAction(this, [&] {
        // Tags have a store call of their own; the other lists share one that takes the table
        // name.
        if (m_tableName == QStringLiteral("tags"))
            shell().store().addTag(*name);
        else
            shell().store().insertCategory(m_tableName, *name);
    });
}

void ConfigListPage::remove(const QString& id)
{
    runStoreAction(this, [&] { shell().store().deleteCategory(m_tableName, id); });
}

// ---- Custom fields ----

CustomFieldsPage::CustomFieldsPage(AppShell& shell)
    : ConfigPageFrame(shell, QStringLiteral("Eigene Personenfelder"), QStringLiteral("text_fields"), false,
                      QStringLiteral("dataset"), QStringLiteral("Lege zusätzliche Felder an, die zu deinen Profilen passen."),
                      QStringLiteral("add"), QStringLiteral("Feld hinzufügen"))
{
    setObjectName(QStringLiteral("CustomFieldsPage"));
}

void CustomFieldsPage::load()
{
    QList<ConfigEntry> entries;
    for (const CustomField& field : shell().store().customFields())
        entries.append({field.id, field.name, field.fieldType, fieldTypeIcon(field.fieldType)});
    model()->setEntries(std::move(entries));
    showEntriesOrEmpty();
}

void CustomFieldsPage::add()
{
    QPointer<CustomFieldsPage> guard(this);
    // Filled by the confirm button only; after a cancel both strings are still empty.
    QString name;
    QString type;
    const auto answer = showDialog(this, [&name, &type](AppDialog& dialog) {
        dialog.setObjectName(QStringLiteral("CustomFieldDialog"));
        dialog.setFixedWidth(420);
        dialog.setHeading(QStringLiteral("Eigenes Feld"));
        QLineEdit* field = addLabelledField(dialog, QStringLiteral("Feldname"));
        field->setObjectName(QStringLiteral("FieldName"));
        auto* types = new QComboBox(&dialog);
        types->setObjectName(QStringLiteral("FieldType"));
        for (const QString& fieldType : AppDatabase::customFieldTypes())
            types->addItem(localizedText(fieldType), fieldType);
        types->setCurrentIndex(0);
        dialog.addWidget(types);
        dialog.addButton(QStringLiteral("Abbrechen"), [&dialog] { dialog.reject(); });
        dialog.addConfirmButton(QStringLiteral("Erstellen"), [&dialog, &name, &type, field, types] {
            name = field->text();
            type = types->currentData().toString();
            dialog.finish(true);
        });
        field->setFocus();
    });
    // The guard comes first, as in the reference lists; a blank field name adds nothing.
    if (!guard || !answer || name.trimmed().isEmpty())
        return;
    runStoreAction(this, [&] { shell().store().addCustomField(name, type); });
}

} // namespace lorvane
