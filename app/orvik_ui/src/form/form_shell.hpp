#pragma once
// The scrolling frame of a whole form page with its Cancel and Save footer.

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::form {

struct OrvikFormShellOptions {
    std::vector<QWidget*> children;  // the sections, top to bottom
    std::function<void()> onSave;
    std::function<void()> onCancel;
    bool canSave = true;
    bool saving = false;
    std::optional<QString> footerNote;
    QString saveLabel = QStringLiteral("Save");
    QString cancelLabel = QStringLiteral("Cancel");
    QString saveKey = QStringLiteral("form.save");
    std::vector<QWidget*> footerActions;  // extra buttons at the start of the footer
    bool showFooter = true;
    bool showSave = true;
};

// The sections stand in a column at most 1040 wide at the top left, scrolling above the
// footer. Below 600 pixels with a save button, the footer becomes a row of two pills.
class OrvikFormShell : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikFormShell(OrvikFormShellOptions options, QWidget* parent = nullptr);

    void setSaving(bool saving);
    void setCanSave(bool canSave);
    QString saveText() const;
    QString cancelText() const;
    bool saveEnabled() const { return options_.canSave && !options_.saving; }
    bool cancelEnabled() const { return !options_.saving; }
    // The pill footer of phone widths is in use.
    bool pillFooter() const;
    QWidget* column() const { return column_; }
    QWidget* saveButton() const;
    QWidget* cancelButton() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void rebuildFooter();
    OrvikFormShellOptions options_;
    QScrollArea* scroll_;
    QWidget* column_;
    QWidget* footer_ = nullptr;
    QVBoxLayout* outer_;
    QWidget* save_ = nullptr;
    QWidget* cancel_ = nullptr;
    bool builtPills_ = false;
};

}  // namespace orvik_ui::form
