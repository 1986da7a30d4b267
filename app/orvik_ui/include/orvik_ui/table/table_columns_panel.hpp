#pragma once
// The columns chooser: which columns show, and in which order.

#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QVBoxLayout;

namespace orvik_ui::table {

struct OrvikColumnChoice {
    QString key;
    QString label;
    bool hideable = true;
};

// What the chooser closes with: the hidden keys and the order, or a reset to the table's own.
struct OrvikColumnsPick {
    bool reset = false;
    std::set<QString> hidden;
    QStringList order;
};

// Keys: "table.columns.panel", "table.columns.toggle.<key>", "table.columns.up.<key>",
// "table.columns.down.<key>", "table.columns.reset", "table.columns.apply". Columns with an
// empty label are not listed; they keep their place at the end of the order.
class OrvikTableColumnsPanel : public QWidget {
    Q_OBJECT
  public:
    struct Texts {
        QString title, shown, hidden, reset, apply;
    };
    OrvikTableColumnsPanel(std::vector<OrvikColumnChoice> columns, std::set<QString> hidden, Texts texts,
                           std::function<void(std::optional<OrvikColumnsPick>)> close, QWidget* parent = nullptr);
    const QStringList& order() const { return order_; }
    const std::set<QString>& hiddenKeys() const { return hidden_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void rebuildRows();
    void move(const QString& key, int by);
    std::vector<OrvikColumnChoice> columns_;
    QStringList order_;
    std::set<QString> hidden_;
    Texts texts_;
    std::function<void(std::optional<OrvikColumnsPick>)> close_;
    QVBoxLayout* rows_;
};

// Opens the chooser in a side sheet (a bottom sheet on compact windows); `done` gets the pick, or
// none when the sheet closed without one.
void showOrvikTableColumns(QWidget* context, std::vector<OrvikColumnChoice> columns, std::set<QString> hidden,
                           OrvikTableColumnsPanel::Texts texts,
                           std::function<void(std::optional<OrvikColumnsPick>)> done);

}  // namespace orvik_ui::table
