#pragma once
// A list whose entries animate in and out as their keys come and go.

#include <QColor>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QVBoxLayout;

namespace orvik_ui::motion {

enum class OrvikLandedExit { fade, slideRight };

// One child of a landed list: its key (unique within the list) and its view.
struct OrvikLandedChild {
    QString key;
    QWidget* view = nullptr;
};

struct OrvikLandedListOptions {
    // Lays out the entry views (in shown order) in a view of its own; none: one column.
    std::function<QWidget*(const std::vector<QWidget*>& entries)> builder;
    OrvikLandedExit exit = OrvikLandedExit::fade;
    std::optional<QColor> washColor;
    std::chrono::milliseconds washDuration{480};
    double borderRadius = 13;
    std::set<QString> pulse;
};

class OrvikLandedEntry;

// A vertical list whose entries grow open when they arrive and fade and collapse when they
// leave; the owner just passes the current children again.
class OrvikLandedList : public QWidget {
    Q_OBJECT
  public:
    OrvikLandedList(std::vector<OrvikLandedChild> children, OrvikLandedListOptions options = {}, QVariant identity = {},
                    QWidget* parent = nullptr);
    ~OrvikLandedList() override;

    // Rebuild with the current children; a changed identity takes them without motion.
    void setChildren(std::vector<OrvikLandedChild> children, QVariant identity = {});
    void setOptions(OrvikLandedListOptions options) { options_ = std::move(options); }

    // The shown order, leaving entries included.
    QStringList shownKeys() const;
    OrvikLandedEntry* entry(const QString& key) const;
    // The default wash: `sunken` mixed 5 % toward `ink`, alpha × 0.9.
    QColor washColorFor() const;

  private:
    friend class OrvikLandedEntry;
    struct Entry;
    void gone(Entry* entry);
    void relayout();

    OrvikLandedListOptions options_;
    QVariant identity_;
    std::vector<std::shared_ptr<Entry>> entries_;
    QVBoxLayout* column_;
    QWidget* built_ = nullptr;
};

// One shown entry: clips, fades, slides, pulses and washes its child.
class OrvikLandedEntry : public QWidget {
    Q_OBJECT
  public:
    double sizeValue() const;
    double showValue() const;
    double washValue() const;
    double pulseValue() const;
    bool pulsing() const;
    bool leaving() const { return leaving_; }
    double slideOffset() const;
    double pulseScale() const;
    QWidget* child() const { return child_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    friend class OrvikLandedList;
    class Tween;
    class Effect;
    OrvikLandedEntry(OrvikLandedList* list, QWidget* child);
    ~OrvikLandedEntry() override;
    void setChild(QWidget* child);
    void arrive(bool pulse);
    void leave();
    void comeBack();
    void changed();
    void place();

    OrvikLandedList* list_;
    QWidget* child_;
    Effect* effect_;
    std::unique_ptr<Tween> size_, show_, wash_, pulse_;
    bool leaving_ = false;
    int generation_ = 0;
    std::function<void()> gone_;
};

}  // namespace orvik_ui::motion
