#pragma once

#include "app/page.h"

#include <QStringList>

class QVBoxLayout;

namespace lorvane {

class AppShell;
class Empty;
struct RankingProfileData;

// "Ranking-Profil", opened on top of the shell from the rankings page: a read-only dossier of
// one person in cards (header with rank, score and encounters, profile facts, ended contact and
// negative events, tags, notes, insiders, ratings, additional fields, goals, timeline,
// interview answers). Built anew from the store on every reload; a person that is gone or in
// the trash shows that the profile is no longer available.
class RankingProfilePage : public Page {
    Q_OBJECT

public:
    RankingProfilePage(AppShell& shell, QString personId);

    const QString& personId() const { return m_personId; }

    // For tests: whether the "no longer available" placeholder is shown, and the German titles
    // of the cards below the header, in order.
    bool showsUnavailable() const;
    QStringList sectionTitles() const;

protected:
    void load() override;

private:
    QWidget* buildDossier(const RankingProfileData& data);

    AppShell& m_shell;
    QString m_personId;
    QWidget* m_shown = nullptr;
    Empty* m_unavailable = nullptr;
};

} // namespace lorvane
