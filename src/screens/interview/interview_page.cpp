/*
 * Shows one person's interview: the progress over the questions and a panel per category, plus the
 * small rounded bar drawn by its own widget. load() reads persons and answers in the background,
 * showLoaded() picks a placeholder or the content, and showAnswers() fills the bar and the panels,
 * which rebuildPanels() makes anew when the questions differ. m_chosenPersonId holds what was
 * asked for and m_shownPersonId what is on screen; they differ when the chosen person is no longer
 * listed. Clicks come back as panel signals: an opened category is remembered in m_expanded, and a
 * question leads through editAnswer() to the store.
 */
#include "screens/interview/interview_page.h"

#include "app/app_shell.h"
#include "app/dialogs.h"
#include "app/icons.h"
#include "app/localization.h"
#include "app/measured_label.h"
#include "app/store_action.h"
#include "app/theme.h"
#include "data/app_database.h"
#include "screens/interview/interview_analysis_page.h"
#include "screens/interview/interview_answer_dialog.h"
#include "screens/interview/interview_category_panel.h"
#include "screens/people/person_choice_model.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace lorvane {

namespace {

// The page starts with the first text as its subtitle; showLoaded() then picks one of the two on
// each load.
const QString withPersons = QStringLiteral("Private Fragen für erwachsene, freiwillige Begegnungen – nur lokal gespeichert.");
const QString withoutPersons = QStringLiteral("Private Reflexion für erwachsene, einvernehmliche Begegnungen.");

} // namespace

// ---- Progress bar ----

LinearProgress::LinearProgress(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Values outside the range are pulled to the nearest end, so paintEvent() can count on 0 to 1.
void LinearProgress::setFraction(double fraction)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    update();
}

void LinearProgress::paintEvent(QPaintEvent*)
{
    const ThemeColors& theme = currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor track = theme.primary;
    track.setAlphaF(0.18f);
    painter.setBrush(track);
    const QRectF bar(rect());
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    // The filled part is at least as wide as the bar is high, so a tiny fraction still shows as a
    // round dot: in a bar of 200 by 8 pixels, 0.02 gives 4, raised to 8, while 0.25 gives 50. Zero
    // is left out, or an empty bar would show that dot too.
    if (m_fraction > 0) {
        painter.setBrush(theme.primary);
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), std::max(bar.height(), bar.width() * m_fraction), bar.height()),
                                bar.height() / 2, bar.height() / 2);
    }
}

// ---- Page ----

InterviewPage::InterviewPage(AppShell& shell)
    : Page(QStringLiteral("Interview"), withPersons, Body::Scrolling), m_shell(shell)
{
    setObjectName(QStringLiteral("InterviewPage"));
    // The two placeholders and m_content share the body, each with stretch 1. showLoaded() shows
    // exactly one of the three, and that one takes the free height.
    m_noPersons = new Empty(QStringLiteral("chat_bubble_outline"), QStringLiteral("Lege zuerst eine Person an, um ein Interview zu starten."), body());
    m_private = new Empty(QStringLiteral("visibility_off"), QStringLiteral("Im Privacy Mode sind Interview-Inhalte ausgeblendet."), body());
    bodyLayout()->addWidget(m_noPersons, 1);
    bodyLayout()->addWidget(m_private, 1);

    m_content = new QWidget(body());
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(14);

    auto* card = new QFrame(m_content);
    card->setProperty("card", true);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(22, 20, 22, 20);
    cardLayout->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    m_note = new MeasuredLabel(card);
    m_note->setWordWrap(true);
    m_note->setProperty("muted", true);
    top->addWidget(m_note, 1);
    m_analysis = new IconTextButton(QStringLiteral("insights"), QStringLiteral("Analyse"), card);
    m_analysis->setObjectName(QStringLiteral("InterviewAnalysisButton"));
    m_analysis->setProperty("tonal", true);
    connect(m_analysis, &QPushButton::clicked, this, guarded(this, [this] { openAnalysis(); }));
    top->addWidget(m_analysis, 0, Qt::AlignTop);
    cardLayout->addLayout(top);

    auto* personGroup = new QVBoxLayout;
    personGroup->setSpacing(6);
    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(6);
    QLabel* personIcon = iconLabel(QStringLiteral("person"), 18, card);
    personIcon->setProperty("iconTone", QStringLiteral("primary"));
    captionRow->addWidget(personIcon);
    m_personCaption = new QLabel(card);
    m_personCaption->setProperty("textStyle", QStringLiteral("caption"));
    m_personCaption->setProperty("muted", true);
    captionRow->addWidget(m_personCaption, 1);
    personGroup->addLayout(captionRow);
    m_persons = new PersonChoiceModel(this);
    m_person = new QComboBox(card);
    m_person->setObjectName(QStringLiteral("InterviewPerson"));
    m_person->setModel(m_persons);
    // Thousands of persons: the width must not come from measuring every name.
    m_person->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_person->setMinimumContentsLength(24);
    m_person->setMaxVisibleItems(14);
    // With uniform sizes the popup list measures one row and uses it for all, which keeps opening
    // a long list quick.
    if (auto* popup = qobject_cast<QListView*>(m_person->view()))
        popup->setUniformItemSizes(true);
    // activated comes only from the user's choice, not from setCurrentIndex(). So showLoaded() can
    // set the current row without starting another load.
    connect(m_person, &QComboBox::activated, this, guarded(this, [this](int row) {
        if (row >= 0 && row < m_persons->rowCount())
            choosePerson(m_persons->persons().at(row).id);
    }));
    personGroup->addWidget(m_person);
    cardLayout->addLayout(personGroup);

    m_ended = new MeasuredLabel(card);
    m_ended->setObjectName(QStringLiteral("InterviewContactEnded"));
    m_ended->setWordWrap(true);
    m_ended->setProperty("error", true);
    cardLayout->addWidget(m_ended);

    m_progress = new LinearProgress(card);
    cardLayout->addWidget(m_progress);
    m_progressText = new QLabel(card);
    m_progressText->setProperty("muted", true);
    cardLayout->addWidget(m_progressText);
    content->addWidget(card);

    m_panelLayout = new QVBoxLayout;
    m_panelLayout->setSpacing(12);
    content->addLayout(m_panelLayout);
    content->addStretch(1);
    bodyLayout()->addWidget(m_content, 1);
}

QString InterviewPage::progressText() const
{
    return m_progressText->text();
}

void InterviewPage::load()
{
    // Privacy mode hides the answers at once, before the persons are read again.
    const bool hidden = m_shell.privacyMode();
    if (hidden)
        m_content->hide();
    // The first function works only on its copied captures and the store it is handed; it touches
    // no member of the page. The widgets are changed in the second one, which gets the same hidden
    // value that decided whether answers were read.
    loadInBackground(
        m_shell.store(),
        [hidden, chosen = m_chosenPersonId](AppDatabase& store) {
            Loaded loaded;
            loaded.persons = store.lorvanePersonChoices();
            if (hidden || loaded.persons.isEmpty())
                return loaded;
            // A chosen person that is gone (moved to the trash) gives way to the first of the list.
            const auto found = std::ranges::find_if(loaded.persons, [&](const LorvanePersonChoice& person) { return person.id == chosen; });
            // Before a first choice, chosen is an empty optional that equals no id, so the search
            // runs to the end and row 0 is taken. The return above makes sure that the list has a
            // first entry. m_chosenPersonId stays as it is, so a person who is listed again later
            // is shown again.
            loaded.row = found == loaded.persons.end() ? 0 : int(std::distance(loaded.persons.begin(), found));
            loaded.answers = store.interviewAnswersForPerson(loaded.persons.at(loaded.row).id);
            return loaded;
        },
        [this, hidden](Loaded loaded) { showLoaded(std::move(loaded), hidden); });
}

// Having no persons wins over privacy mode: with an empty list the page asks for a person even
// while contents are hidden.
void InterviewPage::showLoaded(Loaded loaded, bool hidden)
{
    QList<LorvanePersonChoice>& persons = loaded.persons;
    setSubtitle(persons.isEmpty() ? withoutPersons : withPersons);
    m_noPersons->setVisible(persons.isEmpty());
    m_private->setVisible(!persons.isEmpty() && hidden);
    m_content->setVisible(!persons.isEmpty() && !hidden);
    if (persons.isEmpty() || hidden) {
        // Without a shown person editAnswer() does nothing, so no answer can be saved while the
        // content is hidden.
        m_persons->setPersons({});
        m_shownPersonId.reset();
        return;
    }

    m_note->setText(localizedText(QStringLiteral(
        "Nur für volljährige, einvernehmliche Begegnungen. Notiere nur Dinge, die du verantwortungsvoll und diskret behandeln kannst.")));
    m_analysis->setText(localizedText(QStringLiteral("Analyse")));
    m_personCaption->setText(localizedText(QStringLiteral("Person auswählen")));

    // The list moves into the model, so from here on the persons must be read from there.
    // loaded.row was found in this same list and has to be used with it unchanged.
    m_persons->setPersons(std::move(persons));
    const LorvanePersonChoice& shown = m_persons->persons().at(loaded.row);
    m_shownPersonId = shown.id;
    m_person->setCurrentIndex(loaded.row);
    m_person->setAccessibleName(m_personCaption->text());
    m_ended->setText(localizedText(QStringLiteral(
        "⛔ Kontakt beendet: Interviewdaten bleiben sichtbar, das Profil wird jedoch nicht als aktueller Match gewertet.")));
    m_ended->setVisible(shown.contactEnded);

    showAnswers(loaded.answers);
}

// Expects all answers of one person, including the unanswered questions, because their number is
// the total.
void InterviewPage::showAnswers(const QList<InterviewAnswer>& answers)
{
    int answered = 0;
    QStringList questionIds;
    for (const InterviewAnswer& answer : answers) {
        questionIds.append(answer.questionId);
        if (answer.isAnswered())
            ++answered;
    }
    const int total = static_cast<int>(answers.size());
    // The check for zero avoids 0/0 when there are no questions. With 3 of 12 answered the bar
    // gets 0.25; the cast keeps the division from being cut to 0.
    m_progress->setFraction(total == 0 ? 0.0 : static_cast<double>(answered) / total);
    m_progressText->setText(localizedText(answeredCountText(answered, total)));

    // The same questions keep their panels (and the place on the page); others rebuild them.
    if (questionIds != m_questionIds) {
        rebuildPanels(answers);
        m_questionIds = questionIds;
    }
    // Runs after a rebuild as well, since new panels know only their name and question count. Each
    // panel gets the answers of its category in the order of the list.
    for (InterviewCategoryPanel* panel : std::as_const(m_panels)) {
        QList<InterviewAnswer> ofCategory;
        for (const InterviewAnswer& answer : answers) {
            if (answer.category == panel->category())
                ofCategory.append(answer);
        }
        panel->setAnswers(ofCategory);
    }
}

void InterviewPage::rebuildPanels(const QList<InterviewAnswer>& answers)
{
    // Deleting a panel also takes it out of m_panelLayout. The list must be cleared right after,
    // as its pointers are no longer valid.
    qDeleteAll(m_panels);
    m_panels.clear();
    // Categories in the order they first occur among the questions by position.
    QStringList categories;
    // The hash has no order of its own, so the list keeps the order and the hash only the counts.
    // Questions of the categories A, A, B, A give the list A, B with 3 and 1.
    QHash<QString, int> counts;
    for (const InterviewAnswer& answer : answers) {
        if (!counts.contains(answer.category))
            categories.append(answer.category);
        ++counts[answer.category];
    }
    for (const QString& category : std::as_const(categories)) {
        auto* panel = new InterviewCategoryPanel(category, counts.value(category), m_content);
        // Set before the signal is connected, so restoring the open state does not call back into
        // setCategoryExpanded().
        panel->setExpanded(m_expanded.contains(category));
        connect(panel, &InterviewCategoryPanel::expandedChanged, this, &InterviewPage::setCategoryExpanded);
        connect(panel, &InterviewCategoryPanel::answerRequested, this, guarded(this, [this](const InterviewAnswer& answer) { editAnswer(answer); }));
        m_panelLayout->addWidget(panel);
        // The content may already be on screen, and a child added to a visible widget has to be
        // shown explicitly.
        panel->show();
        m_panels.append(panel);
    }
}

void InterviewPage::setCategoryExpanded(const QString& category, bool expanded)
{
    if (expanded)
        m_expanded.insert(category);
    else
        m_expanded.remove(category);
    // A panel that already has the wanted state is skipped. This ends the round trip when a
    // panel's own expandedChanged led here, and lets callers use the method directly.
    for (InterviewCategoryPanel* panel : std::as_const(m_panels)) {
        if (panel->category() == category && panel->isExpanded() != expanded)
            panel->setExpanded(expanded);
    }
}

// Only records the wish and asks for a reload. The shown person changes when showLoaded() runs,
// and an id that is not listed ends at the first person.
void InterviewPage::choosePerson(const QString& personId)
{
    m_chosenPersonId = personId;
    reload();
}

void InterviewPage::editAnswer(InterviewAnswer answer)
{
    if (!m_shownPersonId)
        return;
    // The id is copied before the dialog opens, because a load finishing meanwhile may change
    // m_shownPersonId. The answer is then still saved for the person it was written for.
    const QString personId = *m_shownPersonId;
    QPointer<InterviewPage> guard(this);
    const std::optional<InterviewAnswerInput> input = askInterviewAnswer(this, answer);
    // The page may be gone when the dialog returns, so guard is checked before any member is used.
    // An empty input means there is nothing to save.
    if (!guard || !input)
        return;
    runStoreAction(this, [&] { m_shell.store().saveInterviewAnswer(personId, answer.questionId, input->text, input->rating); });
}

void InterviewPage::openAnalysis()
{
    m_shell.openPage(new InterviewAnalysisPage(m_shell));
}

} // namespace lorvane
