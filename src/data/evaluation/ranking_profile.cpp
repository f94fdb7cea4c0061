// The ranking profile of one person: the person store's reads gathered for one page load.
#include "data/app_database.h"

namespace lorvane {

// Gathers the page's data through the class's own reads, one after another, with the person
// look-up deciding whether the others run at all.
RankingProfileData AppDatabase::rankingProfile(const QString& personId)
{
    RankingProfileData profile;
    profile.person = personById(personId);
    // Leaving here skips every later read, so the remaining fields keep their empty defaults.
    if (!profile.person)
        return profile;
    profile.rank = rankForPerson(personId);
    profile.tags = tagsForPerson(personId);
    profile.ratings = ratingsFor(personId);
    profile.events = events(personId);
    profile.customFields = customFields();
    profile.customValues = customValues(personId);
    profile.personalInsidersEnabled = settingIsOn(QStringLiteral("personal_insiders_enabled"));
    // The flag is stored before it is tested, so the page can tell a switched-off setting from an
    // enabled one without entries.
    if (profile.personalInsidersEnabled)
        profile.personalInsiders = personalInsidersForPerson(personId);
    profile.negativeEvents = negativeEventsForPerson(personId);
    profile.goals = lorvaneForPerson(personId);
    profile.interviewAnswers = interviewAnswersForPerson(personId);
    return profile;
}

} // namespace lorvane
