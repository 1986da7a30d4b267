#pragma once
// The body of a record's quick look: its actions in a row, then its sections.

#include <QWidget>

#include <vector>

namespace orvik_ui::backoffice {

// Actions (when any) in one sideways-scrolling row with 16 below, then the sections 16 apart.
class OrvikQuickLookBody : public QWidget {
    Q_OBJECT
  public:
    OrvikQuickLookBody(std::vector<QWidget*> sections, std::vector<QWidget*> actions, QWidget* parent = nullptr);
};

// The muted note under a quick look ("A quick look only. …").
class OrvikQuickLookFootnote : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikQuickLookFootnote(const QString& footnote, QWidget* parent = nullptr);
    QString text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
};

}  // namespace orvik_ui::backoffice
