/*
 * Places a count on a fixed ladder of ten levels and works out the way to the next one.
 * bodyCountLevelFor() searches the table by minimum, and bodyCountProgress() builds on its result,
 * using the level's number to find the following entry. Both depend on the order of the table.
 */
#include "data/rewards/body_count_levels.h"

#include <algorithm>

namespace lorvane {

const QList<BodyCountLevel>& bodyCountLevels()
{
    // Minimums must ascend from 0 and level numbers must run from 1 without gaps, since the search
    // relies on the first and the index lookup on the second.
    static const QList<BodyCountLevel> levels = {
        {1, 0, "Der Flirt-Praktikant", "😏", "Jede Legende startet mit einem \"Na, was geht?\" – Charme an, Druck aus.", 0xFF667EEA},
        {2, 2, "Kuss-Kadett", "💋", "Der Motor läuft warm. Bleib locker, aufmerksam und niemals aufdringlich.", 0xFF9B59B6},
        {3, 5, "Charmanter Chaot", "🔥", "Die Statistik hat einen Puls – weiter mit Witz, Respekt und frischer Zahnbürste.", 0xFFE056FD},
        {4, 10, "Date-Navigator", "🧭", "Zehn Etappen sind erst die Aufwärmrunde. Kurs halten, Captain Casanova.", 0xFFF0932B},
        {5, 20, "Bettkanten-Barde", "🎸", "Der Refrain sitzt. Jetzt nicht aus dem Takt kommen: Ehrlichkeit bleibt sexy.", 0xFFEB4D4B},
        {6, 40, "Verführungs-Veteran", "🕶\uFE0F",
         "Vierzig Kapitel im Gedächtnis – der Weg zum Sex-Gott ist noch lang, aber stilvoll.", 0xFF22A6B3},
        {7, 75, "Nachtleben-Nomade", "🌙", "Du sammelst keine Punkte, sondern gute Geschichten. Weiter mit Köpfchen und Konsens.",
         0xFF6AB04C},
        {8, 140, "Laken-Legende", "👑", "Die Legende nimmt Fahrt auf. Noch nicht ausruhen – der Thron ist bei 500.", 0xFFF9CA24},
        {9, 260, "Casanova-Kommandant", "🚀", "Jetzt wird die Luft dünn. 500 wartet – bleib respektvoll und zieh weiter durch.",
         0xFFE17055},
        {10, 500, "Der Absolute Sex Gott", "🏆",
         "500 erreicht. Die Legende ist amtlich – jetzt bitte Bodenhaftung, Charme und Anstand behalten.", 0xFFFFD32A},
    };
    return levels;
}

const BodyCountLevel& bodyCountLevelFor(int count)
{
    const QList<BodyCountLevel>& levels = bodyCountLevels();
    // Finds the first level still out of reach; the one before it is the answer. For 12 that is
    // level 5 (from 20), so the result is level 4. From 500 on nothing is found and the step back
    // from end() lands on level 10.
    const auto above = std::ranges::find_if(levels, [count](const BodyCountLevel& level) { return level.minimum > count; });
    // A negative count is below even level 1, and there is no entry before begin() to step back
    // to.
    return above == levels.begin() ? levels.front() : *std::prev(above);
}

BodyCountProgress bodyCountProgress(int count)
{
    BodyCountProgress result;
    result.level = bodyCountLevelFor(count);
    // At the top the struct's defaults stand: no next level, progress 1, remaining 0.
    if (result.level.level >= bodyCountLevels().size())
        return result;
    // Level numbers start at 1 and indexes at 0, so the level's own number is the index of its
    // successor.
    result.next = bodyCountLevels().at(result.level.level);
    const int span = result.next->minimum - result.level.minimum;
    // For 12 the span is 20 − 10, giving progress 0.2 and 8 remaining. The clamp matters for
    // negative counts, which would fall below 0.
    result.progress = std::clamp(double(count - result.level.minimum) / span, 0.0, 1.0);
    result.remaining = result.next->minimum - count;
    return result;
}

} // namespace lorvane
