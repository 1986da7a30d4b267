#pragma once
// The small coloured status pill of the compact family.

#include <QColor>
#include <QWidget>

namespace orvik_ui::compact {

enum class StateTone { up, pending, down, muted };
QString toString(StateTone tone);

struct StateTagOptions {
    bool dense = false;
    QString key;
    StateTone tone = StateTone::muted;
    bool waiting = false;
};

// The small coloured status pill of the compact family.
class StateTag : public QWidget {
    Q_OBJECT
  public:
    using Options = StateTagOptions;
    explicit StateTag(const QString& text, Options options = {}, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    const Options& options() const { return options_; }
    QColor fillColor() const;
    QColor textColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    Options options_;
};

}  // namespace orvik_ui::compact
