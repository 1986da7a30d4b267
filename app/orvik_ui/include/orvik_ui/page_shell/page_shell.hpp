#pragma once
// A page with its title above its body: a status line, or the chrome bar's subtitle.

#include <QWidget>

namespace orvik_ui::page_shell {

// Inside the app shell the title goes to the chrome bar (through a shell header); nested in
// another page shell, or outside any page chrome, it shows as a status line.
class OrvikPageShell : public QWidget {
    Q_OBJECT
  public:
    OrvikPageShell(const QString& title, QWidget* body, QWidget* parent = nullptr);
    static bool inPageShell(const QWidget* widget);
    QWidget* topLine() const { return top_; }

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void build();
    QString title_;
    QWidget* top_ = nullptr;
    bool built_ = false;
};

// The status line: at least 32 high; the title wraps below 600, else one line with an ellipsis.
class OrvikStatusLine : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikStatusLine(const QString& title, QWidget* parent = nullptr);
    QStringList shownLines() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QStringList linesAt(int width) const;
    QString title_;
};

}  // namespace orvik_ui::page_shell
