/*
 * Supplies the built-in interview questions and the text form of a question's id. The questions
 * are German, stand in a fixed order and come in five categories of ten, fifty in all. The list is
 * built once and then shared by all callers, while the id is computed anew from a number on each
 * call. The two functions share no state, nothing here touches the database, and they can be
 * called in any order.
 */
#include "data/interview/interview_catalog.h"

namespace lorvane {

// Returns a reference to one list that lives until the program ends, so callers may keep the
// reference but cannot change the list through it. A caller that needs a different selection has
// to work on a copy.
const QList<InterviewQuestionSeed>& interviewQuestionCatalog()
{
    // Built on the first call; C++ guarantees that this happens once even if several threads
    // arrive together. The category is repeated in each entry as plain text.
    // InterviewAnalysisBuilder groups questions by exactly that text, so an entry stored with a
    // slightly different spelling would appear in the analysis as a category of its own.
    static const QList<InterviewQuestionSeed> catalog = {
        {"Vibe & Einvernehmen", "War von Anfang an klar, dass ihr beide Bock auf den Abend hattet?"},
        {"Vibe & Einvernehmen", "Wie entspannt und locker war die Stimmung zwischen euch?"},
        {"Vibe & Einvernehmen", "Konntet ihr offen sagen, was für euch passt und was nicht?"},
        {"Vibe & Einvernehmen", "Wurde auf Grenzen und ein Nein jederzeit sauber Rücksicht genommen?"},
        {"Vibe & Einvernehmen", "Hattet ihr beide sichtbar Spaß an der gemeinsamen Zeit?"},
        {"Vibe & Einvernehmen", "Wie gut konntet ihr euch aufeinander einstellen?"},
        {"Vibe & Einvernehmen", "War die Chemie eher sofort da oder musste sie erst wachsen?"},
        {"Vibe & Einvernehmen", "Wie sicher und wohl hast du dich mit ihr gefühlt?"},
        {"Vibe & Einvernehmen", "War der Rahmen privat, entspannt und ohne unnötigen Stress?"},
        {"Vibe & Einvernehmen", "Würdest du sagen: gute Energie von Anfang bis Ende?"},
        {"Küssen & Nähe", "Wie gut hat das Küssen für euch gepasst?"},
        {"Küssen & Nähe", "War sie beim Küssen eher verspielt, ruhig oder direkt?"},
        {"Küssen & Nähe", "Wie natürlich hat sich die körperliche Nähe angefühlt?"},
        {"Küssen & Nähe", "Gab es einen Moment, der besonders hängen geblieben ist?"},
        {"Küssen & Nähe", "Wie gut hat sie auf deine Signale reagiert?"},
        {"Küssen & Nähe", "Wie gut hast du auf ihre Signale reagiert?"},
        {"Küssen & Nähe", "War die Stimmung eher romantisch, wild oder locker-verspielt?"},
        {"Küssen & Nähe", "Hattet ihr genug Zeit, ohne Druck in den Moment zu kommen?"},
        {"Küssen & Nähe", "Wie stark war das Gefühl von gegenseitiger Anziehung?"},
        {"Küssen & Nähe", "Hat sich die Nähe eher vertraut oder neu und aufregend angefühlt?"},
        {"Kommunikation", "Konntet ihr zwischendurch ehrlich miteinander reden?"},
        {"Kommunikation", "War sie klar darin, was sie mag und was nicht?"},
        {"Kommunikation", "Konntest du klar sagen, was dir gefällt?"},
        {"Kommunikation", "Wie gut war euer Zusammenspiel ohne viele Worte?"},
        {"Kommunikation", "Wurde gelacht und konnte man locker bleiben?"},
        {"Kommunikation", "Wie aufmerksam wart ihr beide füreinander?"},
        {"Kommunikation", "Gab es irgendwas, das ihr beim nächsten Mal anders absprechen würdet?"},
        {"Kommunikation", "War die Stimmung danach genauso entspannt wie davor?"},
        {"Kommunikation", "Wie respektvoll war der Umgang miteinander?"},
        {"Kommunikation", "Hat sie sich danach sichtbar wohl und ernst genommen gefühlt?"},
        {"Gemeinsame Zeit", "Wie lang hat sich der Abend für euch angefühlt: kurz, genau richtig oder lang?"},
        {"Gemeinsame Zeit", "War genug Abwechslung dabei oder eher ein klarer Vibe?"},
        {"Gemeinsame Zeit", "Wie gut war euer gemeinsames Timing?"},
        {"Gemeinsame Zeit", "Gab es einen Moment, bei dem ihr beide besonders im Flow wart?"},
        {"Gemeinsame Zeit", "Wie gut konntet ihr euch gegenseitig überraschen?"},
        {"Gemeinsame Zeit", "War es eher spontan oder bewusst geplant?"},
        {"Gemeinsame Zeit", "Wie locker war das Ganze ohne Leistungsdruck?"},
        {"Gemeinsame Zeit", "Hattet ihr das Gefühl, auf derselben Wellenlänge zu sein?"},
        {"Gemeinsame Zeit", "Wie gut hat die Stimmung bis zum Ende gehalten?"},
        {"Gemeinsame Zeit", "Gab es genug Raum für Pausen, Kuscheln oder einfach Quatschen?"},
        {"Rückblick", "Was war dein persönliches Highlight des Abends?"},
        {"Rückblick", "Was glaubst du, war ihr Highlight?"},
        {"Rückblick", "Was würdest du beim nächsten Treffen unbedingt wieder so machen?"},
        {"Rückblick", "Was würdest du beim nächsten Treffen entspannter oder anders angehen?"},
        {"Rückblick", "Wie stimmig war der Abend insgesamt auf einer Skala von 1 bis 10?"},
        {"Rückblick", "Hättest du Lust auf ein weiteres Treffen mit ihr? Warum?"},
        {"Rückblick", "Würde ein weiteres Treffen aus deiner Sicht für beide Sinn machen?"},
        {"Rückblick", "Was hast du aus der Begegnung für dich mitgenommen?"},
        {"Rückblick", "Gab es etwas, das du ihr beim nächsten Mal gern offen sagen würdest?"},
        {"Rückblick", "Ein Satz für dein Gedächtnis: Wie würdest du diesen Abend zusammenfassen?"},
    };
    return catalog;
}

// Turns a number into an id with at least two digits: 1 gives "interview_01", 50 gives
// "interview_50". The number is not checked against the catalog, so an id can be formed for which
// no question exists.
QString interviewQuestionId(int number)
{
    // The padding makes ids from 0 to 99 sort as text in the same order as their numbers, which
    // matters where the question queries fall back to the id for equal positions. From 100 on the
    // number is written in full and this no longer holds: "interview_100" sorts before
    // "interview_11".
    return QStringLiteral("interview_%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace lorvane
