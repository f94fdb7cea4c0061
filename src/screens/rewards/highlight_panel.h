#pragma once

#include <QString>
#include <QWidget>

namespace lorvane {

// The highlighted panel of the rewards and achievements pages: a violet-to-blue gradient with
// a headline in large bold type, a detail line and, after a small gap, an optional note, all in
// white, and a large faint icon at the right. Texts are shown as given (already localized).
class HighlightPanel : public QWidget {
    Q_OBJECT

public:
    explicit HighlightPanel(const QString& icon, QWidget* parent = nullptr);

    void setTexts(const QString& headline, const QString& detail, const QString& note = {});
    const QString& headline() const { return m_headline; }
    const QString& detail() const { return m_detail; }
    const QString& note() const { return m_note; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines;
    Lines layoutFor(int width) const;

    QString m_icon;
    QString m_headline;
    QString m_detail;
    QString m_note;
};

} // namespace lorvane
